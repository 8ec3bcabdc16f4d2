#include "frontend/app/lists/game_metadata.h"
#include "frontend/app/lists/zone_media.h"

#include "platform/disk_file_system.h"
#include "support/list_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quelix {
namespace {

using Names = std::vector<std::string>;

const char* kClones = "Name:            Clone of:\r\n"
                      "pacmanf          puckman\r\n"
                      "pacman           puckman\r\n"
                      "mspacmnf         mspacman\r\n"
                      "puckmod          puckman\r\n"
                      "hangly           Puckman\r\n";

struct MetadataFixture : testing::ListFixture {
    MetadataFixture() {
        fs.AddFile("C:\\meta\\clonelist.txt", kClones);
        metadata.ReadCloneList(fs, "C:\\meta\\");
    }
};

TEST(GameMetadataTest, ParentsAndTitles) {
    MetadataFixture f;
    f.SetFullList("pacman \"Pac-Man (Midway)\"\r\n");
    EXPECT_TRUE(f.metadata.cloneListLoaded);
    EXPECT_EQ(f.metadata.ParentOf("PacMan"), "puckman");
    EXPECT_EQ(f.metadata.ParentOf("puckman"), "");
    EXPECT_EQ(f.metadata.TitleOf("pacman"), "Pac-Man (Midway)");
    EXPECT_EQ(f.metadata.TitleOf("galaga"), "NOT_FOUND");
    EXPECT_EQ(f.metadata.DisplayTitleOf("galaga"), "galaga");

    f.fs.Remove("C:\\meta\\clonelist.txt");
    f.metadata.ReadCloneList(f.fs, "C:\\meta\\");
    EXPECT_FALSE(f.metadata.cloneListLoaded);
    EXPECT_EQ(f.metadata.ParentOf("pacman"), "");
}

TEST(GameMetadataTest, FindParentRomFillsTheSimilarListWithClonesInTheGameList) {
    MetadataFixture f;
    f.lists.gameList = {"puckman", "pacman", "puckmod", "hangly", "PACMANF"};
    f.lists.similarList = {"stale"};
    // The parent's clones in clone-list order, kept upper-case, only those whose lower-case name is
    // a game; the value must equal the parent exactly (hangly's "Puckman" does not).
    EXPECT_EQ(FindParentRom(f.metadata, "pacman", f.lists), "puckman");
    EXPECT_EQ(f.lists.similarList, (Names{"PACMAN", "PUCKMOD"}));
    // A rom without a parent is its own parent, unchanged, and its case counts for the values.
    EXPECT_EQ(FindParentRom(f.metadata, "Puckman", f.lists), "Puckman");
    EXPECT_EQ(f.lists.similarList, (Names{"HANGLY"}));
    EXPECT_EQ(FindParentRom(f.metadata, "galaga", f.lists), "galaga");
    EXPECT_TRUE(f.lists.similarList.empty());
}

TEST(GameMetadataTest, FindParentRomSeesAGameListReplacedInPlace) {
    // The user list can replace the game list with another of the same length.
    MetadataFixture f;
    f.lists.gameList = {"galaga", "dkong"};
    FindParentRom(f.metadata, "pacman", f.lists);
    EXPECT_TRUE(f.lists.similarList.empty());
    f.lists.gameList = {"puckmod", "dkong"};
    FindParentRom(f.metadata, "pacman", f.lists);
    EXPECT_EQ(f.lists.similarList, (Names{"PUCKMOD"}));
}

TEST(GameMetadataTest, TranslationOnlyWithUseTransFile) {
    testing::ListFixture f;
    f.fs.AddFile("ZINC.EMU", "//zinc\r\nsfex \"1\"\r\nsfexa \"2\"\r\n");
    f.metadata.ReadTranslationList(f.fs, "NO", "ZINC.EMU");
    EXPECT_EQ(f.metadata.TranslationOf("sfex"), "NOT_FOUND");
    f.metadata.ReadTranslationList(f.fs, "YES", "zinc.emu");
    EXPECT_EQ(f.metadata.TranslationOf("SFEXA"), "2");
}

TEST(VerticalGamesTest, ExactUpperCaseComparison) {
    testing::ListFixture f;
    VerticalGames vertical;
    EXPECT_FALSE(vertical.Read(f.fs, "C:\\meta\\", f.lists.verticalList));
    f.fs.AddFile("C:\\meta\\VERTICAL_LIST.txt", "galaga\r\n1942 \r\n");
    ASSERT_TRUE(vertical.Read(f.fs, "C:\\meta\\", f.lists.verticalList));
    EXPECT_EQ(f.lists.verticalList, (Names{"GALAGA", "1942 "}));
    EXPECT_TRUE(vertical.IsVertical("Galaga"));
    EXPECT_FALSE(vertical.IsVertical("1942"));
    EXPECT_FALSE(vertical.IsVertical("pacman"));
}

TEST(ZoneMediaTest, MultiEmulatorFoldersComeFromTheEntrysConfiguration) {
    GameListSettings settings;
    settings.lookUpConfigKey = [](std::string_view path, std::string_view key) -> std::string {
        if (path != "genesis.cfg")
            return "";
        if (key == "SNAPDIR")
            return "C:\\gen\\snap";
        if (key == "TEMPLATEDIR")
            return "C:\\gen\\layout";
        return "";
    };
    ZoneFolders snap = MultiEmulatorZoneFolders(MediaZone::Snap, "genesis.cfg", settings);
    EXPECT_EQ(snap.pictureFolder, "C:\\gen\\snap\\");
    EXPECT_EQ(snap.videoFolder, "\\");
    EXPECT_EQ(snap.replacementFolder, "C:\\gen\\layout\\");
    ZoneFolders marquee = MultiEmulatorZoneFolders(MediaZone::Marquee, "other.cfg", settings);
    EXPECT_EQ(marquee.pictureFolder, "\\");
    EXPECT_EQ(marquee.videoFolder, "");
    EXPECT_EQ(ZoneFolderKeysOf(MediaZone::Custom2).videoKey, "CUSTOM2VIDEODIR");
    EXPECT_EQ(ZoneFolderKeysOf(MediaZone::Custom1).pictureKey, "CUSTOMDIR1");
}

TEST(ZoneMediaTest, ClonesWithoutAPictureShowTheirParents) {
    MetadataFixture f;
    f.fs.AddFile("C:\\snap\\pacmanf.png", "");
    struct Case {
        const char* rom;
        const char* expected;
    } cases[] = {
        {"pacmanf", "pacmanf"}, // its own picture exists
        {"pacman", "puckman"},  // a clone without picture: the parent, untested
        {"puckman", "puckman"}, // no parent
        {"galaga", "galaga"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZonePictureBaseName(f.fs, "C:\\snap\\", c.rom, "PNG", f.metadata), c.expected) << c.rom;
    f.metadata.cloneListLoaded = false;
    EXPECT_EQ(ZonePictureBaseName(f.fs, "C:\\snap\\", "pacman", "PNG", f.metadata), "pacman");
}

TEST(CaseSensitiveFolderTest, SortedScanOfBAndTwoCasesOfA) {
    // Only a case-sensitive disk can hold both A.zip and a.zip.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quelix-lists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "roms");
    for (const char* name : {"b.zip", "A.zip", "a.zip"})
        std::ofstream(root / "roms" / name).put('x');
    DiskFileSystem disk(root.string());
    testing::ListFixture f;
    f.settings.romDir = "roms\\";
    GameListBuilder builder(disk, f.clock, f.log);
    builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(f.lists.gameList, (Names{"A", "a", "b"}));
    EXPECT_TRUE(disk.IsFile("mame.cfg.dynagamelst"));
    std::filesystem::remove_all(root);
}

TEST(GameMetadataReuseTest, AListFileIsParsedAgainOnlyWhenItChanged) {
    testing::ListFixture f;
    f.fs.AddFile("C:\\meta\\FullList.txt", "pacman \"Pac-Man\"\r\n");
    f.fs.AddFile("C:\\meta\\clonelist.txt", "pacmanf \"puckman\"\r\n");
    GameMetadata& m = f.metadata;
    auto activate = [&](std::string_view dir = "C:\\meta\\") {
        m.ReadFullList(f.fs, dir);
        m.ReadCloneList(f.fs, dir);
    };
    struct Step {
        const char* name;
        void (*change)(testing::ListFixture&);
        int parses; // files parsed by the activation after the change
        const char* title;
    } steps[] = {
        {"FirstActivation", [](testing::ListFixture&) {}, 2, "Pac-Man"},
        {"Unchanged", [](testing::ListFixture&) {}, 0, "Pac-Man"},
        {"TitleListRewritten",
         [](testing::ListFixture& f) { f.fs.AddFile("C:\\meta\\FullList.txt", "pacman \"Puck\"\r\n"); }, 1,
         "Puck"},
        {"SameTimeButTheListWasChangedInMemory",
         [](testing::ListFixture& f) { f.metadata.fullList.Append("PACMAN", "changed"); }, 1, "Puck"},
        {"TitleListRemoved", [](testing::ListFixture& f) { f.fs.Remove("C:\\meta\\FullList.txt"); }, 1,
         "NOT_FOUND"},
        {"StillRemoved", [](testing::ListFixture&) {}, 1, "NOT_FOUND"}, // looked for again, not kept
        {"TitleListBack",
         [](testing::ListFixture& f) { f.fs.AddFile("C:\\meta\\FullList.txt", "pacman \"Back\"\r\n"); }, 1,
         "Back"},
    };
    for (const auto& step : steps) {
        step.change(f);
        int before = m.ParseCount();
        activate();
        EXPECT_EQ(m.ParseCount() - before, step.parses) << step.name;
        EXPECT_EQ(m.TitleOf("pacman"), step.title) << step.name;
        EXPECT_EQ(m.ParentOf("pacmanf"), "puckman") << step.name;
    }

    // Another folder is another file, even with the same time.
    f.fs.AddFile("C:\\other\\FullList.txt", "pacman \"Other\"\r\n");
    f.fs.SetModifiedTime("C:\\other\\FullList.txt", *f.fs.ModifiedTime("C:\\meta\\FullList.txt"));
    activate("C:\\other\\");
    EXPECT_EQ(m.TitleOf("pacman"), "Other");
    EXPECT_FALSE(m.cloneListLoaded); // no clone list there
    EXPECT_EQ(m.ParentOf("pacmanf"), "");
    activate();
    EXPECT_EQ(m.TitleOf("pacman"), "Back");
    EXPECT_TRUE(m.cloneListLoaded);
}

} // namespace
} // namespace quelix
