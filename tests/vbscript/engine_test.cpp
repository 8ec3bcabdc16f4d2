// The embedding interface: named host objects, code added and run in steps, errors as the host
// sees them, budgets, and the limits that keep bad input from taking the process down.
#include "tests/vbscript/support/script_fixture.h"
#include "vbscript/engine.h"
#include "vbscript/internal/interpreter.h" // the live-instance list of the shutdown test

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vbs::testing {
namespace {

// Adding the object with true makes its methods callable without the object name, and names match
// whatever their case. GetIntVar(4) returns 40, and adding 1 gives 41; an unknown method ends with
// 438.
TEST(EngineTest, HostObjectByNameAndUnqualifiedWithoutRegardToCase) {
    Engine engine;
    std::vector<std::string> shown;
    auto host = MakeRef<HostObject>("ScriptObject");
    host->AddMethod("ShowMessage", [&](Context&, std::span<Value> args) {
        shown.push_back(args.empty() ? "" : args[0].ToText());
        return Value();
    });
    host->AddMethod("GetIntVar",
                    [](Context&, std::span<Value> args) { return Value::Long(args[0].ToLong() * 10); });
    engine.AddObject("ScriptObject", host, true);
    auto error =
        engine.Run("ScriptObject.ShowMessage \"a\"\nscriptobject.SHOWMESSAGE \"b\"\nShowMessage \"c\"\n"
                   "ShowMessage GetIntVar(4) + 1");
    ASSERT_FALSE(error.has_value()) << error->description;
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "41"}));
    error = engine.Run("ScriptObject.NoSuchMethod");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 438);
}

// Globals and procedures outlive each Run: count goes from 1 to 2 across two runs, and the second
// Name replaces the first. Call finds Twice by its lowercase name, and Evaluate reads count * 10 =
// 20.
TEST(EngineTest, VariablesPersistAndProceduresAreReplaced) {
    Engine engine;
    ASSERT_FALSE(
        engine.Run("Dim count\ncount = 1\nFunction Name()\nName = \"old\"\nEnd Function").has_value());
    ASSERT_FALSE(engine.Run("count = count + 1\nFunction Name()\nName = \"new\"\nEnd Function").has_value());
    ScriptRun run = RunScript("Print count, Name()", &engine);
    ASSERT_FALSE(run.error.has_value());
    EXPECT_EQ(run.output, "2 new");
    Value result;
    std::vector<Value> args{Value::Long(2)};
    ASSERT_FALSE(engine.Run("Function Twice(x)\nTwice = x * 2\nEnd Function").has_value());
    ASSERT_FALSE(engine.Call("twice", args, &result).has_value());
    EXPECT_EQ(result.ToLong(), 4);
    ASSERT_FALSE(engine.Evaluate("count * 10", result).has_value());
    EXPECT_EQ(result.ToLong(), 20);
}

// The first Redefine call replaces itself through ExecuteGlobal, then adds 300 more globals while
// its old body is still running. That body must finish and print old, and the second call runs the
// new body.
TEST(EngineTest, ProcedureRedefinedWhileRunningFinishesSafely) {
    Engine engine;
    ASSERT_FALSE(
        engine
            .Run("Sub Redefine()\n"
                 "ExecuteGlobal \"Sub Redefine()\" & vbCrLf & \"Print \"\"new\"\"\" & vbCrLf & \"End Sub\"\n"
                 "For i = 1 To 300\nExecuteGlobal \"x\" & i & \" = \" & i\nNext\n"
                 "Print \"old\"\nEnd Sub")
            .has_value());
    ScriptRun run = RunScript("Redefine\nRedefine", &engine);
    ASSERT_FALSE(run.error.has_value()) << run.error->description;
    EXPECT_EQ(run.output, "old|new");
}

// Each run adds 1 directly and 10 through Bump, so three runs of the same text give 33, and
// defining Bump again each time is accepted. GetGlobal finds total under the name TOTAL.
TEST(EngineTest, SameTextRunAgainKeepsWorking) {
    Engine engine;
    const std::string code = "total = total + 1\nSub Bump()\ntotal = total + 10\nEnd Sub\nBump";
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(engine.Run(code).has_value());
    Value total;
    ASSERT_TRUE(engine.GetGlobal("TOTAL", total));
    EXPECT_EQ(total.ToLong(), 33);
}

