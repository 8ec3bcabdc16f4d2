// The activation list and the plug-in settings file: read, written and named.
#include "formats/plugins/plugin_files.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(PluginFiles, ActivationListsReadWithEitherLineEndAndWriteBack) {
    const auto names = ParseActivationList("First.qlxplug\r\nsecond.qlxplug\n\r\nthird one.qlxplug");
    EXPECT_EQ(names, (std::vector<std::string>{"First.qlxplug", "second.qlxplug", "third one.qlxplug"}));
    EXPECT_EQ(FormatActivationList(names), "First.qlxplug\r\nsecond.qlxplug\r\nthird one.qlxplug\r\n");
    EXPECT_TRUE(ParseActivationList("").empty());
    EXPECT_EQ(ParseActivationList(FormatActivationList({"a\r\nb.qlxplug"})), (std::vector<std::string>{"ab.qlxplug"}));
}

TEST(PluginFiles, SettingsFileIsTheBaseNameAndPlugcfg) {
    // One rule for the front end and the configuration manager: cut at the last ".", case kept.
    const struct {
        const char* plugin;
        const char* settings;
    } cases[] = {
        {"Demo.qlxplug", "Demo.plugcfg"},
        {"Demo.QLXPLUG", "Demo.plugcfg"},
        {"qlxplugTool.qlxplug", "qlxplugTool.plugcfg"}, // not the first "qlxplug" of the name
        {"a.qlxplug.qlxplug", "a.qlxplug.plugcfg"},
        {"a.b.QlxPlug", "a.b.plugcfg"},
        {"Other.vbs", "Other.plugcfg"},
        {"noext", "noext.plugcfg"},
        {"plugins\\v1.2\\Score", "plugins\\v1.2\\Score.plugcfg"}, // a "." in a folder is no extension
        {"", ".plugcfg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginSettingsFileName(c.plugin), c.settings) << c.plugin;
}

TEST(PluginFiles, Names) {
    EXPECT_EQ(ActivationListPath("plugins\\", "Quelix.cfg"), "plugins\\Quelix.cfg.plugin.load");
    EXPECT_EQ(ActivationListPath("plugins", "C:\\Cab\\cfg\\Mame.cfg"), "plugins\\Mame.cfg.plugin.load");
    EXPECT_TRUE(IsPluginFileName("x.QlxPlug"));
    EXPECT_FALSE(IsPluginFileName(".qlxplug.txt"));
    std::vector<std::string> names = {"beta.qlxplug", "Alpha.qlxplug", "alpha.qlxplug", "Gamma.qlxplug"};
    std::sort(names.begin(), names.end(), PluginNameLess);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha.qlxplug", "alpha.qlxplug", "beta.qlxplug", "Gamma.qlxplug"}));
}

TEST(PluginFiles, SettingsSplitAtTheFirstEqualsSign) {
    const auto settings = ParsePluginSettings("KEYCODE=32\r\n// note\r\nROMDIR=c:\\a=b\\\nbare\r\n");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[1].first, "ROMDIR");
    EXPECT_EQ(settings[1].second, "c:\\a=b\\");
    EXPECT_EQ(FormatPluginSettings(settings), "KEYCODE=32\r\nROMDIR=c:\\a=b\\\r\n");
}

} // namespace
} // namespace quelix
