#include "formats/lists/key_value_list.h"

#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include <random>

namespace quelix {
namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<KeyValuePair> expected;
};

class KeyValueParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyValueParseTest, GivesPairsInFileOrder) {
    KeyValueList list;
    ParseKeyValueList(GetParam().text, list);
    ASSERT_EQ(list.Size(), GetParam().expected.size());
    for (size_t i = 0; i < list.Size(); ++i) {
        EXPECT_EQ(list.Pairs()[i].key, GetParam().expected[i].key) << i;
        EXPECT_EQ(list.Pairs()[i].value, GetParam().expected[i].value) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyValueParseTest,
    ::testing::Values(
        ParseCase{"Quoted",
                  "pacman   \"Pac-Man (Midway)\"\r\ngalaga \"Galaga\"\r\n",
                  {{"PACMAN", "Pac-Man (Midway)"}, {"GALAGA", "Galaga"}}},
        ParseCase{"QuotedValueKeepsItsBlanks", "a \"  x y \" rest\n", {{"A", "  x y "}}},
        ParseCase{"MissingClosingQuoteRunsToTheEnd", "a \"open end\n", {{"A", "open end"}}},
        ParseCase{
            "QuotedLineWithoutQuoteIsKeyAndValue", " lone \nb \"B\"\n", {{"LONE", " lone "}, {"B", "B"}}},
        ParseCase{"CommentsSkipped", "// head\r\na \"A\"\r\n//x\r\nb \"B\"\r\n", {{"A", "A"}, {"B", "B"}}},
        ParseCase{"FourthLineWithoutQuoteSwitchesToSpaced",
                  "//1\r\n//2\r\n//3\r\n10yard85   10yard \r\n1942a 1942\r\n",
                  {{"10YARD85", "10yard"}, {"1942A", "1942"}}},
        ParseCase{"FourthLineCommentWithoutQuoteAlsoSwitches",
                  "a \"A\"\nb \"B\"\nc \"C\"\n// note\nd D\n",
                  {{"A", "\"A\""}, {"B", "\"B\""}, {"C", "\"C\""}, {"D", "D"}}},
        ParseCase{"ShortFileStaysQuoted", "a b\nc d\n", {{"A B", "a b"}, {"C D", "c d"}}},
        ParseCase{"SpacedLineWithoutSpace",
                  "a 1\nb 2\nc 3\nsolo\n",
                  {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"SOLO", "solo"}}},
        ParseCase{"EmptyLinesHoldNoPair", "\r\na \"A\"\r\n\r\n\"B\"\r\n", {{"A", "A"}, {"", "B"}}},
        ParseCase{"LoneCrLineEnds", "a \"A\"\rb \"B\"\r", {{"A", "A"}, {"B", "B"}}},
        ParseCase{"AccentedKeysUpperCased", "\xe9t\xe9 \"Summer\"\n", {{"\xc9T\xc9", "Summer"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueListTest, LookUpIsCaseInsensitiveOnTheAskedKeyAndFirstMatchWins) {
    KeyValueList list;
    ParseKeyValueList("PacMan \"First\"\npacman \"Second\"\nmspacman \"Ms\"\n", list);
    EXPECT_EQ(LookUpKey(list, "pacman"), "First");
    EXPECT_EQ(LookUpKey(list, "PACMAN"), "First");
    EXPECT_EQ(LookUpKey(list, "MsPacMan"), "Ms");
    EXPECT_EQ(LookUpKey(list, "pacma"), kNotFound);
    EXPECT_EQ(LookUpKey(list, "pacman "), kNotFound); // exact length
    EXPECT_EQ(LookUpKey(list, ""), kNotFound);
}

TEST(KeyValueListTest, MissingFileLeavesAnEmptyList) {
    MemoryFileSystem fs;
    KeyValueList list;
    list.Append("X", "y");
    EXPECT_FALSE(ReadKeyValueList(fs, "C:\\meta\\fulllist.txt", list));
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(LookUpKey(list, "x"), kNotFound);
}

TEST(KeyValueListTest, ReadsThroughTheFileSystemIgnoringCaseOfThePath) {
    MemoryFileSystem fs;
    fs.AddFile("C:\\MetaData\\FullList.txt", "pong \"Pong (Rev E)\"\r\n");
    KeyValueList list;
    ASSERT_TRUE(ReadKeyValueList(fs, "c:\\metadata\\fulllist.txt", list));
    EXPECT_EQ(LookUpKey(list, "pong"), "Pong (Rev E)");
}

TEST(KeyValueListTest, IndexAgreesWithALinearSearchOnRandomLists) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        KeyValueList list;
        std::vector<std::pair<std::string, std::string>> plain;
        int count = 1 + static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            std::string key(1 + random() % 3, 'A');
            for (char& c : key)
                c = static_cast<char>('A' + random() % 4); // many duplicates
            std::string value = std::to_string(i);
            list.Append(key, value);
            plain.emplace_back(key, value);
        }
        for (int probe = 0; probe < 200; ++probe) {
            std::string key(1 + random() % 3, 'a');
            for (char& c : key)
                c = static_cast<char>('a' + random() % 5);
            std::string expected = "NOT_FOUND";
            std::string upper = key;
            for (char& c : upper)
                c = static_cast<char>(c - 'a' + 'A');
            for (const auto& [k, v] : plain) {
                if (k == upper) {
                    expected = v;
                    break;
                }
            }
            EXPECT_EQ(list.LookUp(key), expected) << key;
        }
    }
}

TEST(KeyValueListTest, BadBytesAndHugeLinesStillGiveAList) {
    std::string text = "a \"A\"\r\n";
    text += std::string(1 << 20, 'x');
    text += "\r\n";
    text += std::string("\0\x01\xff \"bin\"\n", 10);
    text += "b \"B\"\n";
    KeyValueList list;
    ParseKeyValueList(text, list);
    EXPECT_EQ(LookUpKey(list, "a"), "A");
    EXPECT_EQ(LookUpKey(list, "b"), "B");
    EXPECT_EQ(list.Size(), 4u);
}

TEST(KeyValueListTest, WrittenListsReadBackInBothForms) {
    std::vector<KeyValuePair> pairs = {{"PACMAN", "Pac-Man"}, {"GALAGA", "Galaga (Namco)"}};
    for (auto form : {KeyValueForm::Quoted, KeyValueForm::Spaced}) {
        KeyValueList list;
        ParseKeyValueList(FormatKeyValueList(pairs, form), list);
        ASSERT_EQ(list.Size(), 2u);
        EXPECT_EQ(list.Pairs()[0].value, "Pac-Man");
        EXPECT_EQ(list.Pairs()[1].value, "Galaga (Namco)");
    }
    EXPECT_EQ(FormatKeyValueList(pairs, KeyValueForm::Quoted),
              "PACMAN \"Pac-Man\"\r\nGALAGA \"Galaga (Namco)\"\r\n");
}

} // namespace
} // namespace quelix
