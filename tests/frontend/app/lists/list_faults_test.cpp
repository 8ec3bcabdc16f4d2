// What a real cabinet's files and folders do to list building: caches cut short, rom file names a
// cache line cannot carry, folders that cannot be listed, and lists that found no game.
#include "frontend/app/lists/game_list_builder.h"
#include "frontend/app/lists/list_texts.h"
#include "frontend/app/lists/plug_n_play_scan.h"

#include "support/list_fixture.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::BrokenListingFileSystem;
using testing::ListFixture;
using Names = std::vector<std::string>;

const std::string kGameCache = "mame.cfg.dynagamelst";
const std::string kExtensionCache = "mame.cfg.dynaextlst";

std::string LogLine(std::string_view text) {
    return std::string(text) + "\r\n";
}

// --- Caches cut short ------------------------------------------------------------------------------

struct CutCase {
    const char* name;
    bool multiExtension;
    // Changes the two cache files as written by a scan.
    void (*cut)(std::string& games, std::string& extensions);
};

class CutShortCacheTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutShortCacheTest, IsRebuiltNotTrusted) {
    const CutCase& c = GetParam();
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.zip", "dkong.7z"});
    f.settings.testFolderTime = "NO"; // the header alone would match: only the cut can tell
    if (c.multiExtension) {
        f.settings.multiExtension = "YES";
        f.settings.ext = {"zip", "7z"};
    }
    f.Build();
    const Names whole = f.lists.gameList;
    const Names wholeExtensions = f.lists.extensionList;
    std::string games = *f.fs.ReadFile(kGameCache);
    std::string extensions = *f.fs.ReadFile(kExtensionCache);
    c.cut(games, extensions);
    f.fs.WriteFile(kGameCache, games);
    f.fs.WriteFile(kExtensionCache, extensions);

