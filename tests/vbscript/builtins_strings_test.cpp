// String built-ins run from scripts: results, optional arguments, compare modes, Null and errors.
#include "tests/vbscript/builtins_harness.h"

namespace vbs::testing {
namespace {

// Len(123) counts the text "123". Null passed as the string gives Null back, but Null as a count,
// as in Left("x", Null), ends with 94. Mid past the end gives empty text, Mid("hello", 5, 9) is
// cut to "o", and a start below 1 or a negative length ends with 5.
TEST(BuiltinsStrings, LengthAndPieces) {
    ExpectScripts({
        {"P Len(\"hello\") : P Len(123) : P Len(Empty) : P IsNull(Len(Null))", "5|3|0|True"},
        {"P Left(\"hello\", 2) : P Left(\"hi\", 10) : P Right(\"hello\", 3) : P Right(\"hi\", 0) & \"]\"",
         "he|hi|llo|]"},
        {"P IsNull(Left(Null, 1)) : P IsNull(Right(Null, 1)) : P IsNull(Mid(Null, 1))", "True|True|True"},
        {"P Left(\"x\", -1)", "!5"},
        {"P Left(\"x\", Null)", "!94"},
        {"P Mid(\"hello\", 2, 3) : P Mid(\"hello\", 2) : P Mid(\"hello\", 10) & \"]\" : P Mid(\"hello\", 5, "
         "9)",
         "ell|ello|]|o"},
        {"P Mid(\"hello\", 0)", "!5"},
        {"P Mid(\"hello\", 1, -1)", "!5"},
    });
}

// InStr(4, "hello", "l") finds the second l at 4; an empty search text returns the start, and a
// start past the end gives 0. InStrRev("a,b,c", ",", 3) looks only at the first 3 characters and
// finds 2, and -1 means the whole text. InStrRev("abc", "c", 2) gives 0 because c lies past
// position 2. Binary StrComp puts "a" after "B" (code 97 above 66); text compare puts it before.
TEST(BuiltinsStrings, SearchingWithStartAndCompareMode) {
    ExpectScripts({
        {"P InStr(\"hello\", \"l\") : P InStr(4, \"hello\", \"l\") : P InStr(\"HELLO\", \"l\") : "
         "P InStr(1, \"HELLO\", \"l\", vbTextCompare)",
         "3|4|0|3"},
        {"P InStr(\"abc\", \"\") : P InStr(2, \"abc\", \"\") : P InStr(\"\", \"a\") : P InStr(9, \"abc\", "
         "\"c\")",
         "1|2|0|0"},
        {"P IsNull(InStr(Null, \"a\")) : P IsNull(InStr(\"a\", Null))", "True|True"},
        {"P InStr(0, \"a\", \"a\")", "!5"},
        {"P InStr(1, \"a\", \"a\", 3)", "!5"},
        {"P InStrRev(\"a,b,c\", \",\") : P InStrRev(\"a,b,c\", \",\", 3) : P InStrRev(\"abc\", \"\") : "
         "P InStrRev(\"aXbx\", \"x\", -1, 1) : P InStrRev(\"abc\", \"c\", 2)",
         "4|2|3|4|0"},
        {"P InStrRev(\"abc\", \"a\", 0)", "!5"},
        {"P StrComp(\"a\", \"B\") : P StrComp(\"a\", \"B\", 1) : P StrComp(\"a\", \"a\") : "
         "P IsNull(StrComp(\"a\", Null))",
         "1|-1|0|True"},
    });
}

// Replace("abcabc", "a", "x", 3) drops the first two characters and replaces in "cabc", giving
// "cxbc", while a start past the end gives empty text. Inserted text is not searched again, so
// replacing a with aa in "aaa" gives six a's. Unlike Left, Replace ends with 94 on Null.
TEST(BuiltinsStrings, ReplaceSplitJoinFilter) {
    // Split with a count leaves the rest in its last piece ("b c"). An empty delimiter returns the
    // whole text as one item, and Split of empty text has UBound -1.
    ExpectScripts({
        {"P Replace(\"aXbXc\", \"X\", \"-\") : P Replace(\"aXbxc\", \"x\", \"-\", 1, -1, vbTextCompare)",
         "a-b-c|a-b-c"},
        // The result starts at `start`; count limits the replacements.
        {"P Replace(\"abcabc\", \"a\", \"x\", 3) : P Replace(\"aaa\", \"a\", \"b\", 1, 2) : "
         "P Replace(\"abc\", \"\", \"x\") : P Replace(\"abc\", \"b\", \"\") : P Replace(\"abc\", \"a\", "
         "\"x\", 9) & \"]\"",
         "cxbc|bba|abc|ac|]"},
        {"P Replace(\"aaa\", \"a\", \"aa\")", "aaaaaa"},
        {"P Replace(Null, \"a\", \"b\")", "!94"},
        {"a = Split(\"a,b,,c\", \",\") : P UBound(a) : P a(0) & a(3) : P a(2) = \"\"", "3|ac|True"},
        {"a = Split(\"\") : P UBound(a) : a = Split(\"one two\") : P a(1)", "-1|two"},
        {"a = Split(\"a b c\", \" \", 2) : P UBound(a) : P a(1)", "1|b c"},
        {"a = Split(\"aXbxc\", \"x\", -1, 1) : P UBound(a) : a = Split(\"abc\", \"\") : P a(0)", "2|abc"},
        {"P Join(Array(\"a\", \"b\", \"c\"), \"-\") : P Join(Array(1, 2)) : P Join(Array()) & \"]\"",
         "a-b-c|1 2|]"},
        {"P Join(\"abc\")", "!13"},
        {"f = Filter(Array(\"apple\", \"banana\", \"cherry\"), \"an\") : P Join(f, \",\") : "
         "P Join(Filter(Array(\"apple\", \"banana\", \"cherry\"), \"AN\", False, vbTextCompare), \",\")",
         "banana|apple,cherry"},
    });
}

// String uses the first character of a text, or a character code; 321 gives A just as 65 does,
// since 321 - 256 = 65. Chr(128) is the character whose AscW is 8364, so ChrW(8364) = Chr(128).
TEST(BuiltinsStrings, CaseSpacesAndCharacters) {
    ExpectScripts({
        {"P \"[\" & Trim(\"  a b  \") & \"][\" & LTrim(\"  a  \") & \"][\" & RTrim(\"  a  \") & \"]\"",
         "[a b][a  ][  a]"},
        {"P \"[\" & Trim(vbTab & \"a\") & \"]\" = \"[\" & vbTab & \"a]\"", "True"}, // only spaces are trimmed
        {"P UCase(\"abc1\") : P LCase(\"ABC\") : P IsNull(UCase(Null))", "ABC1|abc|True"},
        {"P \"[\" & Space(3) & \"]\" : P String(3, \"ab\") : P String(2, 65) : P String(2, 321)",
         "[   ]|aaa|AA|AA"},
        {"P Space(-1)", "!5"},
        {"P String(2, \"\")", "!5"},
        {"P StrReverse(\"abc\") : P StrReverse(\"\") & \"]\"", "cba|]"},
        {"P Asc(\"A\") : P Asc(\"abc\") : P AscW(\"A\") : P AscW(Chr(128)) : P Asc(Chr(200))",
         "65|97|65|8364|200"},
        {"P Asc(\"\")", "!5"},
        {"P Asc(Null)", "!94"},
        {"P Chr(65) : P ChrW(8364) = Chr(128) : P ChrW(66)", "A|True|B"},
        {"P Chr(256)", "!5"},
        {"P Chr(-1)", "!5"},
    });
}

// Hex(-1) fits a 16-bit value and prints FFFF, while -32769 does not and prints the 32-bit
// FFFF7FFF. Halves round to even: 3.5 to 4 and 2.5 to 2. "16" is read as the number 16, giving 10,
// and 2147483648 is over the 32-bit range and ends with 6.
TEST(BuiltinsStrings, HexAndOct) {
    ExpectScripts({
        {"P Hex(255) : P Hex(0) : P Hex(-1) : P Hex(-32769) : P Hex(65536)", "FF|0|FFFF|FFFF7FFF|10000"},
        {"P Hex(3.5) : P Hex(2.5) : P Hex(\"16\") : P Hex(Empty) : P IsNull(Hex(Null))", "4|2|10|0|True"},
        {"P Oct(8) : P Oct(-1) : P Oct(&H7FFFFFFF)", "10|177777|17777777777"},
        {"P Hex(2147483648)", "!6"},
        {"P Hex(\"x\")", "!13"},
    });
}

// In FormatNumber, a third argument of 0 drops the leading zero (-.5), a fourth of -1 puts
// negatives in parentheses, and a fifth of 0 leaves out digit grouping; 256 digits ends with 5.
// Format 7 is outside the named formats 0 to 4 and ends with 5.
TEST(BuiltinsStrings, NumberAndDateFormats) {
    ExpectScripts({
        {"P FormatNumber(1234.5) : P FormatNumber(1234567.891, 1) : P FormatNumber(0.5, 0)",
         "1,234.50|1,234,567.9|1"},
        {"P FormatNumber(-0.5, 1, 0) : P FormatNumber(-1, 0, , -1) : P FormatNumber(1234.56, 0, , , 0)",
         "-.5|(1)|1235"},
        {"P FormatNumber(\"12.345\", 2) : P FormatNumber(Null)", "12.35!13"}, // Format* take no Null
        {"P FormatNumber(1, 256)", "!5"},
        {"P FormatNumber(\"abc\")", "!13"},
        {"P FormatPercent(0.256) : P FormatPercent(0.5, 0) : P FormatPercent(-0.1, 0, , -1)",
         "25.60%|50%|(10%)"},
        {"P FormatCurrency(1234.5) : P FormatCurrency(-3)", "$1,234.50|($3.00)"},
        {"d = DateSerial(2026, 12, 13) + TimeSerial(10, 15, 0) : P FormatDateTime(d, vbLongDate) : "
         "P FormatDateTime(d, vbShortDate) : P FormatDateTime(d, vbLongTime) : P FormatDateTime(d, "
         "vbShortTime) : "
         "P FormatDateTime(d) : P FormatDateTime(d, 0)",
         "Sunday, December 13, 2026|12/13/2026|10:15:00 AM|10:15|12/13/2026 10:15:00 AM|12/13/2026 10:15:00 "
         "AM"},
        {"P FormatDateTime(Now, 7)", "!5"},
    });
}

} // namespace
} // namespace vbs::testing

