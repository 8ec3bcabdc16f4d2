// The fast orders against the plain insertion sort they replace, on random names with many equal
// keys and on the real machine list of the installed emulator when there is one.
#include "frontend/app/lists/rom_folder_scan.h"
#include "platform/text.h"

#include "support/emulator_listing.h"
#include "support/list_fixture.h"
#include "support/reference_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include <unistd.h>

namespace quelix {
namespace {

using Names = std::vector<std::string>;

Names Apply(const Names& names, const std::vector<uint32_t>& order) {
    Names out;
    for (uint32_t item : order)
        out.push_back(names[item]);
    return out;
}

TEST(InsertionOrderTest, MatchesTheInsertionSortOnRandomNames) {
    std::mt19937 random(3);
    const char alphabet[] = {'a', 'b', 'A', '_', '\xe9', '\x80', '0'};
    for (int round = 0; round < 200; ++round) {
        Names names;
        size_t count = random() % 80;
        for (size_t i = 0; i < count; ++i) {
            std::string name(random() % 4, 'a');
            for (char& c : name)
                c = alphabet[random() % sizeof alphabet];
            names.push_back(name);
        }
        EXPECT_EQ(Apply(names, InsertionSortOrderOf(names)), reference::InsertionSorted(names));
    }
}

TEST(InsertionOrderTest, EqualNamesLatestFirstAndPrefixesFirst) {
    // Items are told apart by the position they were inserted from.
    std::vector<std::string> keys = {"b", "a", "ab", "a", "B", "\xe9", "a"};
    EXPECT_EQ(InsertionSortOrderOf(keys), (std::vector<uint32_t>{4, 6, 3, 1, 2, 0, 5}));
}

TEST(StableListingTest, ByNameIgnoringCaseThenBytes) {
    std::vector<FolderEntry> entries = {{"b.zip", false}, {"a.zip", false}, {"A.zip", false},
                                        {"sub", true},    {"B.7z", false},  {"c.zip", false}};
    EXPECT_EQ(SortedFileNames(entries), (Names{"A.zip", "a.zip", "B.7z", "b.zip", "c.zip"}));
}

TEST(StableListingTest, ExtensionsMatchWithoutRegardToCase) {
    struct Case {
        const char* file;
        const char* extension;
        bool matches;
    } cases[] = {{"pacman.zip", "ZIP", true},   {"PACMAN.ZIP", "zip", true}, {"a.b.zip", "zip", true},
                 {"pacman.zipx", "zip", false}, {"pacman.7z", "zip", false}, {"zip", "zip", false},
                 {"noext", "", true},           {"a.zip", "", false},        {"a.zip", "z?p", true},
                 {"a.zip", "*", true}};
    for (const auto& c : cases)
        EXPECT_EQ(MatchesExtension(c.file, c.extension), c.matches) << c.file << " " << c.extension;
}

TEST(InsertionOrderTest, TitleSortOfRealMachinesMatchesTheInsertionSort) {
    if (!testing::EmulatorInstalled())
        GTEST_SKIP() << testing::kEmulatorPath << " is not installed";
    std::string listing = testing::EmulatorListing("-listfull");
    ASSERT_FALSE(listing.empty());
    testing::ListFixture f;
    f.fs.AddFile("C:\\meta\\FullList.txt", listing);
    f.metadata.ReadFullList(f.fs, "C:\\meta\\");
    ASSERT_GT(f.metadata.fullList.Size(), 1000u);

    // A sample of 3000 machines plus some names that have no title, in a scattered order.
    std::mt19937 random(5);
    const auto& pairs = f.metadata.fullList.Pairs();
    Names files;
    for (int i = 0; i < 3000; ++i)
        files.push_back(LowerCase1252(pairs[1 + random() % (pairs.size() - 1)].key) + ".zip");
    for (int i = 0; i < 50; ++i)
        files.push_back("zz_unknown" + std::to_string(i) + ".zip");
    f.AddRoms(files);
    f.settings.sorted = "NO";
    f.settings.sorted2 = "YES";
    f.Build();

    Names scanned = SortedFileNames(f.fs.ListFolder("C:\\roms\\"));
    for (auto& name : scanned)
        name = name.substr(0, name.rfind('.'));
    std::vector<std::pair<std::string, std::string>> plainPairs;
    for (const auto& pair : pairs)
        plainPairs.emplace_back(pair.key, pair.value);
    EXPECT_EQ(f.lists.gameList, reference::InsertionSortedByTitle(scanned, plainPairs));

    f.settings.sorted = "YES";
    f.Build();
    EXPECT_EQ(f.lists.gameList, reference::InsertionSorted(scanned));
}

} // namespace
} // namespace quelix
