/*
 * Tests reading key codes from keys-file text and building the action key table from them.
 * ApplyKeysText changes only the KeyCodes fields named by recognised lines. BuildActionKeyTable
 * places those fields at fixed slots, and some slots keep the same code whatever the file says.
 * ReadKeysFile returns false and leaves the codes unchanged when the file is missing.
 * FormatWizardKeysFile writes a fixed set of lines in a fixed order.
 */
#include "formats/config/keys_file.h"

#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Starts from default codes so the tests only see what the text changes.
KeyCodes Read(std::string_view text) {
    KeyCodes codes;
    ApplyKeysText(codes, text);
    return codes;
}

TEST(KeysFile, DefaultActionTableInItsOrder) {
    const ActionKeyTable expected = {18, 17, 27,  40, 38, 39, 37, 8,   13,  50,  49,
                                     53, 54, 122, 32, 83, 65, 81, 118, 119, 120, 112};
    EXPECT_EQ(BuildActionKeyTable(KeyCodes{}), expected);
}

TEST(KeysFile, EveryCodeLandsInItsPlaceOfTheActionTable) {
    // Give each key a distinct code so a swapped slot shows.
    std::string text;
    // Codes are given in KeyCodeTable order starting at 200, so each slot's value shows which
    // entry filled it. For example, slot 0 holding 201 means it comes from the table's second
    // entry. Slots 7, 8, 11 and 12 stay 8, 13, 53 and 54, so they are not taken from KeyCodes.
    int code = 200;
    for (const KeyCodeInfo& info : KeyCodeTable())
        text += std::string(info.key) + "=" + std::to_string(code++) + "\r\n";
    const ActionKeyTable expected = {201, 200, 206, 207, 208, 209, 210, 8,   13,  211, 212,
                                     53,  54,  217, 202, 204, 203, 205, 213, 214, 215, 216};
    EXPECT_EQ(BuildActionKeyTable(Read(text)), expected);
}

TEST(KeysFile, OnlyTheLinesPresentChangeTheirCodes) {
    KeyCodes expected;
    expected.UP = 87;
    EXPECT_EQ(Read("UP=87"), expected);

    expected = KeyCodes{};
    expected.DOWN = 83;
    // Traced: the comment line is skipped, "down" upper-cases to DOWN, "UP " with its trailing
    // blank is a different key, and VOLUME is unknown. Only DOWN changes.
    EXPECT_EQ(Read("// DOWN=70\r\ndown=83\r\nUP =5\r\nVOLUME=3"), expected);
}

TEST(KeysFile, NumbersReadAsLeadingIntegers) {
    // A line without "=" is its own value, which is no number.
    const KeyCodes codes =
        Read("ESCAPE=abc\r\nF11=123\r\nLEFT=65 (A)\r\nRIGHT= 66\r\nUP=0x41\r\nPLAYER1_BT1");
    EXPECT_EQ(codes.PLAYER1_BT1, 0);
    EXPECT_EQ(codes.ESCAPE, 0);
    EXPECT_EQ(codes.F11, 123);
    EXPECT_EQ(codes.LEFT, 65);
    EXPECT_EQ(codes.RIGHT, 66);
    EXPECT_EQ(codes.UP, 0);
}

TEST(KeysFile, MissingFileKeepsTheDefaultsSilently) {
    MemoryFileSystem files;
    KeyCodes codes;
    EXPECT_FALSE(ReadKeysFile(codes, files, kKeysFileName));
    EXPECT_EQ(codes, KeyCodes{});
}

TEST(KeysFile, BothSpellingsOfTheNameAreTheSameFile) {
    MemoryFileSystem files;
    files.WriteFile("QuelixFe.key", "PLAYER1_START=13\r\n");
    KeyCodes codes;
    // The name is spelled differently from the stored file and still resolves, because lookup
    // ignores case.
    EXPECT_TRUE(ReadKeysFile(codes, files, "Quelixfe.key"));
    EXPECT_EQ(codes.PLAYER1_START, 13);
}

TEST(KeysFile, WizardFileHasSeventeenLinesInOrderAndReadsBack) {
    KeyCodes codes;
    codes.UP = 87;
    codes.F11 = 1;
    const std::string text = FormatWizardKeysFile(codes);
    EXPECT_EQ(text, "PLAYER1_BT1=17\r\nPLAYER1_BT2=18\r\nPLAYER1_BT3=32\r\nPLAYER2_BT1=65\r\n"
                    "PLAYER2_BT2=83\r\nPLAYER2_BT3=81\r\nESCAPE=27\r\nDOWN=40\r\nUP=87\r\nRIGHT=39\r\n"
                    "LEFT=37\r\nPLAYER2_START=50\r\nPLAYER1_START=49\r\nCUSTOM_KEY1=118\r\n"
                    "CUSTOM_KEY2=119\r\nCUSTOM_KEY3=120\r\nFILTER_KEY=112\r\n");

    MemoryFileSystem files;
    ASSERT_TRUE(WriteWizardKeysFile(files, "QuelixFe.key", codes));
    KeyCodes readBack;
    ASSERT_TRUE(ReadKeysFile(readBack, files, "Quelixfe.key"));
    // F11 is put back to its default because the wizard file leaves it out, and the read-back
    // starts from defaults.
    codes.F11 = KeyCodes{}.F11; // the wizard does not write F11
    EXPECT_EQ(readBack, codes);
}

} // namespace
} // namespace quelix
