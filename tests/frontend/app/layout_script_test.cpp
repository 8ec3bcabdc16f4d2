// The layout's "Quelix.vbs" run by the front end through the test driver: its sections, switches,
// declared variables and the five events at their points.
#include "frontend/scripting/script_texts.h"
#include "support/script_cabinet.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScriptCabinet;

constexpr const char* kScriptPath = "layouts\\Demo\\Quelix.vbs";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

struct LayoutScriptTest : ::testing::Test {
    // Starts the cabinet with the script in the layout folder.
    void StartWith(const std::string& script) {
        cabinet.files.AddFile(kScriptPath, script);
        ASSERT_TRUE(cabinet.Start());
    }
    std::string Log() { return cabinet.session->log.Text(); }
    LayoutScript& Script() { return cabinet.subsystems.scripts.layoutScript; }
    // Loads the configuration again, as choosing it in the selector does.
    void Reactivate() {
        cabinet.session->state->activationRequest = "Quelix.cfg";
        cabinet.session->RunFor(100);
    }
    ScriptCabinet cabinet;
};

const std::string kCounter = "' FRAMESCRIPT=YES; in a comment turns the frame event on\r\n"
                             "QuelixDef GlobalVariables\r\ninteger G_frames;\r\nstring G_name;\r\nend QuelixDef\r\n"
                             "QuelixDef CommonFunctions\r\nSub Note(t)\r\nLogToConsole t\r\nEnd Sub\r\nend QuelixDef\r\n"
                             "QuelixEvent OnInitConfig\r\nG_name=\"init\"\r\nNote G_name & GameListGetSize()\r\n"
                             "end QuelixEvent\r\n"
                             "QuelixEvent OnFrameDisplay\r\nG_frames=G_frames+1\r\nNote \"frame \" & G_frames\r\n"
                             "end QuelixEvent\r\n";

TEST_F(LayoutScriptTest, InitRunsOnceAfterTheListIsBuiltAndTheFrameEventEveryFrame) {
    StartWith(kCounter);
    EXPECT_EQ(Count(Log(), "init4\r\n"), 1u) << Log(); // the game list is there
    EXPECT_TRUE(Script().FrameScript());
    EXPECT_FALSE(Script().ControlScript());
    cabinet.session->RunFor(200);
    // Frames keep coming while the script draws on each of them, and its variable counts them.
    const int frames = cabinet.LayoutObject().intVars[0];
    EXPECT_GE(frames, 5);
    EXPECT_NE(Log().find("frame " + std::to_string(frames) + "\r\n"), std::string::npos);
    EXPECT_EQ(cabinet.LayoutObject().stringVars[0], "init");
    // The declared names became the variable store calls.
    EXPECT_NE(Script().EventCode(LayoutScript::FrameDisplay).find("StoreIntVar 0,GetIntVar(0)+1"), std::string::npos);
}

TEST_F(LayoutScriptTest, TheFrameEventDrawsUnderTheLayoutObjects) {
    cabinet.WritePicture("dot.png", 8, 8, testing::kSnapColour);
    StartWith("FRAMESCRIPT=YES;\r\nQuelixEvent OnInitConfig\r\nSpriteCreate 1, \"dot.png\"\r\nend QuelixEvent\r\n"
              "QuelixEvent OnFrameDisplay\r\nSpriteDraw 1, 2, 2, 255\r\nend QuelixEvent\r\n");
    cabinet.Run("at 100 shot a\n");
    // The layout's background is drawn over what the script drew after the clear.
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour);
    EXPECT_EQ(Count(Log(), "Sprite #"), 0u) << Log();
}

TEST_F(LayoutScriptTest, LfOnlyFilesReadAsCrLfFiles) {
    std::string lf = kCounter;
    for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
        lf.erase(at, 1);
    StartWith(lf);
    EXPECT_EQ(Count(Log(), "init4\r\n"), 1u) << Log();
    cabinet.session->RunFor(100);
    EXPECT_GE(cabinet.LayoutObject().intVars[0], 2);
}

