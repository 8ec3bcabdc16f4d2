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

TEST(PluginFiles, Names) {
    EXPECT_EQ(ActivationListPath("plugins\\", "Quelix.cfg"), "plugins\\Quelix.cfg.plugin.load");
    EXPECT_EQ(ActivationListPath("plugins", "C:\\Cab\\cfg\\Mame.cfg"), "plugins\\Mame.cfg.plugin.load");
    EXPECT_EQ(PluginSettingsName("Demo.QLXPLUG"), "demo.plugcfg");
    EXPECT_EQ(PluginSettingsName("a.qlxplug.qlxplug"), "a.plugcfg");
    EXPECT_EQ(PluginSettingsName("noext"), ".plugcfg");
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
