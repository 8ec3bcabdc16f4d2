// Conversion, rounding, type-test and math built-ins run from scripts.
#include "tests/vbscript/builtins_harness.h"

namespace vbs::testing {
namespace {

TEST(BuiltinsConversions, ConvertersRoundToEvenAndPickTheirType) {
    ExpectScripts({
        {"P CInt(2.5) : P CInt(3.5) : P CInt(-2.5) : P CLng(1.5) : P CInt(\"12\") : P CByte(255.4)",
         "2|4|-2|2|12|255"},
        {"P TypeName(CInt(1)) & TypeName(CLng(1)) & TypeName(CSng(1)) & TypeName(CDbl(1))",
         "IntegerLongSingleDouble"},
        {"P TypeName(CCur(1)) & TypeName(CDate(1)) & TypeName(CByte(1)) & TypeName(CBool(1)) & "
         "TypeName(CStr(1))",
         "CurrencyDateByteBooleanString"},
        {"P CBool(0) : P CBool(-3) : P CBool(\"True\") : P CDbl(\"1.5\") : P CStr(1.5) : P CCur(1.23456)",
         "False|True|True|1.5|1.5|1.2346"},
        {"P Year(CDate(\"12/13/2026\")) : P CDate(\"12/13/2026 10:15:00 AM\") = DateSerial(2026,12,13) + "
         "TimeSerial(10,15,0)",
         "2026|True"},
        {"P CInt(40000)", "!6"},
        {"P CByte(256)", "!6"},
        {"P CInt(\"abc\")", "!13"},
        {"P CStr(Null)", "!94"},
        {"P CLng(Null)", "!94"},
        {"P CDate(\"not a date\")", "!13"},
    });
}

// IsDate answers whether CDate converts the value: any text CDate reads (a day number too), and no
// number, whatever its value.
TEST(BuiltinsConversions, IsDateAnswersWhetherCDateConverts) {
    struct Case {
        const char* value;
        bool isDate;
    };
    const Case cases[] = {
        {"\"1\"", true},          {"\"1.5\"", true},         {"\"-1\"", true},        {"\" 2 \"", true},
        {"\"2958465\"", true},    {"\"12/13/2026\"", true},  {"\"10 AM\"", true},     {"\"2958466\"", false},
        {"\"1e10\"", false},      {"\"\"", false},           {"\"abc\"", false},      {"\"True\"", false},
        {"\"2/30/2026\"", false}, {"1", false},              {"1.5", false},          {"True", false},
        {"Empty", false},         {"CDate(1)", true},
    };
    for (const Case& c : cases) {
        const std::string value = c.value;
        EXPECT_EQ(RunScript("P IsDate(" + value + ")"), c.isDate ? "True" : "False") << value;
        if (value[0] == '"') {
            EXPECT_EQ(RunScript("On Error Resume Next : d = CDate(" + value + ") : P Err.Number = 0"),
                      c.isDate ? "True" : "False")
                << "CDate disagrees for " << value;
        }
    }
}

TEST(BuiltinsConversions, IntFixRoundAbsSgn) {
    ExpectScripts({
        {"P Int(-2.5) : P Fix(-2.5) : P Int(2.7) : P Fix(2.7) : P Int(\"3.7\") : P TypeName(Int(2.7))",
         "-3|-2|2|2|3|Double"},
        {"P TypeName(Int(5)) : P TypeName(Fix(CSng(1.5))) : P IsNull(Int(Null)) : P Int(Empty) : P Int(True)",
         "Integer|Single|True|0|-1"},
        {"P Round(2.5) : P Round(3.5) : P Round(-1.5) : P Round(2.675, 2) : P Round(1.23456, 3) : P "
         "Round(0.5)",
         "2|4|-2|2.68|1.235|0"},
        {"P TypeName(Round(2)) : P TypeName(Round(2.4)) : P Round(CCur(2.345), 2) : P IsNull(Round(Null))",
         "Integer|Double|2.34|True"},
        {"P Round(1, -1)", "!5"},
        {"P Round(\"x\")", "!13"},
        {"P Abs(-5) : P Abs(-2.5) : P TypeName(Abs(-32768)) : P Abs(-32768) : P IsNull(Abs(Null)) : P "
         "Abs(Empty)",
         "5|2.5|Long|32768|True|0"},
        {"P Sgn(-3) : P Sgn(0) : P Sgn(2.5) : P TypeName(Sgn(2.5))", "-1|0|1|Integer"},
    });
}

TEST(BuiltinsConversions, TypeTests) {
    ExpectScripts({
        {"P IsNumeric(\"12.5\") : P IsNumeric(\" -3 \") : P IsNumeric(\"abc\") : P IsNumeric(\"\") : "
         "P IsNumeric(\"&HFF\")",
         "True|True|False|False|True"},
        {"P IsNumeric(Empty) : P IsNumeric(Null) : P IsNumeric(True) : P IsNumeric(Array(1)) : "
         "P IsNumeric(Nothing) : P IsNumeric(5)",
         "True|False|True|False|False|True"},
        {"P IsDate(\"12/13/2026\") : P IsDate(\"hello\") : P IsDate(#1/1/2000#) : P IsDate(5) : P "
         "IsDate(Null)",
         "True|False|True|False|False"},
    });
}

TEST(BuiltinsMath, FunctionsAndTheirDomains) {
    ExpectScripts({
        {"P Sqr(16) : P Log(Exp(1)) : P Atn(1) * 4 : P Sin(0) : P Cos(0) : P Tan(0) : P Exp(0)",
         "4|1|3.14159265358979|0|1|0|1"},
        {"P TypeName(Sqr(4)) : P IsNull(Sqr(Null))", "Double|True"},
        {"P Sqr(-1)", "!5"},
        {"P Log(0)", "!5"},
        {"P Exp(1000)", "!6"},
        {"P Sin(\"a\")", "!13"},
    });
}

TEST(BuiltinsMath, RndRepeatsForTheSameSeed) {
    ExpectScripts({
        {"x = Rnd : P TypeName(x) : P x >= 0 And x < 1 : P Rnd(0) = x", "Single|True|True"},
        {"Rnd -1 : Randomize 5 : a = Rnd : b = Rnd : Rnd -1 : Randomize 5 : P a = Rnd : P b = Rnd",
         "True|True"},
        {"a = Rnd(-2) : b = Rnd(-2) : P a = b", "True"},
        {"Randomize : x = Rnd : P x >= 0 And x < 1", "True"},
        // The classic sequence of an unseeded generator.
        {"P Rnd : P Rnd : P Rnd", "0.7055475|0.533424|0.5795186"},
    });
}

} // namespace
} // namespace vbs::testing
