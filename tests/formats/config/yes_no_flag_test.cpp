/*
 * Checks that a YesNoFlag answers Yes or No only for the exact words "YES" and "NO", while it
 * keeps whatever text it was given. It also checks how such flags behave inside FrontEndConfig.
 * Text applied with ApplyConfigText must come back unchanged through the flag and through both
 * value getters. ResetConfiguration must restore only the keys that have a default, and
 * ConfigDefaults must equal the state any reset leaves.
 */
#include "formats/config/front_end_config.h"
#include "formats/config/yes_no_flag.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

struct FlagCase {
    const char* text;
    bool yes;
    bool no;
};

// Only the exact upper-case words count; everything else is the third case, neither.
TEST(YesNoFlag, OnlyTheExactWordsAreYesOrNo) {
    // Lower case, mixed case, surrounding spaces and abbreviations all fall into neither. An empty
    // text is neither too, which is how an unset flag reads.
    const FlagCase cases[] = {
        {"YES", true, false}, {"NO", false, true},    {"yes", false, false},  {"No", false, false},
        {"", false, false},   {" YES", false, false}, {"YES ", false, false}, {"Y", false, false},
        {"1", false, false},  {"NONE", false, false},
    };
    for (const FlagCase& c : cases) {
        const YesNoFlag flag(c.text);
        EXPECT_EQ(flag.Yes(), c.yes) << '"' << c.text << '"';
        EXPECT_EQ(flag.No(), c.no) << '"' << c.text << '"';
        EXPECT_EQ(flag.Text(), c.text);
    }
    // A flag built with no text is neither, while FromBool gives one of the two exact words.
    EXPECT_FALSE(YesNoFlag().Yes());
    EXPECT_FALSE(YesNoFlag().No());
    EXPECT_TRUE(YesNoFlag::FromBool(true).Yes());
    EXPECT_TRUE(YesNoFlag::FromBool(false).No());
}

// A flag read from a file keeps its text: written back, the line is the one that was read.
TEST(YesNoFlag, ReadAndWrittenBackWithTheTextAsItWas) {
    for (const char* text : {"YES", "NO", "yes", "", " NO", "maybe"}) {
        FrontEndConfig config;
        // The value goes in through the file-line form; "maybe" and " NO" show that text outside
        // the two words is stored as written, not normalised.
        ApplyConfigText(config, std::string("SORTED=") + text, ConfigKeyTableKind::Full);
        EXPECT_EQ(config.SORTED.Text(), text);
        EXPECT_EQ(GetConfigFileValue(config, "SORTED"), text);
        // The lower-case key finds the same setting, so this getter matches keys without regard to
        // case.
        EXPECT_EQ(GetConfigValue(config, "sorted"), text);
    }
}

TEST(YesNoFlag, ResetStoresTheDefaultWordsAndLeavesTheUnsetOnesEmpty) {
    FrontEndConfig config;
    EXPECT_TRUE(config.CHECKGAME.Yes());
    EXPECT_TRUE(config.SORTED2.No());
    // PASSWORDENABLED has no default: empty, so neither "YES" nor "NO" until a file sets it.
    EXPECT_FALSE(config.PASSWORDENABLED.Yes());
    EXPECT_FALSE(config.PASSWORDENABLED.No());
    ApplyConfigText(config, "PASSWORDENABLED=YES\r\nUSECUSTOM1COMMAND=YES", ConfigKeyTableKind::Full);
    // Both keys were set to YES just before the reset, and neither has a default, so their file
    // values survive it.
    ResetConfiguration(config);
    EXPECT_TRUE(config.PASSWORDENABLED.Yes()) << "the reset leaves a setting without default alone";
    EXPECT_TRUE(config.USECUSTOM1COMMAND.Yes());
}

TEST(ConfigDefaults, IsARecordAsEveryResetLeavesIt) {
    FrontEndConfig reset;
    // Three keys are moved off their defaults first, so the comparison below would catch a reset
    // that skipped any of them.
    ApplyConfigText(reset, "SORTED=NO\r\nROMDIR=D:\\x\r\nMOUSETYPE=2", ConfigKeyTableKind::Full);
    ResetConfiguration(reset);
    // Keys without a default are skipped, because a reset leaves them as they were and they need
    // not match ConfigDefaults.
    for (const ConfigKeyInfo& info : ConfigKeyTable()) {
        if (info.hasDefault)
            EXPECT_EQ(GetConfigValue(reset, info.key), GetConfigValue(ConfigDefaults(), info.key))
                << info.key;
    }
    EXPECT_TRUE(ConfigDefaults().SORTED.Yes());
    EXPECT_EQ(ConfigDefaults().MOUSETYPE, MouseType::KeyboardJoystickOrWheel);
    EXPECT_EQ(ConfigDefaults().LAYOUTORIENTATION, LayoutOrientation::Horizontal);
}

} // namespace
} // namespace quelix
