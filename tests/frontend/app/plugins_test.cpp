// Plug-ins run by the front end through the test driver: loading from the activation list or the
// plug-in folder, their slots and variables, and every event at its point.
#include "frontend/app/app_texts.h"
#include "frontend/scripting/script_texts.h"
#include "support/script_cabinet.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScriptCabinet;

constexpr const char* kList = "plugins\\Quelix.cfg.plugin.load";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A plug-in whose events each log "<tag> <event>".
std::string Logging(const std::string& tag, const std::vector<std::string>& events) {
    std::string text = "QuelixDef CommonFunctions\r\nSub Note(e)\r\nLogToConsole \"" + tag +
                       " \" & e\r\nEnd Sub\r\nend QuelixDef\r\n";
    for (const std::string& event : events)
        text += "QuelixEvent Plugin" + event + "\r\nNote \"" + event + "\"\r\nend QuelixEvent\r\n";
    return text;
}

const std::vector<std::string> kAllEvents = {"Init",  "LoadConfig", "ChangeListItem", "RunGame", "BackToQuelix",
                                             "Exit",  "KeyPressed", "Thread"};

struct PluginsTest : ::testing::Test {
    explicit PluginsTest(const std::string& config = "") : cabinet({"breakout", "pong", "pongd", "rebound"}, true, config) {
        cabinet.files.AddFolder("plugins");
    }
    std::string Log() { return cabinet.session->log.Text(); }
    PluginSet& Plugins() { return cabinet.subsystems.scripts.plugins; }
    void Reactivate() {
        cabinet.session->state->activationRequest = "Quelix.cfg";
        cabinet.session->RunFor(100);
    }
    ScriptCabinet cabinet;
};

