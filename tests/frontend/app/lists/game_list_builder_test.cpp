#include "frontend/app/lists/game_list_builder.h"

#include "formats/lists/game_list_cache.h"
#include "platform/disk_file_system.h"

#include "support/list_fixture.h"
#include "support/reference_lists.h"

#include <gtest/gtest.h>

#include <random>

namespace quelix {
namespace {

using testing::ListFixture;
using Names = std::vector<std::string>;

const char* kTitles = "galaga \"Galaga\"\r\n"
                      "pacman \"Pac-Man\"\r\n"
                      "mspacman \"Ms. Pac-Man\"\r\n"
                      "dkong \"Donkey Kong\"\r\n";

struct ScanCase {
    const char* name;
    const char* sorted;
    const char* sorted2;
    const char* multiExtension;
    Names games;
    Names extensions;
};

class RomScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(RomScanTest, EveryCombinationOfSortAndExtensionSettings) {
    const ScanCase& c = GetParam();
    ListFixture f;
    f.AddRoms({"galaga.zip", "pacman.ZIP", "a.b.zip", "mspacman.7z", "dkong.zip", "zzz.txt"});
    f.fs.CreateFolder("C:\\roms\\sub.zip"); // folders are not roms
    f.SetFullList(kTitles);
    f.settings.sorted = c.sorted;
    f.settings.sorted2 = c.sorted2;
    f.settings.multiExtension = c.multiExtension;
    f.settings.ext = {"7z", "zip"};
    auto result = f.Build();
    EXPECT_EQ(result.source, GameListSource::Scan);
    EXPECT_EQ(f.lists.gameList, c.games);
    EXPECT_EQ(f.lists.extensionList, c.extensions);
    ASSERT_EQ(f.lists.displayTexts.size(), f.lists.gameList.size());
}

INSTANTIATE_TEST_SUITE_P(
    Scans, RomScanTest,
    ::testing::Values(
        ScanCase{"SortedByName", "YES", "NO", "NO", {"a.b", "dkong", "galaga", "pacman"}, {}},
        ScanCase{"SortedByNameIgnoresSorted2", "YES", "YES", "NO", {"a.b", "dkong", "galaga", "pacman"}, {}},
        ScanCase{"SortedByNameMultiExtension",
                 "YES",
                 "NO",
                 "YES",
                 {"a.b", "dkong", "galaga", "mspacman", "pacman"},
                 {"zip", "zip", "zip", "7z", "ZIP"}},
        ScanCase{"SortedByTitle", "NO", "YES", "NO", {"dkong", "galaga", "a.b", "pacman"}, {}},
        ScanCase{"SortedByTitleMultiExtension",
                 "NO",
                 "YES",
                 "YES",
                 {"dkong", "galaga", "mspacman", "a.b", "pacman"},
                 {"zip", "zip", "7z", "zip", "ZIP"}},
        ScanCase{"UnsortedByNameIgnoringCase", "NO", "NO", "NO", {"a.b", "dkong", "galaga", "pacman"}, {}},
        ScanCase{"UnsortedMultiExtensionPatternByPattern",
                 "NO",
                 "NO",
                 "YES",
                 {"mspacman", "a.b", "dkong", "galaga", "pacman"},
                 {"7z", "zip", "zip", "zip", "ZIP"}},
        ScanCase{"FlagsAreExactWords", "yes", "yes", "yes", {"a.b", "dkong", "galaga", "pacman"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameListBuilderTest, EqualNamesAddedLaterComeFirst) {
    // The same rom under two extensions: the later pattern's file is inserted before the earlier one.
    ListFixture f;
    f.AddRoms({"pacman.7z", "pacman.zip", "galaga.zip"});
    f.settings.multiExtension = "YES";
    f.settings.ext = {"zip", "7z"};
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"galaga", "pacman", "pacman"}));
    EXPECT_EQ(f.lists.extensionList, (Names{"zip", "7z", "zip"}));
}

TEST(GameListBuilderTest, EqualTitlesAddedLaterComeFirst) {
    ListFixture f;
    f.AddRoms({"aaa.zip", "bbb.zip", "ccc.zip", "ddd.zip"});
    f.SetFullList("aaa \"Same\"\nbbb \"Other\"\nccc \"Same\"\n");
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    f.Build();
    // ddd has no title: "NOT_FOUND" sorts between "Other" and "Same".
    EXPECT_EQ(f.lists.gameList, (Names{"ddd", "bbb", "ccc", "aaa"}));
    EXPECT_EQ(f.lists.displayTexts, (Names{"ddd", "Other", "Same", "Same"}));
}

TEST(GameListBuilderTest, EmptyFolderLeavesThePlaceholders) {
    ListFixture f;
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"NO ROMS FOUND!", "Extension:.ZIP"}));
    EXPECT_EQ(f.lists.displayTexts, f.lists.gameList);
    EXPECT_TRUE(f.log.Contains("No Rom found.\r\n"));

    ListFixture multi;
    multi.settings.multiExtension = "YES";
    multi.settings.ext = {"7z", "zip"};
    multi.Build();
    EXPECT_EQ(multi.lists.gameList,
              (Names{"NO ROMS FOUND!", "Extension:.ZIP", "Extension:.7z", "Extension:.zip"}));
}

