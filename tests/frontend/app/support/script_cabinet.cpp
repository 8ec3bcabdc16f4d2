#include "tests/frontend/app/support/script_cabinet.h"

#include "platform/text.h"

#include <gtest/gtest.h>

namespace quelix::testing {

namespace {

std::string Joined(std::string_view added) {
    std::string joined;
    ForEachLine(added, [&](std::string_view line) {
        if (line.empty())
            return;
        if (!joined.empty())
            joined += "|";
        joined += line;
    });
    return joined;
}

} // namespace

std::string ScriptCabinet::RunLayout(const std::string& code) {
    const size_t before = session->log.Text().size();
    Host().RunLayoutCode(code);
    return Joined(session->log.Text().substr(before));
}

std::string ScriptCabinet::RunPlugin(int slot, const std::string& code) {
    const size_t before = session->log.Text().size();
    Host().RunPluginCode(slot, code);
    return Joined(session->log.Text().substr(before));
}

void ScriptCabinet::Check(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases)
        EXPECT_EQ(RunLayout(c.code), c.expected) << "script: " << c.code;
}

} // namespace quelix::testing
