#include "frontend/app/command_line.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(ParseCommandLine, FindsThePreviewAndItsOrientation) {
    struct Case {
        const char* line;
        bool preview;
        const char* path;
        int orientation;
    } cases[] = {
        {"-O:3 -preview:C:\\Lay outs\\tmplayout.cfg", true, "C:\\Lay outs\\tmplayout.cfg", 3},
        {"-O:2 -preview:x.cfg", true, "x.cfg", 2},
        {"-O:3 -O:2 -preview:x.cfg", true, "x.cfg", 3}, // "O:3" wins wherever it stands
        {"-O:2", false, "", 1},                         // without a preview nothing is read
        {"-Preview:x.cfg", false, "", 1},               // the search is case-sensitive
        {"", false, "", 1},
        {"-preview:", true, "", 1},
    };
    for (const auto& c : cases) {
        CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.preview, c.preview) << c.line;
        EXPECT_EQ(parsed.previewPath, c.path) << c.line;
        EXPECT_EQ(parsed.orientation, c.orientation) << c.line;
    }
}

TEST(ParseProgramOptions, TakesItsOwnOptionsOutOfTheLine) {
    ProgramOptions options =
        ParseProgramOptions({"--cabinet", "/srv/cab", "-O:2", "--window", "-preview:a b.cfg", "--run-for",
                             "500", "--log", "/tmp/q.log"});
    EXPECT_EQ(options.error, "");
    EXPECT_EQ(options.cabinet, "/srv/cab");
    EXPECT_TRUE(options.window);
    EXPECT_EQ(options.runForMs, 500);
    EXPECT_EQ(options.logFile, "/tmp/q.log");
    EXPECT_EQ(options.wholeLine, "-O:2 -preview:a b.cfg");

    EXPECT_FALSE(options.check || options.help || options.version);

    ProgramOptions info = ParseProgramOptions({"--check", "--help", "--version", "--cabinet", "c"});
    EXPECT_TRUE(info.check && info.help && info.version);
    EXPECT_EQ(info.wholeLine, "");
    EXPECT_TRUE(ParseProgramOptions({"-h"}).help);

    EXPECT_NE(ParseProgramOptions({"--cabinet"}).error, "");
    EXPECT_NE(ParseProgramOptions({"--run-for", "soon"}).error, "");
}

} // namespace
} // namespace quelix