TEST(GameListBuilderTest, NothingOfThePreviousConfigurationStays) {
    ListFixture f;
    f.lists.gameList = {"old"};
    f.lists.extensionList = {"old"};
    f.lists.titleList = {"Old"};
    f.AddRoms({"pacman.zip"});
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"pacman"}));
    EXPECT_TRUE(f.lists.extensionList.empty());
    EXPECT_TRUE(f.lists.titleList.empty());
}

// --- The cache -------------------------------------------------------------------------------

TEST(GameListCacheUseTest, ScanWritesTheCacheAndTheNextBuildReadsIt) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.zip"});
    f.settings.multiExtension = "YES";
    f.settings.ext = {"zip"};
    auto first = f.Build();
    EXPECT_EQ(first.source, GameListSource::Scan);
    EXPECT_TRUE(first.cacheWritten);
    auto cache = f.fs.ReadFile("mame.cfg.dynagamelst");
    ASSERT_TRUE(cache);
    FolderTimeHalves time = FormatFolderTime(f.fs.ModifiedTime("C:\\roms\\"));
    EXPECT_EQ(*cache,
              "C:\\roms\\\r\nYES\r\nNO\r\n" + time.high + "\r\n" + time.low + "\r\ngalaga\r\npacman\r\n");
    EXPECT_EQ(f.fs.ReadFile("mame.cfg.dynaextlst"), "zip\r\nzip\r\n");

    int writes = f.fs.WriteCount();
    f.lists = GameLists();
    auto second = f.Build();
    EXPECT_EQ(second.source, GameListSource::Cache);
    EXPECT_FALSE(second.cacheWritten);
    EXPECT_EQ(f.fs.WriteCount(), writes);
    EXPECT_EQ(f.lists.gameList, (Names{"galaga", "pacman"}));
    EXPECT_EQ(f.lists.extensionList, (Names{"zip", "zip"}));
}

TEST(GameListCacheUseTest, ChangedSortOrderRescans) {
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.Build();
    f.settings.sorted = "NO";
    EXPECT_EQ(f.Build().source, GameListSource::Scan);
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    f.settings.romDir = "c:\\ROMS\\"; // a different text is a different folder for the cache
    EXPECT_EQ(f.Build().source, GameListSource::Scan);
}

TEST(GameListCacheUseTest, FolderTimeCountsOnlyWithTestFolderTime) {
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.settings.testFolderTime = "NO";
    f.fs.SetModifiedTime("C:\\roms", 1000000000LL * 1000000000LL);
    f.Build();
    f.AddRoms({"galaga.zip"});
    f.fs.SetModifiedTime("C:\\roms", 1000000001LL * 1000000000LL); // the folder's time changes
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.lists.gameList, (Names{"pacman"}));
    f.settings.testFolderTime = "YES";
    EXPECT_EQ(f.Build().source, GameListSource::Scan);
    EXPECT_EQ(f.lists.gameList, (Names{"galaga", "pacman"}));
}

TEST(GameListCacheUseTest, UnreadableFolderTimeStillWritesFiveHeaderLines) {
    ListFixture f;
    f.settings.romDir = "C:\\missing\\";
    f.Build();
    EXPECT_EQ(f.fs.ReadFile("mame.cfg.dynagamelst"),
              "C:\\missing\\\r\nYES\r\nNO\r\n\r\n\r\nNO ROMS FOUND!\r\nExtension:.ZIP\r\n");
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.lists.gameList, (Names{"NO ROMS FOUND!", "Extension:.ZIP"}));
}

