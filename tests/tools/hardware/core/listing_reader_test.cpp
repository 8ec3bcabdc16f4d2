#include "tools/hardware/core/listing_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelix::hardware {
namespace {

std::vector<ListedGame> Read(std::string_view text, ListingOutcome* outcome = nullptr) {
    std::vector<ListedGame> games;
    const ListingOutcome result = ReadListingText(text, [&](const ListedGame& game) { games.push_back(game); });
    if (outcome)
        *outcome = result;
    return games;
}

constexpr char kOlderListing[] = R"(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (game+)>
]>
<mame build="0.106">
	<game name="pacman" sourcefile="pacman.c">
		<description>Pac-Man</description>
		<input players="2" control="joy4way" buttons="1" coins="2"/>
	</game>
	<game name="Tempest">
		<input players="2" control="DIAL" buttons="4" coins="2"/>
	</game>
	<game name="bios">
	</game>
</mame>
)";

constexpr char kModernListing[] = R"(<?xml version="1.0"?>
<mame build="0.251">
	<machine name="pong" sourcefile="atari/pong.cpp">
		<input players="2" coins="1" service="yes">
			<control type="paddle" player="1" minimum="0" maximum="255"/>
			<control type="paddle" player="2" minimum="0" maximum="255"/>
		</input>
	</machine>
	<machine name="robotron">
		<input players="2" coins="3">
			<control type="doublejoy" player="1" ways="8" ways2="8"/>
		</input>
	</machine>
	<machine name="sf2">
		<input players="2" coins="2">
			<control type="joy" player="1" buttons="6" ways="8"/>
			<control type="joy" player="2" buttons="3" ways="8"/>
		</input>
	</machine>
	<machine name="vert">
		<input players="1" coins="1"><control type="joy" player="1" ways="vertical2" buttons="1"/></input>
	</machine>
	<machine name="z80" isdevice="yes" runnable="no"/>
</mame>
)";

TEST(ListingReader, ReadsTheOlderGameElementsWithTheControlAttribute) {
    ListingOutcome outcome;
    const auto games = Read(kOlderListing, &outcome);
    ASSERT_TRUE(outcome.Ok()) << outcome.detail;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].name, "pacman");
    EXPECT_TRUE(games[0].hasInput);
    EXPECT_EQ(games[0].players, 2);
    EXPECT_EQ(games[0].coins, 2);
    EXPECT_EQ(games[0].buttons, 1);
    EXPECT_EQ(games[0].controlType, "joy4way");
    EXPECT_EQ(games[1].name, "Tempest") << "the name is kept as the listing spells it";
    EXPECT_EQ(games[1].controlType, "dial") << "control types are compared lower-cased";
    EXPECT_FALSE(games[2].hasInput);
}

TEST(ListingReader, ReadsModernMachinesAndNamesTheirControlsInTheOlderWords) {
    ListingOutcome outcome;
    const auto games = Read(kModernListing, &outcome);
    ASSERT_TRUE(outcome.Ok()) << outcome.detail;
    ASSERT_EQ(games.size(), 5u);
    struct Case {
        const char* name;
        int players, coins, buttons;
        const char* type;
    } cases[] = {{"pong", 2, 1, 0, "paddle"},
                 {"robotron", 2, 3, 0, "doublejoy8way"},
                 {"sf2", 2, 2, 6, "joy8way"},
                 {"vert", 1, 1, 1, "vjoy2way"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(games[i].name, cases[i].name);
        EXPECT_EQ(games[i].players, cases[i].players);
        EXPECT_EQ(games[i].coins, cases[i].coins);
        EXPECT_EQ(games[i].buttons, cases[i].buttons) << "the busiest control's buttons";
        EXPECT_EQ(games[i].controlType, cases[i].type);
    }
    EXPECT_FALSE(games[4].hasInput) << "a device has no input";
}

TEST(ListingReader, MarksANonNumericCountOnThatGameOnly) {
    const auto games = Read(R"(<mame><game name="a"><input players="2" coins="x1" buttons="2"/></game>
<game name="b"><input players="1" coins="1" buttons="-3"/></game>
<game name="c"><input players="1" coins="1" buttons="3"/></game></mame>)");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].badNumber, "coins");
    EXPECT_EQ(games[1].badNumber, "buttons");
    EXPECT_EQ(games[2].badNumber, "");
    EXPECT_EQ(games[2].buttons, 3);
}

TEST(ListingReader, TellsTruncatedNotXmlAndUnknownListingsApart) {
    struct Case {
        const char* text;
        ListingError error;
    } cases[] = {
        {R"(<mame><machine name="a"><input players="1"/></machine><machine name="b">)", ListingError::Truncated},
        {"", ListingError::NotXml},
        {"this is not a listing\n", ListingError::NotXml},
        {"<mame><machine name=\"a\"></mame>", ListingError::NotXml},
        {"<softwarelists><softwarelist name=\"x\"/></softwarelists>", ListingError::UnknownEmulator},
        {"<mame></mame>", ListingError::UnknownEmulator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ListingOutcome outcome;
        Read(c.text, &outcome);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_FALSE(DescribeListingOutcome(outcome, "QuelixMame.Xml").empty());
    }
}

TEST(ListingReader, ReportsTheGamesBeforeATruncation) {
    ListingOutcome outcome;
    const auto games = Read(R"(<mame><machine name="a"><input players="1"/></machine><machine name="b"><inp)", &outcome);
    EXPECT_EQ(outcome.error, ListingError::Truncated);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "a");
}

TEST(ListingReader, AMissingFileIsNotFound) {
    const ListingOutcome outcome = ReadListingFile("/nonexistent/QuelixMame.Xml", [](const ListedGame&) {});
    EXPECT_EQ(outcome.error, ListingError::Missing);
    EXPECT_EQ(DescribeListingOutcome(outcome, "/x/QuelixMame.Xml"), "/x/QuelixMame.Xml not found!");
}

} // namespace
} // namespace quelix::hardware