TEST_F(LayoutScriptTest, DeclarationErrorsShowTheirMessageAndNothingOfTheFileRuns) {
    std::string many = "QuelixDef GlobalVariables\r\n";
    for (int i = 0; i < 256; ++i)
        many += "integer G_v" + std::to_string(i) + ";\r\n";
    many += "end QuelixDef\r\n";
    const std::string events = "CONTROLSCRIPT=YES;FRAMESCRIPT=YES;\r\nQuelixEvent OnInitConfig\r\nLogToConsole \"ran\"\r\n"
                               "end QuelixEvent\r\nQuelixEvent OnFrameDisplay\r\nLogToConsole \"ran\"\r\nend QuelixEvent\r\n";
    struct Case {
        std::string globals;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"QuelixDef GlobalVariables\r\ninteger G_a\r\nend QuelixDef\r\n", std::string(texts::kMissingSemicolon)},
        {"QuelixDef GlobalVariables\r\ninteger count;\r\nend QuelixDef\r\n",
         std::string(texts::kInvalidDeclarationPrefix) + "count" + std::string(texts::kInvalidDeclarationSuffix)},
        {many, std::string(texts::kMostIntegers)},
    };
    StartWith(kCounter);
    for (const Case& c : cases) {
        cabinet.files.AddFile(kScriptPath, c.globals + events);
        const size_t messages = cabinet.session->messages.messages.size();
        const size_t before = Log().size();
        Reactivate();
        ASSERT_GT(cabinet.session->messages.messages.size(), messages);
        EXPECT_EQ(cabinet.session->messages.messages[messages].text, c.message);
        // Neither this file's code nor the previous layout's runs, and the controls stay the menu's.
        const std::string after = Log().substr(before);
        EXPECT_EQ(after.find("ran"), std::string::npos) << after;
        EXPECT_EQ(after.find("frame "), std::string::npos) << after;
        EXPECT_FALSE(Script().ControlScript());
    }
    const size_t selected = cabinet.subsystems.navigation.SelectedIndex();
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), selected + 1);
}

TEST_F(LayoutScriptTest, ALayoutWithoutAScriptRunsNoneOfThePreviousOnes) {
    StartWith(kCounter);
    cabinet.files.Remove(kScriptPath);
    Reactivate();
    const size_t before = Log().size();
    cabinet.session->RunFor(200);
    EXPECT_EQ(Log().find("frame ", before), std::string::npos);
    EXPECT_FALSE(Script().FrameScript());
    // The engine and its globals stay for the whole run.
    EXPECT_TRUE(cabinet.Host().LayoutSlot().active);
}

TEST_F(LayoutScriptTest, MissingEndMarkersAreReportedWhenTheEventRuns) {
    // The common functions' end is missing: the statement that says so runs in front of each event.
    StartWith("FRAMESCRIPT=YES;\r\nQuelixEvent OnFrameDisplay\r\nLogToConsole \"x\"\r\nend QuelixEvent\r\n"
              "QuelixDef CommonFunctions\r\nSub A()\r\nEnd Sub\r\n");
    const auto& messages = cabinet.session->messages.messages;
    auto count = [&](std::string_view text) {
        return std::count_if(messages.begin(), messages.end(), [&](const auto& m) { return m.text == text; });
    };
    cabinet.session->RunFor(100);
    EXPECT_GE(count(texts::kCommonFunctionsNoEnd), 2);
    EXPECT_NE(Log().find("x\r\n"), std::string::npos);
    EXPECT_FALSE(cabinet.session->Quit());

    // An event without its end: only the statement runs, each frame.
    cabinet.files.AddFile(kScriptPath, "FRAMESCRIPT=YES;\r\nQuelixEvent OnFrameDisplay\r\nLogToConsole \"unterminated body\"\r\n");
    Reactivate();
    const std::string missing = std::string(texts::kEventNoEndPrefix) + "OnFrameDisplay";
    const auto seen = count(missing);
    cabinet.session->RunFor(100);
    EXPECT_GE(count(missing), seen + 2);
    EXPECT_EQ(Log().find("unterminated body"), std::string::npos);
}