// Lines count from 0: the division sits on the third line, so line is 2. The status code puts the
// runtime error number 11 in the low word of 0x800A0000, giving 0x800A000B. A number raised in
// full, 0x80040001, is kept as the status, together with the given source.
TEST(EngineTest, ErrorsCarryNumberDescriptionSourceLineAndStatus) {
    Engine engine;
    auto error = engine.Run("x = 1\n\ny = 1 / 0");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 11);
    EXPECT_EQ(error->description, "Division by zero");
    EXPECT_EQ(error->source, "Microsoft VBScript runtime error");
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(StatusCode(*error), 0x800A000Bu);

    error = engine.Run("x = 1\nIf x Then");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->source, "Microsoft VBScript compilation error");
    EXPECT_EQ(error->line, 1);

    error = engine.Run("Err.Raise &H80040001, \"MyApp\", \"custom\"");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(StatusCode(*error), 0x80040001u);
    EXPECT_EQ(error->source, "MyApp");
}

// Each endless form uses up the 100000 steps and ends with kInterruptedError. In the last form, On
// Error Resume Next does not swallow the interruption of R.
TEST(EngineTest, StepBudgetEndsEndlessLoops) {
    Engine engine;
    engine.SetStepLimit(100000);
    for (const char* code : {"Do\nLoop", "While True\nWend", "For i = 1 To 2 Step 0\nNext",
                             "Sub R()\nDo\nLoop\nEnd Sub\nOn Error Resume Next\nR\nR"}) {
        SCOPED_TRACE(code);
        auto error = engine.Run(code);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, kInterruptedError);
    }
    // The next run has a fresh budget.
    EXPECT_FALSE(engine.Run("For i = 1 To 1000\nNext").has_value());
}

TEST(EngineTest, TimeBudgetEndsEndlessLoops) {
    Engine engine;
    engine.SetTimeLimit(std::chrono::milliseconds(50));
    auto error = engine.Run("Do\nx = x + 1\nLoop");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, kInterruptedError);
}

TEST(EngineTest, TimeBudgetHoldsInsideLongBuiltIns) {
    // Each statement works through 8 MB; with the budget looked at only between statements (every
    // few thousand of them) these loops ran for seconds past it.
    Engine engine;
    engine.SetTimeLimit(std::chrono::milliseconds(20));
    const auto started = std::chrono::steady_clock::now();
    for (const char* code : {"s = String(8000000, \"a\")\nFor i = 1 To 400\nt = Replace(s, \"a\", \"b\")\nNext",
                             "s = String(8000000, \"a\")\nFor i = 1 To 400\nn = InStr(s, \"b\")\nNext",
                             "s = String(8000000, \"a\")\nFor i = 1 To 400\nn = UBound(Split(s, \"aaaa\"))\nNext"}) {
        SCOPED_TRACE(code);
        auto error = engine.Run(code);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, kInterruptedError);
    }
    // All three runs together must end well before 5 seconds, so the budget has to be checked
    // inside Replace, InStr and Split.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Seventeen million commas would split into 17,000,001 items; the array cap ends the run with 7.
TEST(EngineTest, SplitHoldsTheArrayCap) {
    Engine engine;
    auto error = engine.Run("s = String(17000000, \",\")\na = Split(s, \",\")");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 7);
}

// Interrupt is called from a second thread after 100 ms while Run loops, and On Error Resume Next
// must not hide it. join waits for the watchdog before the engine goes out of scope.
TEST(EngineTest, InterruptFromAnotherThreadEndsTheRun) {
    Engine engine;
    std::thread watchdog([&engine] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        engine.Interrupt();
    });
    auto error = engine.Run("On Error Resume Next\nDo\nx = x + 1\nLoop");
    watchdog.join();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, kInterruptedError);
}