    f.lists = GameLists();
    auto result = f.Build();
    EXPECT_EQ(result.source, GameListSource::Scan);
    EXPECT_TRUE(result.cacheWritten);
    EXPECT_NE(f.log.Text().find(std::string(kCacheRebuiltLog)), std::string::npos);
    EXPECT_EQ(f.lists.gameList, whole);
    EXPECT_EQ(f.lists.extensionList, wholeExtensions);
    // The rewritten cache is whole again and trusted.
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.lists.gameList, whole);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CutShortCacheTest,
    ::testing::Values(
        CutCase{"LastNameWithoutLineEnd", false,
                [](std::string& games, std::string&) { games.resize(games.size() - 2); }},
        CutCase{"BetweenCrAndLf", false, [](std::string& games, std::string&) { games.pop_back(); }},
        CutCase{"InsideTheLastName", false, [](std::string& games, std::string&) { games.resize(games.size() - 4); }},
        CutCase{"AfterTheHeader", false,
                [](std::string& games, std::string&) {
                    // Five lines and nothing more: a cache of no game for a folder that holds three.
                    size_t at = 0;
                    for (int line = 0; line < 5; ++line)
                        at = games.find('\n', at) + 1;
                    games.resize(at);
                }},
        CutCase{"AtALineEndWithMoreExtensions", true,
                [](std::string& games, std::string&) {
                    games.resize(games.size() - 2);
                    games.resize(games.rfind('\n') + 1);
                }},
        CutCase{"ExtensionCacheWithoutLineEnd", true,
                [](std::string&, std::string& extensions) { extensions.resize(extensions.size() - 2); }},
        CutCase{"SingleExtensionListWithAStrayExtensionCache", false,
                [](std::string& games, std::string& extensions) {
                    games.resize(games.size() - 2);
                    games.resize(games.rfind('\n') + 1);
                    extensions = "zip\r\nzip\r\nzip\r\n";
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutShortCacheTest, ACacheOfNoGameIsTrustedWhileTheFolderHoldsNone) {
    ListFixture f;
    f.settings.testFolderTime = "NO";
    f.fs.WriteFile("C:\\roms\\readme.txt", ""); // not a rom of this configuration
    auto first = f.Build();
    EXPECT_TRUE(first.cacheWritten);
    EXPECT_TRUE(first.placeholders);
    auto second = f.Build();
    EXPECT_EQ(second.source, GameListSource::Cache);
    EXPECT_TRUE(f.lists.HoldsPlaceholders());
    EXPECT_EQ(f.lists.gameList, (Names{"NO ROMS FOUND!", "Extension:.ZIP"}));

    // A rom arrives; the folder time is not tested, but a cache of no game never hides a game.
    f.AddRoms({"pacman.zip"});
    auto third = f.Build();
    EXPECT_EQ(third.source, GameListSource::Scan);
    EXPECT_FALSE(f.lists.HoldsPlaceholders());
    EXPECT_EQ(f.lists.gameList, (Names{"pacman"}));
}

TEST(CutShortCacheTest, MultiExtensionEmptyFolderIsNotScannedAtEveryStart) {
    ListFixture f;
    f.settings.multiExtension = "YES";
    f.settings.ext = {"zip", "7z"};
    f.Build();
    int writes = f.fs.WriteCount();
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.fs.WriteCount(), writes);
    EXPECT_TRUE(f.lists.HoldsPlaceholders());
}

// --- Names a cache line cannot carry ---------------------------------------------------------

TEST(UnusableRomNameTest, ScanAndCacheGiveTheSameList) {
    for (const char* multi : {"NO", "YES"}) {
        ListFixture f;
        f.settings.multiExtension = multi;
        f.settings.ext = {"zip"};
        f.AddRoms({".zip", "a\rb.zip", "c\nd.zip", "NO ROMS FOUND!.zip", "Extension:.zip.zip", "pacman.zip",
                   "..zip"});
        auto scan = f.Build();
        EXPECT_EQ(scan.source, GameListSource::Scan) << multi;
        EXPECT_EQ(f.lists.gameList, (Names{".", "pacman"})) << multi;
        EXPECT_TRUE(f.log.Contains(LogLine(std::string(kRomFileSkippedLog) + ".zip"))) << multi;
        EXPECT_TRUE(f.log.Contains(LogLine(std::string(kRomFileSkippedLog) + "a?b.zip"))) << multi;
        EXPECT_TRUE(f.log.Contains(LogLine(std::string(kRomFileSkippedLog) + "c?d.zip"))) << multi;
        const Names scanned = f.lists.gameList;
        const Names scannedExtensions = f.lists.extensionList;
        auto cached = f.Build();
        EXPECT_EQ(cached.source, GameListSource::Cache) << multi;
        EXPECT_EQ(f.lists.gameList, scanned) << multi;
        EXPECT_EQ(f.lists.extensionList, scannedExtensions) << multi;
    }
}

TEST(UnusableRomNameTest, AFolderOfOnlyUnusableNamesCountsAsEmpty) {
    ListFixture f;
    f.settings.testFolderTime = "NO";
    f.AddRoms({".zip"});
    EXPECT_TRUE(f.Build().placeholders);
    EXPECT_EQ(f.Build().source, GameListSource::Cache); // not scanned again at every start
    EXPECT_TRUE(f.lists.HoldsPlaceholders());
}

// --- Folders that cannot be listed -----------------------------------------------------------

TEST(BrowsingErrorTest, RomFolderThatCannotBeListed) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.zip", "dkong.zip"});
    BrokenListingFileSystem broken(f.fs);
    broken.Break("C:\\roms");
    GameListBuilder builder(broken, f.clock, f.log);
    auto result = builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_TRUE(result.browsingFailed);
    EXPECT_FALSE(result.cacheWritten);
    EXPECT_TRUE(f.lists.HoldsPlaceholders());
    EXPECT_TRUE(f.log.Contains(LogLine(kErrorBrowsingRomDirLog)));
    EXPECT_TRUE(f.log.Contains(LogLine(kNoRomFoundLog)));
    EXPECT_FALSE(f.fs.IsFile(kGameCache));
}

TEST(BrowsingErrorTest, ListingThatBrokeOffKeepsWhatWasReadButWritesNoCache) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.zip", "dkong.zip"});
    BrokenListingFileSystem broken(f.fs);
    broken.Break("C:\\roms", 2);
    GameListBuilder builder(broken, f.clock, f.log);
    auto result = builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(result.source, GameListSource::Scan);
    EXPECT_TRUE(result.browsingFailed);
    EXPECT_FALSE(result.cacheWritten);
    EXPECT_EQ(f.lists.Count(), 2u);
    EXPECT_TRUE(f.log.Contains(LogLine(kErrorBrowsingRomDirLog)));
    EXPECT_FALSE(f.log.Contains(LogLine(kNoRomFoundLog)));

    // Once the folder reads again, the whole list is scanned and cached.
    broken.Break("none");
    result = builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(result.source, GameListSource::Scan);
    EXPECT_TRUE(result.cacheWritten);
    EXPECT_EQ(f.lists.gameList, (Names{"dkong", "galaga", "pacman"}));
}

