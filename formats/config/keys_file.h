#pragma once
// The keys file "Quelixfe.key": which Windows virtual-key code plays which role. Same line syntax as the
// configuration files; the value is a leading decimal integer (text that is no number gives 0, a code
// no key sends). Lines with other keys are ignored by the front end.
#include "formats/config/key_value.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

inline constexpr const char* kKeysFileName = "Quelixfe.key";

// The key map: one code per role of the keys file, with the defaults used when the file or a line is
// missing.
struct KeyCodes {
    int32_t PLAYER1_BT1 = 17;   // Ctrl
    int32_t PLAYER1_BT2 = 18;   // Alt
    int32_t PLAYER1_BT3 = 32;   // Space
    int32_t PLAYER2_BT1 = 65;   // "A"
    int32_t PLAYER2_BT2 = 83;   // "S"
    int32_t PLAYER2_BT3 = 81;   // "Q"
    int32_t ESCAPE = 27;        // Escape
    int32_t DOWN = 40;          // Down arrow
    int32_t UP = 38;            // Up arrow
    int32_t RIGHT = 39;         // Right arrow
    int32_t LEFT = 37;          // Left arrow
    int32_t PLAYER2_START = 50; // "2"
    int32_t PLAYER1_START = 49; // "1"
    int32_t CUSTOM_KEY1 = 118;  // F7
    int32_t CUSTOM_KEY2 = 119;  // F8
    int32_t CUSTOM_KEY3 = 120;  // F9
    int32_t FILTER_KEY = 112;   // F1
    int32_t F11 = 122;          // F11: maintenance (Explorer, RegEdit)
    bool operator==(const KeyCodes&) const = default;
};

struct KeyCodeInfo {
    const char* key;
    int32_t KeyCodes::*code;
    int32_t defaultCode;
};

// The eighteen keys in the order of the KeyCodes fields.
std::span<const KeyCodeInfo> KeyCodeTable();
// The entry of an upper-cased key, or nullptr.
const KeyCodeInfo* FindKeyCode(std::string_view upperKey);

// Applies the lines of a keys file text: each known key overwrites its code, others are ignored.
void ApplyKeysText(KeyCodes& codes, std::string_view text);
// Reads the keys file. A missing or unreadable file returns false without a message; codes stay.
bool ReadKeysFile(KeyCodes& codes, FileSystem& files, std::string_view path);

// The seventeen keys the keys manager's wizard writes, in its order (F11 is not among them).
std::span<const char* const> WizardKeyOrder();
// A new keys file of those seventeen lines, 'KEY=code' each ended by CR LF.
std::string FormatWizardKeysFile(const KeyCodes& codes);
// Writes that file whole (temporary file and rename); false when the write failed.
bool WriteWizardKeysFile(FileSystem& files, std::string_view path, const KeyCodes& codes);

// The keys manager's side: the file as an editable list of lines. Every line is kept, and a line the
// list cannot edit goes back exactly as it came, so an edit never loses what the file held.
struct KeysFileLine {
    std::string name;  // before the first "=", as written (neither trimmed nor upper-cased)
    std::string value; // after the first "=", as written
    // False for lines that are no key line: comments, lines without "=", lines with control bytes.
    // Those keep their text in name and are written back unchanged.
    bool editable = false;
    bool operator==(const KeysFileLine&) const = default;
};

std::vector<KeysFileLine> ParseKeysFileLines(std::string_view text);
// name "=" value for an editable line, the line as it was for the others; each ended by CR LF.
std::string FormatKeysFileLines(std::span<const KeysFileLine> lines);

// What a loaded keys file holds that the front end will not use as it looks.
enum class KeysLineNote {
    KeptAsWritten, // no key line (comment, no "=", control bytes): kept, not editable
    NotANumber,    // a known key whose value has no leading number: the front end reads 0
    OutOfRange,    // a known key whose code is not 0 to 255, which no key sends
    Repeated,      // a key given again (names compared as the front end does): the last one wins
};
struct KeysFileNote {
    size_t line = 0; // 0-based index into the lines
    KeysLineNote note = KeysLineNote::KeptAsWritten;
    bool operator==(const KeysFileNote&) const = default;
};
std::vector<KeysFileNote> CheckKeysFileLines(std::span<const KeysFileLine> lines);

// The action key table: 22 codes in the order the key-down handling walks them.
enum ActionKeyIndex : int {
    kActionPlayer1Bt2 = 0,
    kActionPlayer1Bt1,
    kActionEscape,
    kActionDown,
    kActionUp,
    kActionRight,
    kActionLeft,
    kActionBackspace, // fixed 8: a second PLAYER2_START
    kActionEnter,     // fixed 13: a second PLAYER1_START
    kActionPlayer2Start,
    kActionPlayer1Start,
    kActionCoin1, // fixed 53, the "5" key
    kActionCoin2, // fixed 54, the "6" key
    kActionF11,
    kActionPlayer1Bt3,
    kActionPlayer2Bt2,
    kActionPlayer2Bt1,
    kActionPlayer2Bt3,
    kActionCustomKey1,
    kActionCustomKey2,
    kActionCustomKey3,
    kActionFilterKey,
    kActionKeyCount
};
inline constexpr int32_t kBackspaceCode = 8;
inline constexpr int32_t kEnterCode = 13;
inline constexpr int32_t kCoin1Code = 53;
inline constexpr int32_t kCoin2Code = 54;

using ActionKeyTable = std::array<int32_t, kActionKeyCount>;
ActionKeyTable BuildActionKeyTable(const KeyCodes& codes);

} // namespace quelix