// Every kind of depth ends with 28: endless recursion of F, 5000 nested parentheses, 2000 nested
// Ifs (28 rather than a compilation error for the missing End Ifs), a 20000-term sum, and Execute
// calling its own Sub.
TEST(EngineTest, DeepRecursionAndNestingRaiseOutOfStackSpace) {
    Engine engine;
    auto error = engine.Run("Function F(n)\nF = F(n + 1)\nEnd Function\nx = F(1)");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 28);

    std::string nested = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    error = engine.Run(nested);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 28);

    std::string ifs;
    for (int i = 0; i < 2000; ++i)
        ifs += "If True Then\n";
    error = engine.Run(ifs);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 28);

    std::string chain = "x = 1";
    for (int i = 0; i < 20000; ++i)
        chain += " + 1";
    error = engine.Run(chain);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 28);

    // Execute calling itself is recursion too.
    error = engine.Run("Sub E()\nExecute \"E\"\nEnd Sub\nE");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 28);
}

// Both a 200000-node linked list and 200000 arrays each nested in the next are dropped at once,
// and the run must end with no error.
TEST(EngineTest, LongObjectChainsAreFreedWithoutRecursion) {
    Engine engine;
    auto error =
        engine.Run("Class Node\nPublic NextNode\nEnd Class\nSet head = Nothing\n"
                   "For i = 1 To 200000\nSet n = New Node\nSet n.NextNode = head\nSet head = n\nNext\n"
                   "Set n = Nothing\nSet head = Nothing\n"
                   "a = Empty\nFor i = 1 To 200000\na = Array(a)\nNext\na = Empty");
    EXPECT_FALSE(error.has_value()) << error->description;
}

// a and b refer to each other, so setting a to Nothing leaves both instances alive, which
// instances_ shows as 2; destroying the engine must still free them.
TEST(EngineTest, ObjectsReferringToEachOtherAreFreedWithTheEngine) {
    auto engine = std::make_unique<Engine>();
    ASSERT_FALSE(engine
                     ->Run("Class C\nPublic Other\nEnd Class\nSet a = New C\nSet b = New C\n"
                           "Set a.Other = b\nSet b.Other = a\nSet a.Other.Other.Other = a\nSet a = Nothing")
                     .has_value());
    EXPECT_EQ(InterpreterOf(*engine).instances_.size(), 2u);
    engine.reset(); // the leak checker of the sanitizer build sees anything left over
}

TEST(EngineTest, CreateObjectOfUnknownComponentRaises429) {
    ScriptRun run = RunScript("Set o = CreateObject(\"Word.Application\")");
    ASSERT_TRUE(run.error.has_value());
    EXPECT_EQ(run.error->number, 429);
}

// The MsgBox text reaches the host's lines record.
TEST(EngineTest, MsgBoxGoesToTheHost) {
    RecordingHost host;
    Engine engine(&host);
    ASSERT_FALSE(engine.Run("MsgBox \"hello\"").has_value());
    EXPECT_EQ(host.lines, (std::vector<std::string>{"hello"}));
}

// The engine is destroyed at the closing brace with kept and blocked still set, so their
// Class_Terminate runs then. Stuck's endless Terminate is ended by the 200 ms budget, and
// Tracker's still records "end kept" after "ran".
TEST(EngineTest, ObjectsStillHeldWhenTheEngineGoesRunTheirTerminate) {
    std::vector<std::string> shown;
    {
        Engine engine;
        auto host = MakeRef<HostObject>("ScriptObject");
        host->AddMethod("Note", [&](Context&, std::span<Value> args) {
            shown.push_back(args[0].ToText());
            return Value();
        });
        engine.AddObject("ScriptObject", host, true);
        engine.SetTimeLimit(std::chrono::milliseconds(200));
        auto error = engine.Run("Class Tracker\nPublic Name\nPrivate Sub Class_Terminate()\nNote \"end \" & Name\n"
                                "End Sub\nEnd Class\nClass Stuck\nPrivate Sub Class_Terminate()\nDo\nLoop\nEnd Sub\n"
                                "End Class\nDim kept, blocked\nSet kept = New Tracker\nkept.Name = \"kept\"\n"
                                "Set blocked = New Stuck\nNote \"ran\"");
        ASSERT_FALSE(error.has_value()) << error->description;
    }
    // The one that never ends is stopped by the budget; the other still ends.
    EXPECT_EQ(shown, (std::vector<std::string>{"ran", "end kept"}));
}

} // namespace
} // namespace vbs::testing