TEST(GameListCacheUseTest, BadCachesAreRebuiltAndOverwritten) {
    const std::string bad[] = {
        "",
        "C:\\roms\\\r\n",
        "C:\\roms\\\r\nYES\r\nNO\r\n",
        std::string("\0\xff\x01garbage\r\n\r\n", 13),
        "C:\\other\\\r\nYES\r\nNO\r\n1\r\n2\r\nghost\r\n",
        "C:\\roms\\\r\nYES\r\nNO\r\nzz\r\nzz\r\nghost\r\n",
    };
    for (const auto& text : bad) {
        ListFixture f;
        f.AddRoms({"pacman.zip"});
        f.fs.AddFile("mame.cfg.dynagamelst", text);
        f.fs.AddFile("mame.cfg.dynaextlst", "stale\r\n");
        auto result = f.Build();
        EXPECT_EQ(result.source, GameListSource::Scan);
        EXPECT_EQ(f.lists.gameList, (Names{"pacman"}));
        EXPECT_TRUE(f.lists.extensionList.empty());
        EXPECT_EQ(f.fs.ReadFile("mame.cfg.dynaextlst"), "");
        EXPECT_EQ(f.Build().source, GameListSource::Cache);
    }
}

TEST(GameListCacheUseTest, MultiExtensionCacheNeedsOneExtensionPerGame) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.7z"});
    f.settings.multiExtension = "YES";
    f.settings.ext = {"zip", "7z"};
    f.Build();
    EXPECT_EQ(f.lists.extensionList, (Names{"7z", "zip"}));
    f.fs.AddFile("mame.cfg.dynaextlst", "7z\r\n");
    EXPECT_EQ(f.Build().source, GameListSource::Scan);
    EXPECT_EQ(f.lists.extensionList, (Names{"7z", "zip"}));
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.lists.extensionList, (Names{"7z", "zip"}));
}

TEST(GameListCacheUseTest, SettingsThatBypassTheCache) {
    struct Case {
        const char* name;
        void (*apply)(GameListSettings&);
    } cases[] = {
        {"DynaListNo", [](GameListSettings& s) { s.dynaList = "NO"; }},
        {"SelectionScreen", [](GameListSettings& s) { s.isSelectionScreen = "YES"; }},
        {"PlugNPlayConfiguration",
         [](GameListSettings& s) {
             s.plugNPlayMode = true;
             s.configPath = "plugnplay\\plugnplay.cfg";
         }},
    };
    for (const auto& c : cases) {
        ListFixture f;
        f.AddRoms({"pacman.zip"});
        c.apply(f.settings);
        f.fs.AddFile(GameListBuilder::GameListCachePath(f.settings.configPath),
                       "C:\\roms\\\r\nYES\r\nNO\r\n\r\n\r\nfromcache\r\n");
        f.settings.testFolderTime = "NO";
        auto result = f.Build();
        EXPECT_EQ(result.source, GameListSource::Scan) << c.name;
        EXPECT_FALSE(result.cacheWritten) << c.name;
        EXPECT_EQ(f.lists.gameList, (Names{"pacman"})) << c.name;
    }
    // A lower-case "no" is not "NO": the cache is still used.
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.settings.dynaList = "no";
    f.Build();
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
}

// --- Other sources ---------------------------------------------------------------------------

TEST(PredefinedListTest, CheckGameKeepsOnlyExistingFiles) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "a.b.zip"});
    f.fs.AddFile("RomList.txt", "pacman.zip\r\n\r\ngalaga.zip\r\na.b.zip\r\n");
    f.settings.useGameList = "YES";
    EXPECT_EQ(f.Build().source, GameListSource::PredefinedList);
    EXPECT_EQ(f.lists.gameList, (Names{"pacman", "a.b"}));
    EXPECT_FALSE(f.fs.IsFile("mame.cfg.dynagamelst"));

    f.settings.checkGame = "NO";
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"pacman", "galaga", "a.b"}));

    f.settings.gameList = "missing.txt";
    EXPECT_EQ(f.Build().source, GameListSource::Placeholders);
    EXPECT_EQ(f.lists.gameList, (Names{"NO ROMS FOUND!", "Extension:.ZIP"}));
}