TEST_F(LayoutScriptTest, TheControlEventReplacesTheMenusOwnHandling) {
    StartWith("CONTROLSCRIPT=YES;\r\nQuelixEvent OnControlAction\r\nLogToConsole \"action \" & GetActionKeyPressed()\r\n"
              "If GetActionKeyPressed() = \"PLAYER1_UP\" Then ActionGameListNext\r\nend QuelixEvent\r\n");
    cabinet.Run("at 100 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u); // the list did not move
    EXPECT_NE(Log().find("action PLAYER1_DOWN\r\n"), std::string::npos) << Log();
    // The script moves the list itself, the other way.
    cabinet.Run("at 300 key 38\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 1u);
}

TEST_F(LayoutScriptTest, AnEmptyControlEventKeepsTheListStill) {
    StartWith("CONTROLSCRIPT=YES;\r\nQuelixEvent OnControlAction\r\nend QuelixEvent\r\n");
    cabinet.Run("at 100 key 40\nat 200 key 40\n");
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
}

TEST_F(LayoutScriptTest, TheInputEventRunsBeforeTheMenuTakesInput) {
    StartWith("INPUTSCRIPT=YES;\r\nQuelixEvent OnInputTest\r\nLogToConsole \"input \" & IsKeyPressed(40)\r\n"
              "end QuelixEvent\r\n");
    cabinet.Run("at 100 keydown 40\nat 150 keyup 40\n");
    // Asked while the key is held, the keyboard snapshot says so.
    EXPECT_NE(Log().find("input True\r\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("input False\r\n"), std::string::npos);
}

TEST_F(LayoutScriptTest, TheLayerEventRunsForEachLayerWithItsNumber) {
    StartWith("LAYERSCRIPT=YES;\r\nQuelixEvent OnLayerDisplay\r\nLogToConsole \"layer \" & GetCurrentLayer()\r\n"
              "end QuelixEvent\r\n");
    ScriptHooks& hooks = cabinet.subsystems.scripts.layoutHooks;
    for (int layer = 0; layer <= 9; ++layer)
        hooks.RunLayerEvent(layer);
    EXPECT_NE(Log().find("layer 0\r\n"), std::string::npos);
    EXPECT_NE(Log().find("layer 9\r\n"), std::string::npos);
    // Without the switch the event does not run.
    Script().Prepare("QuelixEvent OnLayerDisplay\r\nLogToConsole \"off\"\r\nend QuelixEvent\r\n");
    hooks.RunLayerEvent(2);
    EXPECT_EQ(Log().find("off"), std::string::npos);
}

TEST_F(LayoutScriptTest, AnAssignmentWithASpaceBeforeEqualsHasNoEffect) {
    StartWith("QuelixDef GlobalVariables\r\ninteger G_x;\r\nend QuelixDef\r\n"
              "QuelixEvent OnInitConfig\r\nG_x=2\r\nG_x = 5\r\nLogToConsole \"x is \" & G_x\r\nend QuelixEvent\r\n");
    EXPECT_NE(Log().find("x is 2\r\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find(std::string(texts::kSpacedAssignment) + "G_x\r\n"), std::string::npos);
    EXPECT_EQ(cabinet.Host().OpenDialog(), nullptr); // no run-time error
}

// A frame event that draws the whole menu itself gets that frame, not another run of itself.
TEST_F(LayoutScriptTest, DisplayQuelixInTheFrameEventDoesNotRunTheFrameEventAgain) {
    StartWith("FRAMESCRIPT=YES;\r\nQuelixDef GlobalVariables\r\ninteger G_frames;\r\nend QuelixDef\r\n"
              "QuelixEvent OnFrameDisplay\r\nG_frames=G_frames+1\r\nDisplayQuelix\r\n"
              "LogToConsole \"frame \" & G_frames\r\nend QuelixEvent\r\n");
    cabinet.session->RunFor(200);
    const int frames = cabinet.LayoutObject().intVars[0];
    EXPECT_GE(frames, 5);
    for (int frame = 1; frame <= frames; ++frame)
        EXPECT_EQ(Count(Log(), "frame " + std::to_string(frame) + "\r\n"), 1u) << frame;
    EXPECT_EQ(cabinet.Host().OpenDialog(), nullptr);
}

} // namespace
} // namespace quelix