TEST_F(PluginsTest, TheActivationListNamesThePluginsInOrderAndEachHasItsSlot) {
    cabinet.files.AddFile(kList, "Second.qlxplug\r\nDemo.QLXPLUG\n");
    cabinet.files.AddFile("plugins\\Second.qlxplug", Logging("second", {"LoadConfig"}));
    cabinet.files.AddFile("plugins\\Demo.QLXPLUG",
                          "QuelixEvent PluginLoadConfig\r\nLogToConsole GetPluginFileName() & \" \" & "
                          "GetPluginConfigFileName() & \" \" & GetConfigProperty(\"PLUGINDIR\") & \" \" & "
                          "GetQuelixVariable(\"CONFIGNAME\") & \"/\" & GetQuelixVariable(\"CONFIGTITLE\") & \"/\" & "
                          "GetQuelixVariable(\"CONFIGFILENAME\")\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(Plugins().Count(), 2);
    const std::string log = Log();
    const size_t notice = log.find(std::string(texts::kPluginNoticePrefix) + "LoadConfig\r\n");
    const size_t second = log.find("second LoadConfig\r\n");
    const size_t demo = log.find("Demo.QLXPLUG Demo.plugcfg plugins\\ Quelix.cfg/Menu test/Quelix.cfg\r\n");
    ASSERT_NE(notice, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    ASSERT_NE(demo, std::string::npos) << log;
    EXPECT_LT(notice, second);
    EXPECT_LT(second, demo);
    EXPECT_EQ(cabinet.Host().PluginSlot(1).object->slot, 1);
}

TEST_F(PluginsTest, EveryEventRunsAtItsPoint) {
    cabinet.files.AddFile(kList, "all.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\all.qlxplug", Logging("all", kAllEvents));
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(Count(Log(), "all LoadConfig\r\n"), 1u);
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(Count(Log(), "all KeyPressed\r\n"), 1u);
    EXPECT_EQ(Count(Log(), "all ChangeListItem\r\n"), 1u);
    cabinet.Run("at 300 key 49\nat 500 exit 0\n");
    EXPECT_EQ(Count(Log(), "all RunGame\r\n"), 1u) << Log();
    EXPECT_EQ(Count(Log(), "all BackToQuelix\r\n"), 1u) << Log();
    EXPECT_EQ(Count(Log(), "all Exit\r\n"), 0u); // not on the return from a game
    cabinet.Run("at 900 key 27\n");
    EXPECT_EQ(Count(Log(), "all Exit\r\n"), 1u) << Log();
    EXPECT_NE(Log().find(std::string(texts::kPluginNoticePrefix) + "Exit\r\n"), std::string::npos);
    // Prepared, never run.
    EXPECT_EQ(Log().find("all Init"), std::string::npos);
    EXPECT_EQ(Log().find("all Thread"), std::string::npos);
}

TEST_F(PluginsTest, EventValuesDescribeTheSelectedGame) {
    cabinet.files.AddFile(kList, "values.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\values.qlxplug",
                          "QuelixEvent PluginChangeListItem\r\nLogToConsole GetQuelixVariable(\" rom \") & \"|\" & "
                          "GetQuelixVariable(\"ROMFILENAME\") & \"|\" & GetQuelixVariable(\"ROMTITLE\") & \"|\" & "
                          "GetQuelixVariable(\"CONFIGNAME\") & \"|\" & GetQuelixVariableInt(\"NBSELECTEDITEMINDEX\") & "
                          "\"|\" & GetQuelixVariableInt(\"nbitem\")\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\n");
    EXPECT_NE(Log().find("pong|pong.zip|Title of pong|Quelix.cfg|1|4\r\n"), std::string::npos) << Log();
}

TEST_F(PluginsTest, APluginCanConsumeAKey) {
    cabinet.files.AddFile(kList, "eat.qlxplug\r\n");
    // Eats the first key only: the flag starts cleared for the next one.
    cabinet.files.AddFile("plugins\\eat.qlxplug",
                          "QuelixEvent PluginKeyPressed\r\nIf IsEmpty(eaten) Then\r\neaten = GetKeyCode()\r\n"
                          "SetOverrideKeyPressed\r\nEnd If\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    cabinet.Run("at 300 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    vbs::Value eaten;
    ASSERT_TRUE(cabinet.Host().PluginSlot(0).engine->GetGlobal("eaten", eaten));
    EXPECT_EQ(eaten.ToLong(), 40);
}

TEST_F(PluginsTest, OnlyRenderPluginsRunEachFrameAndTheyDrawOverTheLayout) {
    cabinet.WritePicture("plugins\\dot.png", 8, 8, testing::kSnapColour);
    cabinet.files.AddFile(kList, "quiet.qlxplug\r\ndraw.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\quiet.qlxplug", Logging("quiet", {"LoadConfig"}));
    cabinet.files.AddFile("plugins\\draw.qlxplug",
                          "QuelixEvent PluginLoadConfig\r\nSpriteCreate 0, \"plugins\\dot.png\"\r\nend QuelixEvent\r\n"
                          "QuelixEvent PluginRender\r\nSpriteDraw 0, 2, 2, 255\r\nn = n + 1\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    EXPECT_FALSE(Plugins().Slot(0).renderEnabled);
    EXPECT_TRUE(Plugins().Slot(1).renderEnabled);
    cabinet.Run("at 200 shot a\n");
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kSnapColour);
    vbs::Value frames;
    ASSERT_TRUE(cabinet.Host().PluginSlot(1).engine->GetGlobal("n", frames));
    EXPECT_GE(frames.ToLong(), 5); // frames keep coming while a plug-in draws
}

TEST_F(PluginsTest, ARenderSectionWithoutItsEndReportsEveryFrame) {
    cabinet.files.AddFile(kList, "broken.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\broken.qlxplug", "QuelixEvent PluginRender\r\nLogToConsole \"never\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.session->RunFor(100);
    const auto& messages = cabinet.session->messages.messages;
    const std::string text = std::string(texts::kEventNoEndPrefix) + "PluginRender";
    EXPECT_GE(std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.text == text; }), 2);
    EXPECT_EQ(Log().find("never"), std::string::npos);
}

TEST_F(PluginsTest, AnEventIsNotDeliveredAgainWhileItIsBeingDelivered) {
    cabinet.files.AddFile(kList, "mover.qlxplug\r\n");
    // Moving the list from its own handler would send the event again, without end.
    cabinet.files.AddFile("plugins\\mover.qlxplug",
                          "QuelixEvent PluginChangeListItem\r\nActionGameListNext\r\nDisplayQuelix\r\n"
                          "end QuelixEvent\r\nQuelixEvent PluginRender\r\nDisplayQuelix\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 2u);
    EXPECT_NE(Log().find(std::string(texts::kPluginEventNested) + "PluginChangeListItem\r\n"), std::string::npos)
        << Log();
    EXPECT_FALSE(cabinet.session->Quit());
}

TEST_F(PluginsTest, AConfigurationWithoutPluginsHasNone) {
    cabinet.files.AddFile(kList, "all.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\all.qlxplug", Logging("all", kAllEvents));
    ASSERT_TRUE(cabinet.Start());
    cabinet.files.Remove(kList);
    Reactivate();
    EXPECT_EQ(Plugins().Count(), 0);
    const size_t before = Log().size();
    cabinet.Run("at 300 key 40\n");
    EXPECT_EQ(Log().find("all ", before), std::string::npos);
    // An empty list also loads none.
    cabinet.files.AddFile(kList, "");
    Reactivate();
    EXPECT_EQ(Plugins().Count(), 0);
}

TEST_F(PluginsTest, MoreThan32ListedLoadsTheFirst32AndLogsTheRest) {
    std::string list;
    for (int i = 0; i < 34; ++i) {
        const std::string name = "p" + std::to_string(i) + ".qlxplug";
        list += name + "\r\n";
        cabinet.files.AddFile("plugins\\" + name, Logging("p" + std::to_string(i), {"LoadConfig"}));
    }
    cabinet.files.AddFile(kList, list);
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(Plugins().Count(), 32);
    EXPECT_NE(Log().find("p31 LoadConfig\r\n"), std::string::npos);
    EXPECT_EQ(Log().find("p32 LoadConfig"), std::string::npos);
    EXPECT_NE(Log().find(std::string(texts::kPluginsOverCap) + "p32.qlxplug\r\n"), std::string::npos);
    EXPECT_NE(Log().find(std::string(texts::kPluginsOverCap) + "p33.qlxplug\r\n"), std::string::npos);
}

TEST_F(PluginsTest, BadFilesAreLoggedAndTheMenuKeepsRunning) {
    cabinet.files.AddFile(kList, "missing.qlxplug\r\nempty.qlxplug\r\nbinary.qlxplug\r\nok.qlxplug\r\n"
                                 "nosemicolon.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\empty.qlxplug", "");
    cabinet.files.AddFile("plugins\\binary.qlxplug", std::string("QuelixEvent PluginLoadConfig\0\x01\xff", 32));
    cabinet.files.AddFile("plugins\\ok.qlxplug", Logging("ok", {"LoadConfig", "ChangeListItem"}));
    cabinet.files.AddFile("plugins\\nosemicolon.qlxplug", "QuelixDef GlobalVariables\r\ninteger G_a\r\nend QuelixDef\r\n" +
                                                               Logging("refused", {"LoadConfig"}));
    ASSERT_TRUE(cabinet.Start());
    EXPECT_NE(Log().find(std::string(texts::kPluginFileMissing) + "plugins\\missing.qlxplug\r\n"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find(std::string(texts::kPluginFileEmpty) + "plugins\\empty.qlxplug\r\n"), std::string::npos);
    EXPECT_NE(Log().find(std::string(texts::kPluginFileNotText) + "plugins\\binary.qlxplug\r\n"), std::string::npos);
    EXPECT_NE(Log().find("ok LoadConfig\r\n"), std::string::npos);
    EXPECT_EQ(Log().find("refused"), std::string::npos);
    ASSERT_FALSE(cabinet.session->messages.messages.empty());
    EXPECT_EQ(cabinet.session->messages.messages.back().text, texts::kMissingSemicolon);
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
    EXPECT_NE(Log().find("ok ChangeListItem\r\n"), std::string::npos);
}

TEST_F(PluginsTest, EachPluginIsRewrittenWithItsOwnVariables) {
    cabinet.files.AddFile("layouts\\Demo\\Quelix.vbs",
                          "QuelixDef GlobalVariables\r\ninteger G_layout;\r\ninteger G_shared;\r\nend QuelixDef\r\n");
    cabinet.files.AddFile(kList, "own.qlxplug\r\n");
    cabinet.files.AddFile("plugins\\own.qlxplug",
                          "QuelixDef GlobalVariables\r\nstring G_name;\r\ninteger G_shared;\r\nend QuelixDef\r\n"
                          "QuelixEvent PluginLoadConfig\r\nG_shared=7\r\nG_name=\"own\"\r\nG_layout=3\r\n"
                          "LogToConsole G_name & G_shared & G_layout\r\nend QuelixEvent\r\n");
    ASSERT_TRUE(cabinet.Start());
    EXPECT_NE(Log().find("own73\r\n"), std::string::npos) << Log();
    ScriptObject& object = *cabinet.Host().PluginSlot(0).object;
    EXPECT_EQ(object.intVars[0], 7); // its own first integer, not the layout's second
    EXPECT_EQ(object.stringVars[0], "own");
    EXPECT_EQ(cabinet.LayoutObject().intVars[1], 0);
}

struct BrowsingPluginsTest : PluginsTest {
    BrowsingPluginsTest() : PluginsTest("PLUGINBROWSE=YES\r\nPLUGINDIR=addons\\\r\n") {}
};

TEST_F(BrowsingPluginsTest, TheFolderIsTakenInAlphabeticalOrderWithoutRegardToCase) {
    cabinet.files.AddFolder("addons");
    cabinet.files.AddFile("addons\\beta.qlxplug", Logging("beta", {"LoadConfig"}));
    cabinet.files.AddFile("addons\\Alpha.QLXPLUG", Logging("alpha", {"LoadConfig"}));
    cabinet.files.AddFile("addons\\gamma.qlxplug", Logging("gamma", {"LoadConfig"}));
    cabinet.files.AddFile("addons\\notes.txt", Logging("notes", {"LoadConfig"}));
    // The browse switch and folder are this configuration's own (read before the plug-ins).
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(Plugins().Count(), 3);
    const std::string log = Log();
    const size_t alpha = log.find("alpha LoadConfig");
    const size_t beta = log.find("beta LoadConfig");
    const size_t gamma = log.find("gamma LoadConfig");
    ASSERT_NE(alpha, std::string::npos) << log;
    EXPECT_LT(alpha, beta);
    EXPECT_LT(beta, gamma);
    EXPECT_EQ(log.find("notes"), std::string::npos);
}

TEST_F(BrowsingPluginsTest, AnEmptyFolderSaysSoAndAFolderThatCannotBeBrowsedToo) {
    cabinet.files.AddFolder("addons");
    ASSERT_TRUE(cabinet.Start());
    EXPECT_NE(Log().find(texts::kNoPluginFound), std::string::npos);
    EXPECT_EQ(Plugins().Count(), 0);
    // A file where the folder should be.
    cabinet.files.Remove("addons");
    cabinet.files.AddFile("addons", "not a folder");
    Reactivate();
    EXPECT_NE(Log().find(texts::kPluginBrowseError), std::string::npos) << Log();
    EXPECT_EQ(Plugins().Count(), 0);
}

} // namespace
} // namespace quelix