TEST(EnhancedListTest, FillsEveryParallelListAndNeverScans) {
    ListFixture f;
    f.AddRoms({"dkong.zip"});
    f.fs.AddFile("mame.cfg.multiemulist.txt",
                   "Pac-Man(MAME)[:]C:\\Cab\\mame.cfg[/]futureuse[;]pacman.zip\r\n"
                   "\r\n"
                   "[:]genesis.cfg[/]futureuse[;]sonic.v1.md\r\n"
                   "just a title\r\n");
    f.settings.useEnhanceList = "YES";
    f.settings.gameList = "mame.cfg.multiemulist.txt";
    auto result = f.Build();
    EXPECT_EQ(result.source, GameListSource::EnhancedList);
    EXPECT_FALSE(result.cacheWritten);
    EXPECT_EQ(f.lists.gameList, (Names{"pacman", "sonic.v1", ""}));
    EXPECT_EQ(f.lists.extensionList, (Names{"zip", "md", ""}));
    EXPECT_EQ(f.lists.fileNameList, (Names{"pacman.zip", "sonic.v1.md", ""}));
    EXPECT_EQ(f.lists.configurationList, (Names{"C:\\Cab\\mame.cfg", "genesis.cfg", ""}));
    EXPECT_EQ(f.lists.reservedList, (Names{"futureuse", "futureuse", ""}));
    EXPECT_EQ(f.lists.displayTexts, (Names{"Pac-Man(MAME)", "", "just a title"}));
    GameEntry entry = f.lists.Entry(1);
    EXPECT_EQ(entry.configuration, "genesis.cfg");
    EXPECT_EQ(entry.title, "");

    f.settings.gameList = "missing.txt";
    EXPECT_EQ(f.Build().source, GameListSource::Placeholders);
    EXPECT_EQ(f.lists.gameList, (Names{"NO ROMS FOUND!", "Extension:.ZIP"}));
    EXPECT_FALSE(f.fs.IsFile("mame.cfg.dynagamelst"));
}

// --- Exclusion and user lists ----------------------------------------------------------------

TEST(ExclusionListTest, EachLineRemovesOnlyTheFirstMatch) {
    ListFixture f;
    f.fs.AddFile("RomList.txt",
                   "pacman.zip\r\ngalaga.zip\r\npacman.7z\r\nPACMAN.zip\r\na.b.zip\r\na.zip\r\n");
    f.settings.useGameList = "YES";
    f.settings.checkGame = "NO";
    f.fs.AddFile("EXCLUDE.TXT", "pacman.zip\r\n\r\na.b.c\r\nnothere.zip\r\n");
    auto result = f.Build();
    EXPECT_EQ(result.excludedCount, 2u); // a.b.c names the rom a.b
    EXPECT_EQ(f.lists.gameList, (Names{"galaga", "pacman", "PACMAN", "a"}));
    EXPECT_EQ(f.lists.displayTexts.size(), 4u);
}

TEST(ExclusionListTest, AgreesWithRemovingOneByOne) {
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        Names games, exclusions;
        for (int i = 0; i < 60; ++i)
            games.push_back(std::string(1, static_cast<char>('a' + random() % 6)));
        for (int i = 0; i < 20; ++i)
            exclusions.push_back(std::string(1, static_cast<char>('a' + random() % 8)));
        ListFixture f;
        std::string listText, excludeText;
        for (auto& g : games)
            listText += g + ".zip\r\n";
        for (auto& e : exclusions)
            excludeText += e + ".zip\r\n";
        f.fs.AddFile("RomList.txt", listText);
        f.fs.AddFile("EXCLUDE.TXT", excludeText);
        f.settings.useGameList = "YES";
        f.settings.checkGame = "NO";
        f.Build();
        Names expected = games;
        reference::RemoveFirstMatches(expected, exclusions);
        EXPECT_EQ(f.lists.gameList, expected);
    }
}

