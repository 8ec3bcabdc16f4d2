/*
 * Maps the named codes of a keys file onto KeyCodes fields and writes them back. One static table
 * links each name to its field and default, and FindKeyCode searches it for the reader, the wizard
 * writer and the line checker. For an editor, ParseKeysFileLines splits a file into lines and
 * marks which may be edited, CheckKeysFileLines attaches notes to them, and FormatKeysFileLines
 * writes them back. BuildActionKeyTable turns the codes into a per-action table.
 */
#include "formats/config/keys_file.h"

#include "platform/file_system.h"
#include "platform/text.h"

#include <algorithm>
#include <string>

namespace quelix {

namespace {

// The field name is stringized as the key, used for the member pointer, and read from a
// value-initialized KeyCodes as the default, so all three come from one token.
#define KEY_ENTRY(k)                                                                                         \
    { #k, &KeyCodes::k, KeyCodes{}.k }
const KeyCodeInfo kKeyCodes[] = {
    KEY_ENTRY(PLAYER1_BT1),   KEY_ENTRY(PLAYER1_BT2), KEY_ENTRY(PLAYER1_BT3),
    KEY_ENTRY(PLAYER2_BT1),   KEY_ENTRY(PLAYER2_BT2), KEY_ENTRY(PLAYER2_BT3),
    KEY_ENTRY(ESCAPE),        KEY_ENTRY(DOWN),        KEY_ENTRY(UP),
    KEY_ENTRY(RIGHT),         KEY_ENTRY(LEFT),        KEY_ENTRY(PLAYER2_START),
    KEY_ENTRY(PLAYER1_START), KEY_ENTRY(CUSTOM_KEY1), KEY_ENTRY(CUSTOM_KEY2),
    KEY_ENTRY(CUSTOM_KEY3),   KEY_ENTRY(FILTER_KEY),  KEY_ENTRY(F11),
};
#undef KEY_ENTRY

// The wizard writes the first seventeen, which happen to be the table's order.
const char* const kWizardOrder[] = {
    "PLAYER1_BT1",   "PLAYER1_BT2", "PLAYER1_BT3", "PLAYER2_BT1", "PLAYER2_BT2", "PLAYER2_BT3",
    "ESCAPE",        "DOWN",        "UP",          "RIGHT",       "LEFT",        "PLAYER2_START",
    "PLAYER1_START", "CUSTOM_KEY1", "CUSTOM_KEY2", "CUSTOM_KEY3", "FILTER_KEY",
};

} // namespace

std::span<const KeyCodeInfo> KeyCodeTable() {
    return kKeyCodes;
}

// The match is exact, so callers must pass the key already upper-cased; the pointer refers into
// the static table.
const KeyCodeInfo* FindKeyCode(std::string_view upperKey) {
    for (const KeyCodeInfo& info : kKeyCodes) {
        if (upperKey == info.key)
            return &info;
    }
    return nullptr;
}

void ApplyKeysText(KeyCodes& codes, std::string_view text) {
    // Unknown keys are skipped. A key that repeats overwrites the earlier value, so the last line
    // wins.
    ForEachKeyValue(text, [&](const std::string& key, std::string_view value) {
        if (const KeyCodeInfo* info = FindKeyCode(key))
            codes.*info->code = ParseLeadingInt(value);
    });
}

bool ReadKeysFile(KeyCodes& codes, FileSystem& files, std::string_view path) {
    // A failed read returns false and leaves codes exactly as they were.
    std::optional<std::string> text = files.ReadFile(path, ReadLimit::kSettings);
    if (!text)
        return false;
    ApplyKeysText(codes, *text);
    return true;
}

std::span<const char* const> WizardKeyOrder() {
    return kWizardOrder;
}

std::string FormatWizardKeysFile(const KeyCodes& codes) {
    std::vector<KeyValue> lines;
    // F11 is not in the wizard order, so it is never written. Every wizard name is in kKeyCodes,
    // so FindKeyCode never returns null here.
    for (const char* key : kWizardOrder)
        lines.push_back({key, std::to_string(codes.*FindKeyCode(key)->code)});
    return FormatKeyValueLines(lines);
}

bool WriteWizardKeysFile(FileSystem& files, std::string_view path, const KeyCodes& codes) {
    return files.WriteFile(path, FormatWizardKeysFile(codes));
}

namespace {

// Bytes below 32 other than a tab mean the line is no text a person wrote (a binary file, or a line
// cut by a lone CR that the editor would not show). Such lines are kept, never offered for editing.
bool HasControlBytes(std::string_view line) {
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t')
            return true;
    }
    return false;
}

bool HasLeadingNumber(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    // Skips blanks and one sign, then needs a digit: " -12" gives true, while "+x" and "" give
    // false.
    return i < value.size() && value[i] >= '0' && value[i] <= '9';
}

} // namespace

std::vector<KeysFileLine> ParseKeysFileLines(std::string_view text) {
    std::vector<KeysFileLine> lines;
    ForEachLine(text, [&](std::string_view line) {
        KeysFileLine entry;
        const size_t equals = line.find('=');
        // Such lines keep their whole text in name and stay non-editable, so formatting writes
        // them back byte for byte. Editable names keep their case.
        if (equals == std::string_view::npos || IsCommentLine(line) || HasControlBytes(line)) {
            entry.name = std::string(line);
        } else {
            entry.name = std::string(line.substr(0, equals));
            entry.value = std::string(line.substr(equals + 1));
            entry.editable = true;
        }
        lines.push_back(std::move(entry));
    });
    return lines;
}

std::string FormatKeysFileLines(std::span<const KeysFileLine> lines) {
    std::string text;
    for (const KeysFileLine& line : lines) {
        text += line.name;
        if (line.editable) {
            text += '=';
            text += line.value;
        }
        text += "\r\n";
    }
    return text;
}

std::vector<KeysFileNote> CheckKeysFileLines(std::span<const KeysFileLine> lines) {
    std::vector<KeysFileNote> notes;
    std::vector<std::string> seen;
    for (size_t i = 0; i < lines.size(); ++i) {
        const KeysFileLine& line = lines[i];
        if (!line.editable) {
            notes.push_back({i, KeysLineNote::KeptAsWritten});
            continue;
        }
        // Upper-casing lets "player1_bt1" match the table and count as a repeat of "PLAYER1_BT1".
        // Unknown editable keys skip the number checks but are still tested for repeats.
        const std::string key = UpperCase1252(line.name);
        if (FindKeyCode(key)) {
            if (!HasLeadingNumber(line.value)) {
                notes.push_back({i, KeysLineNote::NotANumber});
            } else {
                const int32_t code = ParseLeadingInt(line.value);
                // Example: "300" parses but lies outside 0..255, so it is noted as OutOfRange.
                if (code < 0 || code > 255)
                    notes.push_back({i, KeysLineNote::OutOfRange});
            }
        }
        // A single line can collect two notes, such as OutOfRange and Repeated. The first
        // occurrence of a key is never marked.
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            notes.push_back({i, KeysLineNote::Repeated});
        else
            seen.push_back(key);
    }
    return notes;
}

ActionKeyTable BuildActionKeyTable(const KeyCodes& codes) {
    ActionKeyTable table{};
    table[kActionPlayer1Bt2] = codes.PLAYER1_BT2;
    table[kActionPlayer1Bt1] = codes.PLAYER1_BT1;
    table[kActionEscape] = codes.ESCAPE;
    table[kActionDown] = codes.DOWN;
    table[kActionUp] = codes.UP;
    table[kActionRight] = codes.RIGHT;
    table[kActionLeft] = codes.LEFT;
    // Backspace, Enter and both coin slots always take fixed codes, whatever the keys file says.
    // Unassigned slots stay 0.
    table[kActionBackspace] = kBackspaceCode;
    table[kActionEnter] = kEnterCode;
    table[kActionPlayer2Start] = codes.PLAYER2_START;
    table[kActionPlayer1Start] = codes.PLAYER1_START;
    table[kActionCoin1] = kCoin1Code;
    table[kActionCoin2] = kCoin2Code;
    table[kActionF11] = codes.F11;
    table[kActionPlayer1Bt3] = codes.PLAYER1_BT3;
    table[kActionPlayer2Bt2] = codes.PLAYER2_BT2;
    table[kActionPlayer2Bt1] = codes.PLAYER2_BT1;
    table[kActionPlayer2Bt3] = codes.PLAYER2_BT3;
    table[kActionCustomKey1] = codes.CUSTOM_KEY1;
    table[kActionCustomKey2] = codes.CUSTOM_KEY2;
    table[kActionCustomKey3] = codes.CUSTOM_KEY3;
    table[kActionFilterKey] = codes.FILTER_KEY;
    return table;
}

} // namespace quelix
