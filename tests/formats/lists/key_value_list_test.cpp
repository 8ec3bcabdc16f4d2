#include "formats/lists/key_value_list.h"

#include "platform/memory_file_system.h"
#include "platform/text.h"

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

// The reading rules written plainly, line by line with copies, to check the in-place reader against.
std::vector<KeyValuePair> ReferenceParse(std::string_view text) {
    auto trim = [](std::string_view t) {
        while (!t.empty() && std::string_view(" \t\v\f").find(t.front()) != std::string_view::npos)
            t.remove_prefix(1);
        while (!t.empty() && std::string_view(" \t\v\f").find(t.back()) != std::string_view::npos)
            t.remove_suffix(1);
        return t;
    };
    std::vector<std::string> lines = SplitLines(text);
    const bool spaced = lines.size() >= 4 && lines[3].find('"') == std::string::npos;
    std::vector<KeyValuePair> pairs;
    for (const std::string& line : lines) {
        if (line.empty() || IsCommentLine(line))
            continue;
        std::string_view view = line;
        if (spaced) {
            size_t space = view.find(' ');
            if (space == std::string_view::npos)
                pairs.push_back({UpperCase1252(trim(view)), std::string(trim(view))});
            else
                pairs.push_back({UpperCase1252(trim(view.substr(0, space))), std::string(trim(view.substr(space + 1)))});
            continue;
        }
        size_t open = view.find('"');
        if (open == std::string_view::npos) {
            pairs.push_back({UpperCase1252(trim(view)), line});
            continue;
        }
        size_t close = view.find('"', open + 1);
        pairs.push_back({UpperCase1252(trim(view.substr(0, open))),
                         std::string(close == std::string_view::npos ? view.substr(open + 1)
                                                                     : view.substr(open + 1, close - open - 1))});
    }
    return pairs;
}

TEST(KeyValueListTest, AgreesWithTheRulesOnRandomTexts) {
    // Texts of the bytes that matter: line ends of every kind, quotes, blanks, letters of both cases.
    const std::string alphabet = "\r\n\"  \tab AB\xe9\xc9/";
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        size_t size = random() % 60;
        for (size_t i = 0; i < size; ++i)
            text += alphabet[random() % alphabet.size()];
        KeyValueList list;
        ParseKeyValueList(text, list);
        std::vector<KeyValuePair> expected = ReferenceParse(text);
        ASSERT_EQ(list.Size(), expected.size()) << testing::PrintToString(text);
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(list.Pairs()[i].key, expected[i].key) << testing::PrintToString(text) << i;
            ASSERT_EQ(list.Pairs()[i].value, expected[i].value) << testing::PrintToString(text) << i;
        }
    }
}

TEST(KeyValueListTest, LookUpManyAnswersAsLookUpDoes) {
    // Many duplicate keys (the first must win), keys in any case, missing keys, and more keys than one
    // group of the batched look-up.
    std::mt19937 random(9);
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "k" + std::to_string(random() % 200) + " \"v" + std::to_string(i) + "\"\r\n";
    KeyValueList list;
    ParseKeyValueList(text, list);
    std::vector<std::string> keys;
    for (int i = 0; i < 333; ++i)
        keys.push_back((i % 3 ? "k" : "K") + std::to_string(random() % 260));
    keys.push_back("");
    keys.push_back(std::string(100, 'k'));
    std::vector<std::string_view> values;
    list.LookUpMany(keys, values);
    ASSERT_EQ(values.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(values[i], list.LookUp(keys[i])) << keys[i];
    KeyValueList empty;
    empty.LookUpMany(keys, values);
    EXPECT_EQ(values.front(), "NOT_FOUND");
}

TEST(KeyValueListTest, CopiesAndMovesKeepTheirPairs) {
    // A text short enough to live inside the string object, and one on the heap.
    for (std::string text : {std::string("a \"A\"\nb"), std::string(200, 'x') + " \"long\"\npac \"Pac\"\n"}) {
        KeyValueList original;
        ParseKeyValueList(text, original);
        original.Append("EXTRA", "Extra");
        const std::vector<KeyValuePair> expected = [&] {
            std::vector<KeyValuePair> pairs;
            for (const auto& pair : original.Pairs())
                pairs.push_back({std::string(pair.key), std::string(pair.value)});
            return pairs;
        }();
        auto same = [&](const KeyValueList& list) {
            ASSERT_EQ(list.Size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(list.Pairs()[i].key, expected[i].key);
                EXPECT_EQ(list.Pairs()[i].value, expected[i].value);
                EXPECT_EQ(list.LookUpUpper(expected[i].key), expected[i].value);
            }
        };
        KeyValueList copy(original);
        same(copy);
        KeyValueList moved(std::move(original));
        same(moved);
        EXPECT_TRUE(original.Empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
        KeyValueList assigned;
        assigned = std::move(moved);
        same(assigned);
        copy = assigned;
        same(copy);
    }
}

TEST(KeyValueListTest, GenerationMovesOnEveryChange) {
    KeyValueList list;
    uint64_t seen = list.Generation();
    auto changed = [&] {
        bool moved = list.Generation() != seen;
        seen = list.Generation();
        return moved;
    };
    ParseKeyValueList("a \"A\"\n", list);
    EXPECT_TRUE(changed());
    list.Append("B", "b");
    EXPECT_TRUE(changed());
    (void)list.LookUp("a");
    EXPECT_FALSE(changed());
    list.Clear();
    EXPECT_TRUE(changed());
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