TEST(ExclusionListTest, RemovingEveryEntryLeavesAnEmptyListThatReadsSafely) {
    ListFixture f;
    f.AddRoms({"pacman.zip", "galaga.zip"});
    f.fs.AddFile("EXCLUDE.TXT", "galaga.zip\r\npacman.zip\r\n");
    f.Build();
    EXPECT_EQ(f.lists.Count(), 0u);
    EXPECT_TRUE(f.lists.displayTexts.empty());
    EXPECT_EQ(f.lists.Entry(0).romName, "");
    // The cache keeps the list as scanned, before the exclusion.
    EXPECT_EQ(f.Build().source, GameListSource::Cache);
    EXPECT_EQ(f.lists.Count(), 0u);
    f.fs.Remove("EXCLUDE.TXT");
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"galaga", "pacman"}));
}

TEST(UserListTest, ReadBesideTheGameList) {
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.settings.useUserList = "YES";
    f.settings.startOnFavorite = "YES";
    auto result = f.Build();
    EXPECT_TRUE(result.startOnUserList);
    EXPECT_EQ(f.lists.userList, (Names{"NO ROMS IN USER LIST!"}));

    f.fs.AddFile("mame.cfg.FAVORITES", "");
    f.Build();
    EXPECT_EQ(f.lists.userList, (Names{"NO ROMS IN USER LIST!"}));

    f.fs.AddFile("mame.cfg.FAVORITES", "galaga.zip\r\na.b.7z\r\n");
    f.Build();
    EXPECT_EQ(f.lists.userList, (Names{"galaga", "a.b"}));
    EXPECT_EQ(f.lists.userExtensionList, (Names{"zip", "7z"}));

    f.settings.useUserList = "NO";
    EXPECT_FALSE(f.Build().startOnUserList);
    EXPECT_TRUE(f.lists.userList.empty());
}

// --- Progress ---------------------------------------------------------------------------------

TEST(BuildingNoticeTest, ShownOnceBeforeAScanAndRedrawsAreThrottled) {
    ListFixture f;
    Names files;
    for (int i = 0; i < 300; ++i)
        files.push_back("rom" + std::to_string(1000 + i) + ".zip");
    f.AddRoms(files);
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    testing::SteppingClock clock(7); // 7 ms per file
    testing::RecordingProgress progress;
    GameListBuilder builder(f.fs, clock, f.log, &progress);
    EXPECT_FALSE(builder.ProgressDisplayOn());
    builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(progress.notices, 1);
    EXPECT_EQ(clock.slept, kBuildingNoticeHoldMs);
    EXPECT_TRUE(builder.ProgressDisplayOn());
    ASSERT_GE(progress.draws.size(), 4u);
    // About 300 * 7 ms per pass at one redraw per 100 ms, plus the first and the last count.
    EXPECT_LE(progress.draws.size(), 2u * (300 * 7 / 100 + 3));
    EXPECT_EQ(progress.draws.front().text, "Processing Game # :");
    EXPECT_EQ(progress.draws.front().count, 1u);
    EXPECT_EQ(progress.draws.back().text, "(Second(and last) pass)Processing Game # :");
    EXPECT_EQ(progress.draws.back().count, 300u);
    size_t firstPassLast = 0;
    for (const auto& draw : progress.draws) {
        if (draw.text == "Processing Game # :")
            firstPassLast = draw.count;
    }
    EXPECT_EQ(firstPassLast, 300u);

    // From the cache: no notice, no progress.
    progress = {};
    builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(progress.notices, 0);
    EXPECT_TRUE(progress.draws.empty());
}

TEST(BuildingNoticeTest, NotShownInPreviewSelectorOrWithoutCaching) {
    struct Case {
        const char* name;
        void (*apply)(GameListSettings&);
    } cases[] = {
        {"Preview", [](GameListSettings& s) { s.previewMode = true; }},
        {"Selector", [](GameListSettings& s) { s.isSelectionScreen = "YES"; }},
        {"DynaListNo", [](GameListSettings& s) { s.dynaList = "NO"; }},
        {"DynaListOther", [](GameListSettings& s) { s.dynaList = "Y"; }},
    };
    for (const auto& c : cases) {
        ListFixture f;
        f.AddRoms({"pacman.zip"});
        c.apply(f.settings);
        f.Build(&f.progress);
        EXPECT_EQ(f.progress.notices, 0) << c.name;
        EXPECT_TRUE(f.progress.draws.empty()) << c.name;
    }
}

