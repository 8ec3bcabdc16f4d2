// The front end's reading of the credits settings files and the lookup of a game's file.
#include "formats/config/credits_settings.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Keys match whatever their case: delaybeforeinsert sets delayBeforeInsert. The comment line and
// OTHER change nothing and are not reported as non-numbers.
TEST(CoinSettings, SevenKeysAreReadAsNumbersAndTheRestKept) {
    CoinSettings settings;
    // No line below names this counter, so the 4 expected afterwards shows that a field missing
    // from the text keeps the value it already had.
    settings.coinCounter2 = 4;
    const auto notNumbers = ApplyCoinSettings(settings, "// comment\r\ndelaybeforeinsert=5000\r\nCLICKDELAY=0\r\n"
                                                        "INACTIVITYTIME=600000\r\nSTART2CREDITS=1\r\n"
                                                        "CREDITCOINCOUNTER1=3\r\nMANUALCREDITINJECTION=2\r\n"
                                                        "OTHER=9\r\n");
    EXPECT_TRUE(notNumbers.empty());
    // In field order: delayBeforeInsert 5000, clickDelay 0, coinCounter1 3, coinCounter2 4 (kept),
    // start2Credits 1, manualCreditInjection 2, inactivityTime 600000.
    CoinSettings expected{5000, 0, 3, 4, 1, 2, 600000};
    EXPECT_EQ(settings, expected);
}

TEST(CoinSettings, AValueWithoutANumberReadsAsZeroAndIsReported) {
    CoinSettings settings;
    const auto notNumbers =
        ApplyCoinSettings(settings, "START2CREDITS=YES\r\nCLICKDELAY=abc\r\nCREDITCOINCOUNTER1= 2x\r\n");
    EXPECT_EQ(settings.start2Credits, 0);
    EXPECT_EQ(settings.clickDelay, 0);
    EXPECT_EQ(settings.coinCounter1, 2); // a leading number counts, as it always has
    // Only values with no leading number are reported, in file order; " 2x" reads as 2 and goes
    // unreported.
    EXPECT_EQ(notNumbers, (std::vector<std::string>{"START2CREDITS", "CLICKDELAY"}));
    ApplyCoinSettings(settings, "INACTIVITYTIME=99999999999999\r\n");
    EXPECT_EQ(settings.inactivityTime, 2147483647); // saturated, not wrapped
}

TEST(CreditsLookup, AGameTriesItsOwnFileThenTheDefault) {
    struct Case {
        const char* rom;
        bool ownFile;
    };
    // In these cases a name that is "..", holds a slash, backslash or colon, or is empty gets only
    // the default file, while spaces, brackets and a dot inside a name are allowed.
    const Case cases[] = {
        {"pacman", true},       {"sf2 (world)", true}, {"a.b", true},       {"..", false},
        {"..\\Quelix", false},  {"x/../y", false},     {"roms\\pacman", false}, {"C:pacman", false},
        {"/etc/passwd", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rom);
        const auto candidates = CreditsSettingsCandidates("credits\\", c.rom);
        if (c.ownFile) {
            ASSERT_EQ(candidates.size(), 2u);
            EXPECT_EQ(candidates[0], std::string("credits\\") + c.rom + ".$$$");
        } else {
            ASSERT_EQ(candidates.size(), 1u);
        }
        EXPECT_EQ(candidates.back(), "credits\\DEFAULT.$$$");
    }
}

} // namespace
} // namespace quelix
