// The vb* constants every script can use.
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {

// Each call adds every entry again under a lower-cased key. The tables are static, so they are
// built once and shared by every call.
void RegisterConstants(BuiltinRegistry& registry) {
    static const struct {
        const char* name;
        const char* text;
    } texts[] = {{"vbCr", "\r"},        {"vbLf", "\n"},          {"vbCrLf", "\r\n"},
                 {"vbNewLine", "\r\n"}, {"vbTab", "\t"},         {"vbBack", "\b"},
                 {"vbFormFeed", "\f"},  {"vbVerticalTab", "\v"}, {"vbNullString", ""}};
    // These go in as strings; vbCrLf and vbNewLine are the same two bytes.
    for (const auto& t : texts)
        registry.AddConstant(t.name, Value::String(t.text));
    // Added on its own because a table entry is a C string, which would end at the NUL and read as
    // empty; std::string(1, '\0') keeps the one byte.
    registry.AddConstant("vbNullChar", Value::String(std::string(1, '\0')));

    // One number can appear under several names, such as 0 for vbFalse, vbBinaryCompare and
    // vbOKOnly. Every name is distinct, so no entry overwrites another.
    static const struct {
        const char* name;
        int32_t value;
    } numbers[] = {
        // Tristate and comparison
        {"vbUseDefault", -2},
        {"vbTrue", -1},
        {"vbFalse", 0},
        {"vbBinaryCompare", 0},
        {"vbTextCompare", 1},
        {"vbDatabaseCompare", 2},
        // Days and weeks
        {"vbUseSystemDayOfWeek", 0},
        {"vbSunday", 1},
        {"vbMonday", 2},
        {"vbTuesday", 3},
        {"vbWednesday", 4},
        {"vbThursday", 5},
        {"vbFriday", 6},
        {"vbSaturday", 7},
        {"vbUseSystem", 0},
        {"vbFirstJan1", 1},
        {"vbFirstFourDays", 2},
        {"vbFirstFullWeek", 3},
        // Date formats
        {"vbGeneralDate", 0},
        {"vbLongDate", 1},
        {"vbShortDate", 2},
        {"vbLongTime", 3},
        {"vbShortTime", 4},
        // MsgBox buttons, icons, defaults, modality
        {"vbOKOnly", 0},
        {"vbOKCancel", 1},
        {"vbAbortRetryIgnore", 2},
        {"vbYesNoCancel", 3},
        {"vbYesNo", 4},
        {"vbRetryCancel", 5},
        {"vbCritical", 16},
        {"vbQuestion", 32},
        {"vbExclamation", 48},
        {"vbInformation", 64},
        {"vbDefaultButton1", 0},
        {"vbDefaultButton2", 256},
        {"vbDefaultButton3", 512},
        {"vbDefaultButton4", 768},
        {"vbApplicationModal", 0},
        {"vbSystemModal", 4096},
        {"vbMsgBoxHelpButton", 16384},
        {"vbMsgBoxSetForeground", 65536},
        {"vbMsgBoxRight", 524288},
        {"vbMsgBoxRtlReading", 1048576},
        // MsgBox answers
        {"vbOK", 1},
        {"vbCancel", 2},
        {"vbAbort", 3},
        {"vbRetry", 4},
        {"vbIgnore", 5},
        {"vbYes", 6},
        {"vbNo", 7},
        // VarType codes
        {"vbEmpty", 0},
        {"vbNull", 1},
        {"vbInteger", 2},
        {"vbLong", 3},
        {"vbSingle", 4},
        {"vbDouble", 5},
        {"vbCurrency", 6},
        {"vbDate", 7},
        {"vbString", 8},
        {"vbObject", 9},
        {"vbError", 10},
        {"vbBoolean", 11},
        {"vbVariant", 12},
        {"vbDataObject", 13},
        {"vbDecimal", 14},
        {"vbByte", 17},
        {"vbArray", 8192},
    };
    // These go in through Value::Number, while the colors and vbObjectError below use Value::Long.
    for (const auto& n : numbers)
        registry.AddConstant(n.name, Value::Number(n.value));

    // The literal 0x80040000u exceeds the int32_t maximum, so the cast gives a negative Long. The
    // colors put red in the low byte and blue in the high byte, as vbRed 0x0000FF and vbBlue
    // 0xFF0000 show.
    static const struct {
        const char* name;
        int32_t value;
    } longs[] = {{"vbObjectError", static_cast<int32_t>(0x80040000u)},
                 {"vbBlack", 0x000000},
                 {"vbRed", 0x0000FF},
                 {"vbGreen", 0x00FF00},
                 {"vbYellow", 0x00FFFF},
                 {"vbBlue", 0xFF0000},
                 {"vbMagenta", 0xFF00FF},
                 {"vbCyan", 0xFFFF00},
                 {"vbWhite", 0xFFFFFF}};
    for (const auto& n : longs)
        registry.AddConstant(n.name, Value::Long(n.value));
}

} // namespace vbs::builtins
