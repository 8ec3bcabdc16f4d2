// Sectioned scripts compiled without running: problems on the lines of the file.
#include "frontend/app/check/script_check.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

std::string Describe(const std::vector<ScriptProblem>& problems) {
    std::string text;
    for (const ScriptProblem& problem : problems)
        text += std::to_string(problem.line) + " " + problem.text + "\n";
    return text;
}

TEST(ScriptCheck, PutsEachErrorOnTheLineOfTheFile) {
    const struct {
        const char* name;
        std::string script;
        std::string problems;
    } cases[] = {
        {"compiles", "QuelixEvent OnInitConfig\nx = 1\nend QuelixEvent\n", ""},
        {"no sections at all", "x = = 1\n", ""},
        {"error in a body after common functions",
         "QuelixDef CommonFunctions\nSub A\nEnd Sub\nend QuelixDef\nQuelixEvent OnInputTest\nx = 1\nx = = 2\nend "
         "QuelixEvent\n",
         "7 OnInputTest does not compile: Expected expression\n"},
        // Every event carries the common functions; their error is told once, on its own line.
        {"error in the common functions",
         "QuelixDef CommonFunctions\nSub A\ny = = 1\nEnd Sub\nend QuelixDef\n"
         "QuelixEvent OnInitConfig\nend QuelixEvent\nQuelixEvent OnFrameDisplay\nend QuelixEvent\n",
         "3 CommonFunctions does not compile: Expected expression\n"},
        {"common functions without their end",
         "\nQuelixDef CommonFunctions\nSub A\nEnd Sub\n", "2 end QuelixDef not found for CommonFunctions\n"},
        {"declarations that are fine", "QuelixDef GlobalVariables\ninteger G_a;\nstring G_b;\nfloat G_c;\nend QuelixDef\n",
         ""},
        {"a declaration without G_",
         "QuelixDef GlobalVariables\ninteger G_a;\n\nstring count;\nend QuelixDef\n",
         "4 Invalid declaration for count. 'G_' prefix missing.\n"},
        {"a declaration without its semicolon", "\nQuelixDef GlobalVariables\nfloat G_x\nend QuelixDef\n",
         "3 Missing ';' at the end of a global variable declaration\n"},
        {"globals without their end declare nothing", "QuelixDef GlobalVariables\ninteger x\n", ""},
        // Read as the script host reads them: only whole words followed by a blank declare.
        {"keywords inside other words declare nothing",
         "QuelixDef GlobalVariables\n' integers and floats, no strings\ninteger G_a;\nstring G_integerName;\n"
         "end QuelixDef\n",
         ""},
        {"the refused declaration's own line",
         "QuelixDef GlobalVariables\ninteger G_a; integer G_b;\n\n  float  G_c;\nfloat nope ;\nend QuelixDef\n",
         "5 Invalid declaration for nope . 'G_' prefix missing.\n"},
        // Lines end as the engine ends them: CR LF, a lone CR, a lone LF.
        {"old line ends", "QuelixEvent OnInitConfig\rx = 1\r\nx = = 2\nend QuelixEvent",
         "3 OnInitConfig does not compile: Expected expression\n"},
        {"two events without their end, in file order",
         "QuelixEvent OnFrameDisplay\nQuelixEvent OnInitConfig\n",
         "1 end QuelixEvent not found for OnFrameDisplay\n2 end QuelixEvent not found for OnInitConfig\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(CheckScriptText(c.script, LayoutScriptEvents())), c.problems) << c.name;
}

TEST(ScriptCheck, A256thVariableOfAKindIsRefused) {
    std::string script = "QuelixDef GlobalVariables\n";
    for (int i = 0; i < 255; ++i)
        script += "string G_s" + std::to_string(i) + "; integer G_i" + std::to_string(i) + ";\n";
    EXPECT_EQ(Describe(CheckScriptText(script + "end QuelixDef\n", LayoutScriptEvents())), "");
    EXPECT_EQ(Describe(CheckScriptText(script + "integer G_last;\nend QuelixDef\n", LayoutScriptEvents())),
              "257 Max integer global variable definition reached.\n");
}

TEST(ScriptCheck, APluginHasItsOwnEvents) {
    const std::string plugin = "QuelixEvent PluginRender\nIf\nend QuelixEvent\nQuelixEvent OnInitConfig\nIf\n";
    EXPECT_EQ(Describe(CheckScriptText(plugin, PluginEvents())), "2 PluginRender does not compile: Expected expression\n");
}

} // namespace
} // namespace quelix