namespace vbs::testing {
namespace {

// RGB puts red in the low byte: RGB(0, 128, 255) = 128 * 256 + 255 * 65536 = 16744448. A part
// above 255 is held at 255, and a negative part ends with 5. Unescape leaves %zz and a lone % as
// written. SetLocale returns the current value, and GetLocale is unchanged after it.
TEST(BuiltinsMisc, ColoursEscapesLocaleAndEngine) {
    ExpectScripts({
        {"P RGB(255, 0, 0) : P RGB(0, 128, 255) : P RGB(300, 0, 0) : P TypeName(RGB(1, 2, 3))",
         "255|16744448|255|Long"},
        {"P RGB(-1, 0, 0)", "!5"},
        {"P Escape(\"a b&c/d\") : P Unescape(\"a%20b%26c%u0041%zz%\") : P Unescape(Escape(\"x\" & Chr(200) & "
         "\"!\")) = "
         "\"x\" & Chr(200) & \"!\"",
         "a%20b%26c/d|a b&cA%zz%|True"},
        {"P GetLocale : P SetLocale(1036) : P GetLocale", "1033|1033|1033"},
        {"P ScriptEngine & \" \" & ScriptEngineMajorVersion & \".\" & ScriptEngineMinorVersion",
         "VBScript 5.8"},
        {"P IsEmpty(Empty) & IsEmpty(\"\") & IsNull(Null) & IsNull(Empty) : Dim v : P IsEmpty(v)",
         "TrueFalseTrueFalse|True"},
    });
}

} // namespace
} // namespace vbs::testing