TEST(BrowsingErrorTest, EachListNamesItsOwnFolder) {
    struct Case {
        const char* folder;
        void (*build)(GameListBuilder&, FileSystem&, DebugOutput&, GameLists&);
        std::string_view errorLog;
        std::string_view emptyLog;
    } cases[] = {
        {"", [](GameListBuilder& b, FileSystem&, DebugOutput&, GameLists& l) { b.BuildConfigFileList(l); },
         kErrorBrowsingRomDirLog, kNoCfgFoundLog},
        {"", [](GameListBuilder& b, FileSystem&, DebugOutput&, GameLists& l) { b.BuildDatList(l); },
         kErrorBrowsingDatDirLog, kNoDatFoundLog},
        {"PLUGNPLAY",
         [](GameListBuilder&, FileSystem& fs, DebugOutput& log, GameLists&) { ScanPlugNPlayModules(fs, log); },
         kErrorBrowsingPnpDirLog, kNoPngFoundLog},
    };
    for (const auto& c : cases) {
        ListFixture f;
        f.fs.CreateFolder("PLUGNPLAY");
        BrokenListingFileSystem broken(f.fs);
        GameListBuilder builder(broken, f.clock, f.log);
        // A folder that is simply missing or empty says only that nothing was found.
        c.build(builder, broken, f.log, f.lists);
        EXPECT_TRUE(f.log.Contains(LogLine(c.emptyLog))) << c.errorLog;
        EXPECT_FALSE(f.log.Contains(LogLine(c.errorLog))) << c.errorLog;
        broken.Break(c.folder);
        c.build(builder, broken, f.log, f.lists);
        EXPECT_TRUE(f.log.Contains(LogLine(c.errorLog))) << c.errorLog;
    }
}

TEST(BrowsingErrorTest, MissingRomFolderIsNoError) {
    ListFixture f;
    f.settings.romDir = "C:\\nowhere\\";
    f.Build();
    EXPECT_TRUE(f.log.Contains(LogLine(kNoRomFoundLog)));
    EXPECT_FALSE(f.log.Contains(LogLine(kErrorBrowsingRomDirLog)));
}

// --- Plug'n play modules ---------------------------------------------------------------------

TEST(PlugNPlayScanTest, ModuleNamesInNameOrder) {
    ListFixture f;
    EXPECT_TRUE(ScanPlugNPlayModules(f.fs, f.log).empty());
    EXPECT_TRUE(f.log.Contains(LogLine(kNoPngFoundLog)));
    f.fs.CreateFolder("PLUGNPLAY");
    for (const char* name : {"street.pnp", "Arcade.PNP", "b.c.pnp", "notes.txt", "x.pnpx"})
        f.fs.WriteFile(std::string("PLUGNPLAY\\") + name, "");
    f.fs.CreateFolder("PLUGNPLAY\\folder.pnp");
    EXPECT_EQ(ScanPlugNPlayModules(f.fs, f.log), (Names{"Arcade", "b.c", "street"}));
}

// --- Placeholders ------------------------------------------------------------------------------

TEST(PlaceholderTest, ListsSayWhenTheyHoldNoGame) {
    struct Case {
        const char* name;
        void (*setUp)(ListFixture&);
        bool placeholders;
    } cases[] = {
        {"EmptyFolder", [](ListFixture&) {}, true},
        {"Games", [](ListFixture& f) { f.AddRoms({"pacman.zip"}); }, false},
        {"MissingPredefinedList", [](ListFixture& f) { f.settings.useGameList = "YES"; }, true},
        {"PredefinedListOfMissingGames",
         [](ListFixture& f) {
             f.settings.useGameList = "YES";
             f.fs.WriteFile("RomList.txt", "pacman.zip\r\n");
         },
         true},
        {"MissingEnhancedList", [](ListFixture& f) { f.settings.useEnhanceList = "YES"; }, true},
        {"EnhancedList",
         [](ListFixture& f) {
             f.settings.useEnhanceList = "YES";
             f.fs.WriteFile("RomList.txt", "Pac-Man[:]mame.cfg[/]futureuse[;]pacman.zip\r\n");
         },
         false},
        {"EverythingExcluded",
         [](ListFixture& f) {
             f.AddRoms({"pacman.zip"});
             f.fs.WriteFile("EXCLUDE.TXT", "pacman.zip\r\n");
         },
         false}, // an empty list: nothing to launch either
    };
    for (const auto& c : cases) {
        ListFixture f;
        c.setUp(f);
        auto result = f.Build();
        EXPECT_EQ(f.lists.HoldsPlaceholders(), c.placeholders) << c.name;
        EXPECT_EQ(result.placeholders, c.placeholders) << c.name;
        if (c.placeholders) {
            EXPECT_EQ(f.lists.gameList.front(), kNoRomsFoundEntry) << c.name;
        }
    }
}

TEST(PlaceholderTest, UserListPlaceholder) {
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.settings.useUserList = "YES";
    f.Build();
    EXPECT_TRUE(f.lists.UserListHoldsPlaceholder());
    f.fs.WriteFile("mame.cfg.FAVORITES", "pacman.zip\r\n");
    f.Build();
    EXPECT_FALSE(f.lists.UserListHoldsPlaceholder());
}

} // namespace
} // namespace quelix
