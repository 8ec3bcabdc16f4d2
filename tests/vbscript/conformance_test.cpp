// The language tested in the language: every .vbs file in conformance/ is run, and what it shows
// with MsgBox must be, in order, the texts of its "'> " comment lines. A file is read as a table of
// (statement -> expected output) that a reader can check against the real engine's behaviour.
#include "platform/regular_file.h"
#include "platform/text.h"
#include "vbscript/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vbs::testing {
namespace {

class CapturingHost final : public Host {
public:
    int32_t MsgBox(std::string_view prompt, int32_t, std::string_view) override {
        shown.emplace_back(prompt);
        return 1;
    }
    std::vector<std::string> shown;
};

std::vector<std::string> ConformanceFiles() {
    std::vector<std::string> files;
    const std::filesystem::path folder = std::filesystem::path(QUELIX_SOURCE_DIR) / "tests/vbscript/conformance";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".vbs")
            files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ConformanceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ConformanceTest, ShowsWhatItsCommentsSay) {
    const std::string path = std::string(QUELIX_SOURCE_DIR) + "/tests/vbscript/conformance/" + GetParam();
    const quelix::FileRead read = quelix::ReadRegularFile(path, quelix::ReadLimit::kScript);
    ASSERT_TRUE(read.bytes) << path;
    std::vector<std::string> expected;
    quelix::ForEachLine(*read.bytes, [&](std::string_view line) {
        const size_t at = line.find_first_not_of(" \t");
        if (at != std::string_view::npos && line.substr(at).starts_with("'> "))
            expected.emplace_back(line.substr(at + 3));
    });
    CapturingHost host;
    Engine engine(&host);
    engine.SetStepLimit(10'000'000);
    const auto error = engine.Run(*read.bytes);
    EXPECT_FALSE(error) << GetParam() << " line " << (error ? error->line + 1 : 0) << ": "
                        << (error ? error->description : "");
    EXPECT_EQ(host.shown, expected) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Files, ConformanceTest, ::testing::ValuesIn(ConformanceFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
} // namespace vbs::testing
