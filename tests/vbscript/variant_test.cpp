// Variant semantics: operators across the types, promotion on overflow, comparison and
// concatenation rules, and numbers as text.
#include "tests/vbscript/support/script_fixture.h"
#include "vbscript/value.h"
#include "vbscript/internal/variant_operations.h"

#include <gtest/gtest.h>

namespace vbs::testing {
namespace {

struct ExprCase {
    const char* expression;
    const char* text;     // Print of the result
    const char* typeName; // TypeName of the result
};

TEST(VariantTest, OperatorResultsAndTypes) {
    const ExprCase cases[] = {
        {"1 + 2", "3", "Integer"},
        {"32767 + 1", "32768", "Long"},
        {"-32768 - 1", "-32769", "Long"},
        {"2147483647 + 1", "2147483648", "Double"},
        {"200 * 200", "40000", "Long"},
        {"CByte(200) + CByte(100)", "300", "Integer"},
        {"CByte(2) + CByte(3)", "5", "Byte"},
        {"True + True", "-2", "Integer"},
        {"Empty + Empty", "0", "Integer"},
        {"Empty + CLng(5)", "5", "Long"},
        {"1 + 1.5", "2.5", "Double"},
        {"\"1\" + \"2\"", "12", "String"},
        {"\"1\" + 2", "3", "Double"},
        {"\"a\" & 1 & True", "a1True", "String"},
        {"Null & \"x\"", "x", "String"},
        {"Null + 1", "Null", "Null"},
        {"Null & Null", "Null", "Null"},
        {"7 / 2", "3.5", "Double"},
        {"7 \\ 2", "3", "Integer"},
        {"-7 \\ 2", "-3", "Integer"},
        {"7.5 \\ 2", "4", "Long"},
        {"7 Mod 3", "1", "Integer"},
        {"-7 Mod 3", "-1", "Integer"},
        {"2 ^ 10", "1024", "Double"},
        {"-2 ^ 2", "4", "Double"},
        {"2 ^ -1", "0.5", "Double"},
        {"- -3", "3", "Integer"},
        {"-(-32768)", "32768", "Long"},
        {"1 + 2 * 3 - 4 / 2", "5", "Double"},
        {"2 * 3 Mod 4", "2", "Integer"},
        {"10 \\ 3 * 2", "1", "Integer"},
        {"\"a\" & 1 + 2", "a3", "String"},
        {"Not 0", "-1", "Integer"},
        {"Not True", "False", "Boolean"},
        {"Not 1 = 2", "True", "Boolean"},
        {"5 And 3", "1", "Integer"},
        {"5 Or 2", "7", "Integer"},
        {"5 Xor 1", "4", "Integer"},
        {"True And False", "False", "Boolean"},
        {"True Or Null", "True", "Boolean"},
        {"False And Null", "False", "Boolean"},
        {"True And Null", "Null", "Null"},
        {"True Eqv True", "True", "Boolean"},
        {"False Imp False", "True", "Boolean"},
        {"1 < 2 And 2 < 3", "True", "Boolean"},
        {"#1/1/2000# + 1", "1/2/2000", "Date"},
        {"#1/2/2000# - #1/1/2000#", "1", "Double"},
        {"CCur(1.5) + 1", "2.5", "Currency"},
    };
    for (const ExprCase& c : cases) {
        SCOPED_TRACE(c.expression);
        ScriptRun run = RunScript(std::string("v = ") + c.expression + "\nPrint v\nPrint TypeName(v)");
        ASSERT_FALSE(run.error.has_value()) << run.error->description;
        EXPECT_EQ(run.output, std::string(c.text) + "|" + c.typeName);
    }
}

TEST(VariantTest, ArithmeticErrors) {
    const std::pair<const char*, int> cases[] = {
        {"x = 1 / 0", 11},
        {"x = 0 / 0", 6},
        {"x = 5 \\ 0", 11},
        {"x = 5 Mod 0", 11},
        {"x = \"abc\" + 1", 13},
        {"x = \"abc\" * 2", 13},
        {"x = 1E+300 * 1E+300", 6},
        {"x = CInt(40000)", 6},
        {"x = CLng(\"x\")", 13},
        {"x = CInt(Null)", 94},
        {"x = Array(1) + 1", 13},
        {"x = 2147483647.6 \\ 1", 6},
        {"s = \"x\"\nDo\ns = s & s\nLoop", 14},
        {"s = \"x\"\nDo\ns = s + s\nLoop", 14},
        {"ReDim a(100000000)", 7},
    };
    for (auto [code, number] : cases) {
        SCOPED_TRACE(code);
        ScriptRun run = RunScript(code);
        ASSERT_TRUE(run.error.has_value());
        EXPECT_EQ(run.error->number, number);
    }
}

TEST(VariantTest, ComparisonRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 = 1.0", "True"},
        {"\"abc\" < \"abd\"", "True"},
        {"\"a\" < \"B\"", "False"}, // binary comparison: upper case sorts first
        {"\"10\" = 10", "True"},    // a literal number converts the string
        {"Empty = 0", "True"},
        {"Empty = \"\"", "True"},
        {"Null = Null", "Null"},
        {"True = -1", "True"},
        {"#1/1/2000# < #1/2/2000#", "True"},
    };
    for (auto [expression, expected] : cases) {
        SCOPED_TRACE(expression);
        ScriptRun run = RunScript(std::string("Print ") + expression);
        ASSERT_FALSE(run.error.has_value()) << run.error->description;
        EXPECT_EQ(run.output, expected);
    }
    // Two variables: a number is less than any string.
    ScriptRun run = RunScript("a = \"10\" : b = 10\nPrint a = b, a > b, b < a");
    ASSERT_FALSE(run.error.has_value());
    EXPECT_EQ(run.output, "False True True");
    // A variable holding a string against a numeric literal converts the string.
    run = RunScript("a = \"10\"\nPrint a = 10, a > 9");
    ASSERT_FALSE(run.error.has_value());
    EXPECT_EQ(run.output, "True True");
}

TEST(VariantTest, NumbersAsText) {
    const std::pair<double, const char*> doubles[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.25e100, "-1.25E+100"},
        {3.14159265358979, "3.14159265358979"},
        {100, "100"},
    };
    for (auto [d, text] : doubles)
        EXPECT_EQ(FormatDouble(d), text) << d;
    EXPECT_EQ(FormatSingle(1.1f), "1.1");
    EXPECT_EQ(FormatSingle(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FormatCurrency(15000), "1.5");
    EXPECT_EQ(FormatCurrency(-10001), "-1.0001");
    EXPECT_EQ(FormatDate(36526.0), "1/1/2000");
    EXPECT_EQ(FormatDate(36526.5), "1/1/2000 12:00:00 PM");
    EXPECT_EQ(FormatDate(0.25), "6:00:00 AM");
    // Day 0 shows the time alone, midnight included, as FormatDateTime(d, 0) shows it.
    EXPECT_EQ(FormatDate(0.0), "12:00:00 AM");
    // 1899-12-29 23:59:59.99 rounds forward into day 0 (the calendar's one rounding), not back a day.
    EXPECT_EQ(FormatDate(-1.9999999999), "12:00:00 AM");
    EXPECT_EQ(FormatDate(-1.25), "12/29/1899 6:00:00 AM");
    EXPECT_EQ(Value::Boolean(true).ToString(), "True");
}

TEST(VariantTest, ConversionsRoundHalfToEven) {
    EXPECT_EQ(Value::Double(2.5).ToInteger(), 2);
    EXPECT_EQ(Value::Double(3.5).ToInteger(), 4);
    EXPECT_EQ(Value::Double(-2.5).ToLong(), -2);
    EXPECT_EQ(Value::String(" 12 ").ToLong(), 12);
    EXPECT_EQ(Value::String("&H10").ToLong(), 16);
    EXPECT_EQ(Value::String("1e3").ToDouble(), 1000.0);
    EXPECT_TRUE(Value::String("true").ToBool());
    EXPECT_THROW(Value::String("x").ToDouble(), ScriptError);
    EXPECT_THROW(Value::Double(32767.5).ToInteger(), ScriptError);
    EXPECT_EQ(Value::Double(1.5).ToCurrencyRaw(), 15000);
    double d;
    ASSERT_TRUE(ParseDate("2003-01-02 13:04:05", d));
    EXPECT_EQ(FormatDate(d), "1/2/2003 1:04:05 PM");
    EXPECT_FALSE(ParseDate("2/30/2003", d));
    EXPECT_FALSE(ParseDate("2/29/2003", d));
    EXPECT_FALSE(ParseDate("2/29/1900", d));
    ASSERT_TRUE(ParseDate("2/29/2000", d));
    EXPECT_EQ(FormatDate(d), "2/29/2000");
    ASSERT_TRUE(ParseDate("4/30/2004", d));
    EXPECT_FALSE(ParseDate("4/31/2004", d));
}

TEST(VariantTest, LongConcatenationInPlaceKeepsSharedCopies) {
    ScriptRun run = RunScript("s = \"ab\"\nt = s\nFor i = 1 To 1000\ns = s & \"x\"\nNext\nPrint Len(s), t");
    ASSERT_FALSE(run.error.has_value());
    EXPECT_EQ(run.output, "1002 ab");
}

} // namespace
} // namespace vbs::testing
