#include "tests/vbscript/support/script_fixture.h"

namespace vbs::testing {

std::string PrintText(const Value& v, Context* context) {
    if (v.IsNull())
        return "Null";
    if (v.IsObject()) {
        if (v.IsNothing())
            return "Nothing";
        try {
            return PrintText(v.Dereferenced(context), context);
        } catch (const ScriptError&) {
            return "Object:" + v.TypeName();
        }
    }
    if (v.IsArray())
        return "Array";
    return v.ToText();
}

ScriptRun RunScript(const std::string& code, Engine* engine) {
    ScriptRun run;
    std::vector<std::string> lines;
    auto test = MakeRef<HostObject>("Test");
    test->AddMethod("Print", [&lines](Context& context, std::span<Value> args) {
        std::string line;
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? " " : "") + PrintText(args[i], &context);
        lines.push_back(line);
        return Value();
    });
    Engine local;
    Engine& e = engine ? *engine : local;
    e.AddObject("Test", test, true);
    run.error = e.Run(code);
    for (size_t i = 0; i < lines.size(); ++i)
        run.output += (i ? "|" : "") + lines[i];
    return run;
}

} // namespace vbs::testing
