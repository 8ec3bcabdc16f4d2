// The language, statement by statement: tables of small programs with what they print, or the error
// number and line they stop with.
#include "tests/vbscript/support/script_fixture.h"

#include <gtest/gtest.h>

namespace vbs::testing {
namespace {

void CheckCases(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun run = RunScript(c.code);
        if (c.errorNumber == 0) {
            EXPECT_FALSE(run.error.has_value()) << (run.error ? run.error->description : "") << " at line "
                                                << (run.error ? run.error->line : 0);
        } else {
            ASSERT_TRUE(run.error.has_value());
            EXPECT_EQ(run.error->number, c.errorNumber) << run.error->description;
            if (c.errorLine >= 0) {
                EXPECT_EQ(run.error->line, c.errorLine);
            }
        }
        EXPECT_EQ(run.output, c.expected);
    }
}

TEST(LanguageTest, VariablesConstantsAndArrays) {
    CheckCases({
        {"dim and assign", "Dim a, b\na = 1 : b = \"x\"\nPrint a, b", "1 x"},
        {"implicit variable", "q = 5\nPrint q + 1", "6"},
        {"undeclared under Option Explicit", "Option Explicit\nDim a\na = 1\nb = 2", "", 500, 3},
        {"const", "Const Pi = 3.5, Name = \"n\"\nPrint Pi & Name", "3.5n"},
        {"const cannot be assigned", "Const K = 1\nK = 2", "", 501, 1},
        {"fixed array", "Dim a(2)\na(0) = 1 : a(2) = 3\nPrint UBound(a), a(0) + a(2)", "2 4"},
        {"index out of range", "Dim a(2)\na(3) = 1", "", 9, 1},
        {"multi-dimensional", "Dim m(1, 2)\nm(1, 2) = 7\nPrint UBound(m, 1), UBound(m, 2), m(1, 2)", "1 2 7"},
        {"redim preserve", "Dim a()\nReDim a(1)\na(1) = 5\nReDim Preserve a(3)\nPrint UBound(a), a(1)",
         "3 5"},
        {"redim drops contents", "ReDim a(1)\na(0) = 5\nReDim a(2)\nPrint IsEmpty(a(0))", "True"},
        {"redim of fixed array", "Dim a(2)\nReDim a(3)", "", 10, 1},
        {"ubound of erased dynamic array", "Dim a()\nPrint UBound(a)", "", 9, 1},
        {"erase fixed keeps size", "Dim a(1)\na(0) = 3\nErase a\nPrint UBound(a), IsEmpty(a(0))", "1 True"},
        {"arrays are copied on assignment", "a = Array(1, 2)\nb = a\nb(0) = 9\nPrint a(0), b(0)", "1 9"},
        {"array function", "a = Array(\"x\", 2, True)\nPrint LBound(a), UBound(a), a(2), TypeName(a)",
         "0 2 True Variant()"},
        {"nested arrays", "a = Array(Array(1, 2), 3)\nPrint a(0)(1)", "2"},
        {"empty array function", "a = Array()\nPrint UBound(a)", "-1"},
        {"hex and octal literals", "Print &HFF, &H8000, &O17, &HFFFF&, &H10000", "255 -32768 15 65535 65536"},
        {"date literal", "d = #1/2/2003#\nPrint Year(d), Month(d), Day(d)", "2003 1 2"},
        {"concatenation without spaces", "x = \"a\"&1&2\nPrint x", "a12"},
        {"redim declares under Option Explicit", "Option Explicit\nReDim a(2)\nPrint UBound(a)", "2"},
        {"line continuation", "x = 1 + _\n  2\nPrint x", "3"},
        {"comments", "' c\nx = 1 ' c\nRem c\nx = x + 1 : Rem c\nPrint x", "2"},
        {"case-insensitive names", "DIM Foo\nfoo = 3\nPRINT FOO", "3"},
    });
}

TEST(LanguageTest, ControlFlow) {
    CheckCases({
        {"block if",
         "x = 5\nIf x > 3 Then\nPrint \"big\"\nElseIf x > 1 Then\nPrint \"mid\"\nElse\nPrint \"small\"\nEnd "
         "If",
         "big"},
        {"elseif", "x = 2\nIf x > 3 Then\nPrint 1\nElseIf x > 1 Then\nPrint 2\nElse\nPrint 3\nEnd If", "2"},
        {"single-line if", "x = 1\nIf x = 1 Then Print \"a\" : Print \"b\" Else Print \"c\"\nPrint \"d\"",
         "a|b|d"},
        {"single-line else", "If False Then Print 1 Else Print 2 : Print 3", "2|3"},
        {"null condition is false", "If Null Then Print 1 Else Print 2", "2"},
        {"select case",
         "For Each v In Array(1, 5, \"x\")\nSelect Case v\nCase 1, 2\nPrint \"low\"\nCase \"x\"\n"
         "Print \"ex\"\nCase Else\nPrint \"other\"\nEnd Select\nNext",
         "low|other|ex"},
        {"for step", "For i = 10 To 1 Step -3\nPrint i\nNext", "10|7|4|1"},
        {"for fractional step", "For x = 0 To 1 Step 0.5\nPrint x\nNext", "0|0.5|1"},
        {"for not entered", "For i = 3 To 1\nPrint i\nNext\nPrint i", "3"},
        {"for counter after loop", "For i = 1 To 3\nNext\nPrint i", "4"},
        {"exit for", "For i = 1 To 10\nIf i = 3 Then Exit For\nNext\nPrint i", "3"},
        {"for each over array", "For Each x In Array(\"a\", \"b\")\nPrint x\nNext", "a|b"},
        {"for each over non-collection", "For Each x In 5\nNext", "", 451, 0},
        {"do while", "i = 0\nDo While i < 3\ni = i + 1\nLoop\nPrint i", "3"},
        {"do until at end", "i = 0\nDo\ni = i + 1\nLoop Until i >= 5\nPrint i", "5"},
        {"do loop while runs once", "i = 10\nDo\ni = i + 1\nLoop While i < 5\nPrint i", "11"},
        {"exit do", "Do\ni = i + 1\nIf i = 4 Then Exit Do\nLoop\nPrint i", "4"},
        {"while wend", "i = 0\nWhile i < 2\ni = i + 1\nWend\nPrint i", "2"},
        {"nested exit do in for", "Do\nFor i = 1 To 5\nIf i = 2 Then Exit Do\nNext\nLoop\nPrint i", "2"},
    });
}

TEST(LanguageTest, ProceduresAndArguments) {
    CheckCases({
        {"sub call forms", "Sub S(a, b)\nPrint a & b\nEnd Sub\nS 1, 2\nCall S(3, 4)\nS (5), 6", "12|34|56"},
        {"function result", "Function F(x)\nF = x * 2\nEnd Function\nPrint F(4)", "8"},
        {"function without result is empty", "Function F()\nEnd Function\nPrint IsEmpty(F())", "True"},
        {"byref default", "Sub Inc(n)\nn = n + 1\nEnd Sub\nx = 1\nInc x\nPrint x", "2"},
        {"byval", "Sub Inc(ByVal n)\nn = n + 1\nEnd Sub\nx = 1\nInc x\nPrint x", "1"},
        {"parentheses pass by value", "Sub Inc(n)\nn = n + 1\nEnd Sub\nx = 1\nInc (x)\nCall Inc(x)\nPrint x",
         "2"},
        {"byref array element", "Sub Inc(n)\nn = n + 1\nEnd Sub\nDim a(1)\na(1) = 5\nInc a(1)\nPrint a(1)",
         "6"},
        {"redim of locked array", "Sub F(n)\nReDim a(5)\nEnd Sub\nReDim a(1)\nF a(0)", "", 10, 1},
        {"exit sub", "Sub S()\nPrint 1\nExit Sub\nPrint 2\nEnd Sub\nS", "1"},
        {"exit function keeps result", "Function F()\nF = 3\nExit Function\nF = 4\nEnd Function\nPrint F()",
         "3"},
        {"recursion",
         "Function Fact(n)\nIf n <= 1 Then\nFact = 1\nElse\nFact = n * Fact(n - 1)\nEnd If\n"
         "End Function\nPrint Fact(10)",
         "3628800"},
        {"local shadows global", "x = 1\nSub S()\nDim x\nx = 2\nEnd Sub\nS\nPrint x", "1"},
        {"implicit local in procedure", "Sub S()\ny = 2\nEnd Sub\nS\nPrint IsEmpty(y)", "True"},
        {"procedure sees global", "g = 1\nSub S()\ng = g + 1\nEnd Sub\nS\nPrint g", "2"},
        {"procedure defined later", "S\nSub S()\nPrint \"s\"\nEnd Sub", "s"},
        {"wrong argument count", "Sub S(a)\nEnd Sub\nS 1, 2", "", 450, 2},
        {"undefined sub", "Nope 1", "", 13, 0},
        {"getref", "Function Twice(x)\nTwice = x * 2\nEnd Function\nSet f = GetRef(\"Twice\")\nPrint f(21)",
         "42"},
        {"compound statements read the variable first",
         "Function F()\ns = \"zz\" : F = 1\nEnd Function\nFunction G()\nn = 100 : G = 1\nEnd Function\n"
         "s = \"a\" : n = 1\ns = s & F()\nn = n + G()\nPrint s, n",
         "a1 2"},
        {"missing argument is error value", "Sub S(a, b, c)\nPrint TypeName(b)\nEnd Sub\nS 1, , 3", "Error"},
    });
}

TEST(LanguageTest, Classes) {
    CheckCases({
        {"fields, methods and properties",
         "Class C\nPublic Name\nPrivate mAge\nPublic Property Get Age\nAge = mAge\nEnd Property\n"
         "Public Property Let Age(v)\nmAge = v + 1\nEnd Property\nFunction Hello()\nHello = \"hi \" & Name\n"
         "End Function\nEnd Class\nSet o = New C\no.Name = \"bob\"\no.Age = 4\nPrint o.Hello(), o.Age, "
         "TypeName(o)",
         "hi bob 5 C"},
        {"initialize and terminate",
         "Class C\nSub Class_Initialize\nPrint \"init\"\nEnd Sub\nSub Class_Terminate\nPrint \"term\"\nEnd "
         "Sub\n"
         "End Class\nSet o = New C\nSet o = Nothing\nPrint \"after\"",
         "init|term|after"},
        {"private member from outside", "Class C\nPrivate x\nEnd Class\nSet o = New C\no.x = 1", "", 438, 4},
        {"me and property set",
         "Class Box\nPrivate mItem\nPublic Property Set Item(o)\nSet mItem = o\nEnd Property\n"
         "Public Property Get Item\nSet Item = mItem\nEnd Property\nFunction Self()\nSet Self = Me\nEnd "
         "Function\n"
         "End Class\nSet b = New Box\nSet b.Item = New Box\nPrint TypeName(b.Item), b.Self() Is b",
         "Box True"},
        {"default property",
         "Class C\nPublic Default Function Value(i)\nValue = i * 10\nEnd Function\nEnd Class\nSet o = New C\n"
         "Print o(2)",
         "20"},
        {"is and nothing",
         "Set a = Nothing\nPrint a Is Nothing\nClass C\nEnd Class\nSet a = New C\nSet b = a\n"
         "Print a Is b, a Is New C",
         "True|True False"},
        {"set needs an object", "Set a = 5", "", 424, 0},
        {"class not defined", "Set a = New Missing", "", 506, 0},
        {"member of nothing", "Set a = Nothing\na.Foo", "", 424, 1},
        {"member of nothing read", "Set a = Nothing\nx = a.Foo", "", 424, 1},
        {"unqualified member outside with", "x = 1\ny = .Foo", "", 505, 1},
        {"field array",
         "Class C\nPublic Items(2)\nEnd Class\nSet o = New C\no.Items(1) = 7\nPrint o.Items(1)", "7"},
        {"with block",
         "Class C\nPublic A, B\nEnd Class\nSet o = New C\nWith o\n.A = 1\n.B = .A + 1\nEnd With\n"
         "Print o.A, o.B",
         "1 2"},
        {"method call inside class without Me",
         "Class C\nPrivate n\nSub Add(x)\nn = n + x\nEnd Sub\nFunction Total()\nAdd 2\nAdd 3\nTotal = n\n"
         "End Function\nEnd Class\nSet o = New C\nPrint o.Total()",
         "5"},
    });
}

TEST(LanguageTest, ErrorHandling) {
    CheckCases({
        {"resume next and err",
         "On Error Resume Next\nx = 1 / 0\nPrint Err.Number, Err.Description\nErr.Clear\n"
         "Print Err.Number",
         "11 Division by zero|0"},
        {"goto 0 restores errors",
         "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\nPrint Err.Number\nx = 1 / 0", "0", 11, 4},
        {"err.raise",
         "On Error Resume Next\nErr.Raise 1000, \"src\", \"mine\"\nPrint Err.Number, Err.Source, "
         "Err.Description",
         "1000 src mine"},
        {"err.raise uncaught", "Err.Raise 5", "", 5, 0},
        {"error in called procedure",
         "Sub S()\nx = CLng(\"a\")\nPrint \"not here\"\nEnd Sub\n"
         "On Error Resume Next\nS\nPrint Err.Number",
         "13"},
        {"error line inside procedure", "Sub S()\nDim a(1)\na(5) = 1\nEnd Sub\nS", "", 9, 2},
        {"resume next is per procedure",
         "Sub S()\nOn Error Resume Next\nx = 1 / 0\nPrint \"in\"\nEnd Sub\nS\nPrint \"out\"", "in|out"},
        {"err default property", "On Error Resume Next\nx = CInt(\"z\")\nPrint Err", "13"},
    });
}

// Operators, conditions, compound assignments, one-index arrays and calls read plain variables and
// literals in place: the language's types, order of evaluation and errors must not change with it,
// in procedures (locals) as at the top level (globals).
TEST(LanguageTest, QuickPathsKeepTheLanguagesRules) {
    std::vector<ScriptCase> cases = {
        {"integer arithmetic widens",
         "i = 32767 : j = 200\nPrint TypeName(i + 1), TypeName(j * j), TypeName(j - 1), j * j, TypeName(i * i)",
         "Long Long Integer 40000 Long"},
        {"long arithmetic goes to double", "l = CLng(2147483647)\nPrint TypeName(l + 1), l * 2, TypeName(l - l)",
         "Double 4294967294 Long"},
        {"mixed and other types", "i = 2 : d = 0.5 : s = \"3\"\nPrint i * d, i + s, TypeName(i + s), i - True",
         "1 5 Double 3"},
        {"overflow of doubles", "d = 1E+308\nx = d * 10", "", 6, 1},
        {"left operand read before a call on the right",
         "Function Bump()\nn = n + 10\nBump = 1\nEnd Function\nn = 1\nPrint n + Bump(), n", "2 11"},
        {"compound assignment reads its target first",
         "Function Bump()\nn = 100\nBump = 1\nEnd Function\nn = 1\nn = n + Bump()\nPrint n", "2"},
        {"compound assignment of itself", "n = 3\nn = n + n\nd = 1.5\nd = d - d\nPrint n, d", "6 0"},
        {"compound assignment overflows to long and double",
         "n = 32767\nn = n + 1\nm = CLng(2147483647)\nm = m + 1\nPrint TypeName(n), TypeName(m), m",
         "Long Double 2147483648"},
        {"comparisons", "i = 2 : s = \"10\"\nPrint i < 3, i >= 2, i = 2.0, i < s, IsNull(i = Null)",
         "True True True True True"},
        {"conditions with Null and text", "x = Null\nIf x < 2 Then Print 1 Else Print 2\nIf \"5\" > 4 Then Print 3",
         "2|3"},
        {"array element read and write",
         "Dim a(3)\ni = 1\na(i) = 7 : a(i + 1) = a(i) * 2\nPrint a(1), a(2), a(1.5), a(\"2\")", "7 14 14 14"},
        {"array index out of range", "Dim a(3)\ni = 4\nx = a(i)", "", 9, 2},
        {"negative array index", "Dim a(3)\na(-1) = 1", "", 9, 1},
        {"array written through a copy", "Dim a(1)\na(0) = 1\nb = a\nb(0) = 2\nPrint a(0), b(0)", "1 2"},
        {"index of a non-array", "x = 5\ny = x(0)", "", 13, 1},
        {"element of a two-dimensional array by one index", "Dim m(1, 1)\nx = m(0)", "", 9, 1},
        {"an object's default property that reassigns the variables read",
         "Class C\nPublic Default Property Get V()\nSet o = Nothing\nn = 100\nV = 5\nEnd Property\nEnd Class\n"
         "Set o = New C\nx = o + 1\nSet o = New C\nPrint x, o = 5, TypeName(o)\nSet o = New C\n"
         "If o < 6 Then Print \"less\"\nSet o = New C\nn = 1\nn = n + o\nPrint n",
         "6 True Nothing|less|6"},
        {"by-reference argument of a variable and of an expression",
         "Sub Twice(v)\nv = v * 2\nEnd Sub\nx = 3\nTwice x\nTwice (x)\nTwice x + 0\nPrint x", "6"},
    };
    // The same programs inside a procedure, where the names are (undeclared) locals.
    const size_t topLevel = cases.size();
    std::vector<std::string> texts;
    texts.reserve(2 * topLevel); // the cases point into these texts
    for (size_t i = 0; i < topLevel; ++i) {
        const ScriptCase c = cases[i];
        const std::string_view code = c.code;
        if (code.find("Function") != code.npos || code.find("Sub") != code.npos || code.find("Class") != code.npos)
            continue;
        ScriptCase local = c;
        local.name = texts.emplace_back(std::string(c.name) + " (locals)").c_str();
        local.code = texts.emplace_back("Sub Body()\n" + std::string(code) + "\nEnd Sub\nBody").c_str();
        if (local.errorLine >= 0)
            local.errorLine += 1;
        cases.push_back(local);
    }
    CheckCases(cases);
}

TEST(LanguageTest, ExecuteEvalAndSyntaxErrors) {
    CheckCases({
        {"execute global",
         "ExecuteGlobal \"Function G()\" & vbCrLf & \"G = 5\" & vbCrLf & \"End Function\"\n"
         "Print G()",
         "5"},
        {"execute sees locals", "Sub S()\nDim v\nv = 1\nExecute \"v = v + 41\"\nPrint v\nEnd Sub\nS", "42"},
        {"eval", "x = 6\nPrint Eval(\"x * 7\"), Eval(\"x = 6\")", "42 True"},
        {"syntax error line", "x = 1\ny = (2\nz = 3", "", 1006, 1},
        {"missing end if", "If x Then\nx = 1\n", "", 1014, -1},
        {"expected statement", "x = 1\n)", "", 1024, 1},
        {"unterminated string", "x = \"abc", "", 1033, 0},
        {"syntax error in execute", "On Error Resume Next\nExecute \"x = (\"\nPrint Err.Number", "1023"},
        // A name first used as a global variable by code executed inside a procedure, then made a
        // Sub by ExecuteGlobal: the same text (compiled once) then calls the Sub, as it does outside.
        {"global made a sub, used as a value in executed code",
         "Dim x\nx = 1\nSub T(code)\nExecute code\nEnd Sub\nT \"Print x\"\n"
         "ExecuteGlobal \"Sub x : Print \"\"called\"\" : End Sub\"\n"
         "T \"Print x\"\nPrint x",
         "1|called||called|"},
        {"global made a sub, called as a statement in executed code",
         "Dim x\nx = 1\nSub T(code)\nExecute code\nEnd Sub\nT \"Print x\"\n"
         "ExecuteGlobal \"Sub x : Print \"\"called\"\" : End Sub\"\n"
         "T \"x\"\nx",
         "1|called|called"},
        {"global made a sub, assigned in executed code", "Dim x\nx = 1\nSub T(code)\nExecute code\nEnd Sub\nT \"Print x\"\n"
         "ExecuteGlobal \"Sub x : Print \"\"called\"\" : End Sub\"\n"
         "T \"x = 2\"",
         "1", 501, -1},
        {"global made a sub, assigned outside", "Dim x\nx = 1\nSub T(code)\nExecute code\nEnd Sub\nT \"Print x\"\n"
         "ExecuteGlobal \"Sub x : Print \"\"called\"\" : End Sub\"\n"
         "x = 2",
         "1", 501, -1},
    });
}

} // namespace
} // namespace vbs::testing