TEST(BuildingNoticeTest, MultiExtensionTitlePassHasItsOwnText) {
    ListFixture f;
    f.AddRoms({"pacman.zip"});
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    f.settings.multiExtension = "YES";
    f.settings.ext = {"zip"};
    f.Build(&f.progress);
    ASSERT_FALSE(f.progress.draws.empty());
    EXPECT_EQ(f.progress.draws.back().text, "(Second(and last) Pass)Processing Game # :");
}

// --- The demo cabinet ------------------------------------------------------------------------

TEST(DemoCabinetTest, FourRomsAndAFullListGiveATitledList) {
    ListFixture f;
    f.settings.romDir = "roms\\";
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    f.AddRoms({"pong.zip", "breakout.zip", "rebound.zip", "pongd.zip"}, "roms\\");
    f.fs.AddFile("MetaData\\FullList.txt", "Name:             Description:\r\n"
                                             "breakout          \"Breakout\"\r\n"
                                             "pong              \"Pong (Rev E)\"\r\n"
                                             "pongd             \"Pong Doubles\"\r\n"
                                             "rebound           \"Rebound\"\r\n");
    f.metadata.ReadFullList(f.fs, "MetaData\\");
    f.Build();
    EXPECT_EQ(f.lists.gameList, (Names{"breakout", "pong", "pongd", "rebound"}));
    EXPECT_EQ(f.lists.displayTexts, (Names{"Breakout", "Pong (Rev E)", "Pong Doubles", "Rebound"}));
    EXPECT_EQ(PictureNameOf(f.lists.gameList[1], "PNG"), "pong.PNG");
}

TEST(DemoCabinetTest, TheDemoFolderItselfBuildsItsTitledList) {
    DiskFileSystem disk(std::string(QUELIX_SOURCE_DIR) + "/demo");
    if (!disk.IsFolder("roms"))
        GTEST_SKIP() << "no demo cabinet in this tree";
    ListFixture f;
    f.settings.configPath = "Quelix.cfg";
    f.settings.romDir = "roms\\";
    f.settings.romExtension = "zip";
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    f.settings.dynaList = "NO"; // nothing is written into the source tree
    f.metadata.ReadFullList(disk, "metadata\\");
    GameListBuilder builder(disk, f.clock, f.log);
    auto result = builder.Build(f.settings, f.metadata, f.lists);
    EXPECT_EQ(result.source, GameListSource::Scan);
    EXPECT_FALSE(result.cacheWritten);
    EXPECT_EQ(f.lists.gameList, (Names{"breakout", "pong", "pongd", "rebound"}));
    for (size_t i = 0; i < f.lists.Count(); ++i)
        EXPECT_NE(f.lists.displayTexts[i], f.lists.gameList[i]) << "no title for " << f.lists.gameList[i];
}

// --- Selector lists and plug'n play ------------------------------------------------------------

TEST(SelectorListsTest, ConfigurationAndDatFilesOfTheFrontEndFolder) {
    ListFixture f;
    for (const char* name : {"mame.cfg", "QuelixKeys.cfg", "QuelixKeysX.cfg", "Alpha.CFG", "history.dat",
                             "mameinfo.DAT", "readme.txt"})
        f.fs.AddFile(name, "");
    GameListBuilder builder(f.fs, f.clock, f.log);
    builder.BuildConfigFileList(f.lists);
    EXPECT_EQ(f.lists.configFileList, (Names{"Alpha", "mame", "QuelixKeysX"}));
    builder.BuildDatList(f.lists);
    EXPECT_EQ(f.lists.datList, (Names{"history", "mameinfo"}));
    EXPECT_FALSE(builder.ScanPlugNPlayModules(f.lists));
    EXPECT_TRUE(f.log.Contains("No png found.\r\n"));

    f.fs.AddFile("PLUGNPLAY\\street.pnp", "");
    f.fs.AddFile("plugnplay\\arcade.PNP", "");
    EXPECT_TRUE(builder.ScanPlugNPlayModules(f.lists));
    EXPECT_EQ(f.lists.gameList, (Names{"arcade", "street"}));

    ListFixture empty;
    GameListBuilder emptyBuilder(empty.fs, empty.clock, empty.log);
    emptyBuilder.BuildConfigFileList(empty.lists);
    emptyBuilder.BuildDatList(empty.lists);
    EXPECT_TRUE(empty.log.Contains("No Cfg found.\r\n"));
    EXPECT_TRUE(empty.log.Contains("No DAT found.\r\n"));
}

} // namespace
} // namespace quelix
