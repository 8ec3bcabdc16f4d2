// The files the configuration manager writes besides configurations: credits settings, the hashed
// password, language files and the start-up pointer.
#include "formats/config/config_pointer_writer.h"
#include "formats/config/credits_settings.h"
#include "formats/config/front_end_config.h"
#include "formats/config/language_file.h"
#include "formats/config/password_hash.h"
#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Delays are held in seconds but written in milliseconds, so the default 10 seconds is written as
// 10000.
TEST(CreditsSettings, DefaultsWriteTheSixLinesInOrder) {
    EXPECT_EQ(FormatCreditsSettings(CreditsSettings{}),
              "DELAYBEFOREINSERT=10000\r\nCLICKDELAY=1000\r\nINACTIVITYTIME=60000\r\nSTART2CREDITS=0\r\n"
              "CREDITCOINCOUNTER1=1\r\nCREDITCOINCOUNTER2=1\r\n");
}

TEST(CreditsSettings, ReadingKeepsMissingKeysAndCutsDelaysToSeconds) {
    CreditsSettings settings;
    settings.coinCounter2 = 7;
    // Traced: the lower-case clickdelay still matches, and 1500 ms becomes 1 s by integer
    // division. START2CREDITS=1 turns the flag on, lone LF and CR endings are accepted, and OTHER
    // is ignored. coinCounter2 keeps its 7 because its key is absent.
    ApplyCreditsSettings(settings, "clickdelay=1500\r\nSTART2CREDITS=1\nCREDITCOINCOUNTER1=3\rOTHER=9\r\n");
    EXPECT_EQ(settings.clickDelaySeconds, 1);
    EXPECT_TRUE(settings.start2Credits);
    EXPECT_EQ(settings.coinCounter1, 3);
    EXPECT_EQ(settings.coinCounter2, 7); // missing: kept
    EXPECT_EQ(settings.delayBeforeInsertSeconds, 10);
    // Saved back as whole seconds.
    EXPECT_NE(FormatCreditsSettings(settings).find("CLICKDELAY=1000\r\n"), std::string::npos);
    // A value other than the integer 1 clears a flag that was already set, so a present key always
    // overwrites.
    ApplyCreditsSettings(settings, "START2CREDITS=yes\r\n");
    EXPECT_FALSE(settings.start2Credits); // only the integer 1 checks the box
}

TEST(CreditsSettings, HugeValuesDoNotOverflowWhenWritten) {
    CreditsSettings settings;
    // The value is held at 2147483647 ms before the division, giving 2147483 s. Multiplying back
    // by 1000 gives 2147483000, which still fits in an int.
    ApplyCreditsSettings(settings, "INACTIVITYTIME=99999999999999\r\n");
    EXPECT_EQ(settings.inactivitySeconds, 2147483647 / 1000);
    EXPECT_NE(FormatCreditsSettings(settings).find("INACTIVITYTIME=2147483000\r\n"), std::string::npos);
}

TEST(CreditsSettings, FileNameIsCutAtTheLastDot) {
    // Everything after the last dot is replaced, and a name with no dot just gains the extension.
    EXPECT_EQ(CreditsFileNameOf("pacman.zip"), "pacman.$$$");
    EXPECT_EQ(CreditsFileNameOf("a.b.zip"), "a.b.$$$");
    EXPECT_EQ(CreditsFileNameOf("noext"), "noext.$$$");
}

TEST(PasswordHash, OnlyCapitalLettersAndDigits) {
    EXPECT_TRUE(IsValidPasswordSequence("MKXQTB"));
    EXPECT_TRUE(IsValidPasswordSequence("A1B2C3"));
    // Rejected are the empty string, lower case, a blank, a symbol and a non-ASCII letter.
    // HashPassword returns no value for such input.
    for (const char* bad : {"", "mkxqtb", "AB CD", "AB*CD", "ÉCOLE1"})
        EXPECT_FALSE(IsValidPasswordSequence(bad)) << bad;
    EXPECT_FALSE(HashPassword("abc").has_value());
}

TEST(PasswordHash, HashVerifiesAndAPlainValueStillMatches) {
    const std::optional<std::string> hash = HashPassword("ABC123");
    ASSERT_TRUE(hash.has_value());
    EXPECT_TRUE(IsPasswordHash(*hash));
    // The hash must not contain the plain password.
    EXPECT_EQ(hash->find("ABC123"), std::string::npos);
    EXPECT_TRUE(PasswordMatches(*hash, "ABC123"));
    EXPECT_FALSE(PasswordMatches(*hash, "ABC124"));
    // Values written before hashing existed.
    EXPECT_FALSE(IsPasswordHash("MKXQTB"));
    // A stored value that is not a hash is compared exactly, so case matters.
    EXPECT_TRUE(PasswordMatches("MKXQTB", "MKXQTB"));
    EXPECT_FALSE(PasswordMatches("MKXQTB", "mkxqtb"));
    EXPECT_FALSE(PasswordMatches("$argon2id$broken", "X"));
}

TEST(LanguageFile, NamesAreExactAndLaterLinesWin) {
    // Names are case-sensitive, so btSave and btsave are separate entries, and a later btSave
    // replaces the earlier one. A value splits at the first "=", and a line without "=" is dropped
    // rather than kept as its own value.
    const LanguageTexts texts =
        ParseLanguageFile("btSave=Save\r\nbtsave=no\r\nnoequals\r\nQuitMessage=a=b\r\nbtSave=Save it\r\n");
    EXPECT_EQ(texts.at("btSave"), "Save it");
    EXPECT_EQ(texts.at("btsave"), "no");
    EXPECT_EQ(texts.at("QuitMessage"), "a=b");
    EXPECT_EQ(texts.count("noequals"), 0u);
    // The first line stops at CR LF, and empty input gives an empty line.
    EXPECT_EQ(FirstLineOf("C:\\x\\QENGLISH.LANG\r\nsecond\r\n"), "C:\\x\\QENGLISH.LANG");
    EXPECT_EQ(FirstLineOf(""), "");
}

TEST(ConfigPointer, WrittenLineIsReadBackByTheFrontEnd) {
    MemoryFileSystem files;
    // The pointer file is a single CR LF line of the form "ConfigName=<name>", and
    // ReadConfigPointer puts that name into nameToActivate.
    ASSERT_TRUE(files.WriteFile("config.quelix", FormatConfigPointer("Jukebox.cfg")));
    EXPECT_EQ(*files.ReadFile("config.quelix"), "ConfigName=Jukebox.cfg\r\n");
    FrontEndConfig config;
    ASSERT_TRUE(ReadConfigPointer(config, files, "config.quelix"));
    EXPECT_EQ(config.nameToActivate, "Jukebox.cfg");
}

} // namespace
} // namespace quelix
