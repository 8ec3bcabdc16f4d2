// Test-driver scripts drive the front end with key presses and read the actions the controls hand
// on: every role of the action key table, both stages, the cocktail flip, the coin debounce, turbo
// browsing, the layout script's hand-offs and the layers that hold the keys.
#include "frontend/app/test_driver.h"
#include "frontend/settings/input_texts.h"
#include "support/recorded_session.h"
#include "support/recording_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quelix {
namespace {

using Handed = std::vector<std::string>;

class ControlsSessionTest : public testing::RecordedSessionTest {
protected:
    ControlsSessionTest() { actionSink = &actions; }

    // The actions and control events the script's steps gave, in order.
    std::vector<std::string> Press(const std::string& script) {
        subsystems.journal.calls.clear();
        Run(script);
        std::vector<std::string> handed;
        for (const std::string& call : subsystems.journal.calls) {
            for (const char* prefix : {"Do ", "Control ", "ScriptEvent ", "ScriptInput", "SelectorKey "}) {
                if (call.rfind(prefix, 0) == 0)
                    handed.push_back(call);
            }
        }
        return handed;
    }

    testing::RecordingActions actions{subsystems.journal};
};



TEST_F(ControlsSessionTest, EveryRoleOfTheActionKeyTable) {
    struct Case {
        const char* what;
        int key;
        Handed handed;
    } cases[] = {
        {"coin 1", 53, {"Control CREDIT5", "Do Coin1"}},
        {"coin 2", 54, {"Control CREDIT6", "Do Coin2"}},
        {"PLAYER1_BT2 (Alt)", 18, {"Control PLAYER1_BUTTON2", "Do RemoveEntry"}},
        {"PLAYER1_BT1 (Ctrl)", 17, {"Control PLAYER1_BUTTON1", "Do AddEntry"}},
        {"F11", 122, {"Do Maintenance"}},
        {"DOWN on a vertical list", 40, {"Control PLAYER1_DOWN", "Do NextEntry"}},
        {"UP on a vertical list", 38, {"Control PLAYER1_UP", "Do PreviousEntry"}},
        {"RIGHT on a vertical list", 39, {"Control PLAYER1_RIGHT", "Do NextPage"}},
        {"LEFT on a vertical list", 37, {"Control PLAYER1_LEFT", "Do PreviousPage"}},
        {"Backspace", 8, {"Control PLAYER2_START", "Do GoBack"}},
        {"PLAYER2_START", 50, {"Control PLAYER2_START", "Do GoBack"}},
        {"Enter", 13, {"Control PLAYER1_START", "Do Run"}},
        {"PLAYER1_START", 49, {"Control PLAYER1_START", "Do Run"}},
        {"PLAYER2_BT1", 65, {"Do ConfigurationSelector"}},
        {"PLAYER2_BT3", 81, {"Do InformationSelector"}},
        {"FILTER_KEY", 112, {"Do FilterDialog"}},
        {"CUSTOM_KEY1", 118, {"Do CustomCommand1"}},
        {"CUSTOM_KEY2", 119, {"Do CustomCommand2"}},
        {"CUSTOM_KEY3", 120, {"Do CustomCommand3"}},
        {"PLAYER1_BT3", 32, {"Do UserListToggle"}},
        {"PLAYER2_BT2 without a cocktail cabinet", 83, {"Do MusicToggle"}},
        {"ESCAPE", 27, {"Do Leave"}},
        {"a key of no role", 'Z', {}},
    };
    Start("");
    uint32_t at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Coins far enough apart that the debounce never drops one.
        at += 2000;
        EXPECT_EQ(Press("at " + std::to_string(at) + " key " + std::to_string(c.key) + "\n"), c.handed);
    }
}

TEST_F(ControlsSessionTest, AcrossTheListDownAndUpPageAndRightAndLeftMove) {
    subsystems.layout.control = 0;
    Start("");
    EXPECT_EQ(Press("at 10 key 40\nat 20 key 38\nat 30 key 39\nat 40 key 37\n"),
              (Handed{"Control PLAYER1_DOWN", "Do NextPage", "Control PLAYER1_UP", "Do PreviousPage",
                      "Control PLAYER1_RIGHT", "Do NextEntry", "Control PLAYER1_LEFT", "Do PreviousEntry"}));
}

TEST_F(ControlsSessionTest, TheKeysFileMovesRolesAndOneCodeMayTriggerBothStages) {
    files.AddFile("Quelixfe.key", "// DOWN=83\r\nup=87\r\nPLAYER2_BT1=40\r\n");
    Start("");
    EXPECT_EQ(Press("at 10 key 87\nat 20 key 38\nat 30 key 83\nat 40 key 40\n"),
              (Handed{"Control PLAYER1_UP", "Do PreviousEntry", // "W" is up now; the Up arrow is nothing
                      "Do MusicToggle",                          // the commented line changed nothing
                      "Control PLAYER1_DOWN", "Do NextEntry", "Do ConfigurationSelector"}));
}

TEST_F(ControlsSessionTest, TheCocktailFlipTurnsTheDirectionsAndSwapsTheStartButtons) {
    Start("COCKTAIL=YES\r\n");
    EXPECT_EQ(Press("at 10 key 83\n"), (Handed{"Do CocktailFlip"}));
    EXPECT_TRUE(Front().Keys().CocktailFlipped());
    EXPECT_EQ(Press("at 20 key 70\nat 30 key 82\nat 40 key 40\nat 50 key 49\nat 60 key 50\nat 70 key 13\n"
                     "at 80 key 8\n"),
              (Handed{"Control PLAYER1_DOWN", "Do NextEntry", "Control PLAYER1_UP", "Do PreviousEntry",
                      // the Down arrow is the other player's now
                      "Control PLAYER2_START", "Do GoBack", "Control PLAYER1_START", "Do Run",
                      "Control PLAYER1_START", "Do Run", "Control PLAYER2_START", "Do GoBack"}));
    EXPECT_EQ(Press("at 90 key 83\nat 100 key 40\nat 110 key 49\n"),
              (Handed{"Do CocktailFlip", "Control PLAYER1_DOWN", "Do NextEntry", "Control PLAYER1_START", "Do Run"}));
    EXPECT_FALSE(Front().Keys().CocktailFlipped());
}

TEST_F(ControlsSessionTest, AKeysFileOfBadLinesLeavesNoRoleToAKeyThatDoesNotExist) {
    // Not numbers (0), out of range, a repeated key (the last wins), a line without "=" (its own value,
    // no number), and bytes of a binary file.
    const char bytes[] = "ESCAPE=abc\r\nUP=300\r\nDOWN=-5\r\nDOWN=87\r\nLEFT\r\n"
                         "\x7F" "ELF\x01\x02\x00\xFF=\x03\r\nRIGHT=\xFF\xFE\r\n";
    files.AddFile("Quelixfe.key", std::string(bytes, sizeof bytes - 1));
    Start("");
    EXPECT_EQ(Front().GetSettings().keys.UP, 300);
    EXPECT_EQ(Front().GetSettings().keys.DOWN, 87);
    EXPECT_EQ(Front().GetSettings().keys.LEFT, 0);
    EXPECT_EQ(Front().GetSettings().keys.RIGHT, 0);
    // Escape, Left and Right hold 0 and Up 300: no event of the window triggers them.
    EXPECT_EQ(Press("at 10 key 0\nat 20 key 300\nat 30 key 37\nat 40 key 256\nat 50 key 4294967\n"
                    "at 60 key 39\nat 70 key 38\nat 80 key 27\nat 90 key 40\n"),
              Handed{});
    EXPECT_EQ(Press("at 100 key 87\n"), (Handed{"Control PLAYER1_DOWN", "Do NextEntry"}));
}

TEST_F(ControlsSessionTest, CoinsWithinTheCoinerDelayCountOnce) {
    Start("COINERDELAY=1000\r\n");
    EXPECT_EQ(Press("at 100 key 53\nat 600 key 53\nat 1099 key 54\nat 1100 key 53\n"),
              (Handed{"Control CREDIT5", "Do Coin1", "Control CREDIT5", "Do Coin1"}));
}

TEST_F(ControlsSessionTest, AScriptThatTookTheControlsGetsTheEventsInsteadOfTheActions) {
    subsystems.scripts.running = true;
    subsystems.scripts.controls = true;
    subsystems.scripts.input = true;
    Start("COINERDELAY=1000\r\n");
    session->joystick.plugged = false; // its polls would run the input event too
    EXPECT_EQ(Press("at 100 key 40\nat 110 key 53\nat 120 key 27\n"),
              (Handed{"ScriptInput", "Control PLAYER1_DOWN", "ScriptEvent PLAYER1_DOWN", "ScriptInput",
                      "Control CREDIT5", "ScriptEvent CREDIT5", "ScriptInput", "Do Leave"}));
    // No credit was added, so the debounce did not start: the script hears the next coin too.
    subsystems.scripts.controls = false;
    EXPECT_EQ(Press("at 200 key 53\n"), (Handed{"ScriptInput", "Control CREDIT5", "Do Coin1"}));
}

TEST_F(ControlsSessionTest, HeldDownBrowsesFasterOnlyWithTurbo) {
    std::string script;
    for (int i = 0; i < 30; ++i)
        script += "at " + std::to_string(100 + 10 * i) + " keydown 40\n";
    auto moves = [&](const std::string& config) {
        Start(config);
        const Handed handed = Press(script + "at 500 keyup 40\n");
        return std::count(handed.begin(), handed.end(), "Do NextEntry");
    };
    // Presses 21 to 30 move twice each.
    EXPECT_EQ(moves("TURBOBROWSE=YES\r\n"), 40);
    EXPECT_EQ(moves("TURBOBROWSE=NO\r\n"), 30);
}

TEST_F(ControlsSessionTest, ASelectorWithTheKeysKeepsThemFromEveryRole) {
    Start("");
    subsystems.navigation.onSelectorKey = [&](uint32_t key) {
        if (key == 27)
            Front().Flags().selectorKeyMode = false;
    };
    Front().Flags().selectorKeyMode = true;
    // Escape closes the selector and does not also leave the front end.
    EXPECT_EQ(Press("at 10 key 40\nat 20 key 65\nat 30 key 27\n"),
              (Handed{"SelectorKey 40", "SelectorKey 65", "SelectorKey 27"}));
    EXPECT_FALSE(Front().Flags().selectorKeyMode);
    Front().Flags().overlayKeyMode = true;
    EXPECT_EQ(Press("at 40 key 27\n"), Handed{});
    Front().Flags().overlayKeyMode = false;
    // A selector only shown holds the menu's keys, not the other roles.
    Front().Flags().selectorOpen = true;
    EXPECT_EQ(Press("at 50 key 40\nat 60 key 27\n"), (Handed{"Do Leave"}));
}

// Without a sink the front end carries the actions out itself.
class MaintenanceKeyTest : public testing::RecordedSessionTest {};

TEST_F(MaintenanceKeyTest, F11StartsTheMaintenanceProgramOnlyWhenOneIsSetAndThePasswordAllows) {
    Start("");
    Run("at 10 key 122\n");
    EXPECT_TRUE(session->processes.started.empty());

    Start("MAINTENANCEPROGRAM=tools\\service.sh\r\n");
    Run("at 10 key 122\nat 20 key 122\n");
    ASSERT_EQ(session->processes.started.size(), 1u); // one at a time
    EXPECT_EQ(session->processes.started[0].arguments, std::vector<std::string>{files.HostPath("tools\\service.sh")});
    session->processes.End(session->processes.processes.begin()->first, 0);
    Run("at 30 key 122\n");
    EXPECT_EQ(session->processes.started.size(), 2u);

    Start("MAINTENANCEPROGRAM=tools\\service.sh\r\nPASSWORDENABLED=YES\r\n");
    Run("at 10 key 122\n");
    EXPECT_TRUE(session->processes.started.empty());
    EXPECT_TRUE(session->log.Contains(std::string(texts::kMaintenanceNeedsPassword)));
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

TEST_F(ControlsSessionTest, TheScriptsJoystickAndMouseStepsDriveTheMenu) {
    Start("REPEATKEYDELAY=100\r\nMOUSETYPE=2\r\nMOUSESENSITIVITY=10\r\n");
    auto count = [](const Handed& handed, const std::string& what) {
        return std::count(handed.begin(), handed.end(), what);
    };
    // A held button acts at each poll, once per repeat delay.
    Handed handed = Press("at 100 joybutton 1 down\nat 250 joybutton 1 up\nend 300\n");
    EXPECT_GE(count(handed, "Do Run"), 1);
    EXPECT_LE(count(handed, "Do Run"), 2);
    handed = Press("at 400 joy y 65535\nat 1400 joy y 32767\nend 1500\n");
    EXPECT_GE(count(handed, "Do NextEntry"), 8);
    EXPECT_LE(count(handed, "Do NextEntry"), 10);
    EXPECT_EQ(count(handed, "Control PLAYER1_DOWN"), 0); // the joystick tells no plug-in
    // The trackball: one step for a movement beyond the sensitivity.
    handed = Press("at 1600 motion 3 40\nend 1800\n");
    EXPECT_EQ(handed, (Handed{"Control PLAYER1_DOWN", "Do NextEntry"}));
    // Pulled out, the pad does nothing; plugged in again, it browses.
    handed = Press("at 1900 joystick unplugged\nat 1950 joy x 0\nend 2400\n");
    EXPECT_EQ(handed, Handed{});
    handed = Press("at 2500 joystick plugged\nend 2700\n");
    EXPECT_GE(count(handed, "Do PreviousPage"), 1);
}

TEST_F(MaintenanceKeyTest, TheSessionNotesEveryActionAndTheFrontEndStillCarriesItOut) {
    Start("");
    Run("at 10 key 40\nat 20 key 38\n");
    ASSERT_EQ(session->handedActions.size(), 2u);
    EXPECT_EQ(session->handedActions[0].action, Action::NextEntry);
    // Noted when the window handles the press: at its step, or once the frame under way is shown.
    EXPECT_GE(session->handedActions[0].at, 10u);
    EXPECT_LT(session->handedActions[0].at, 20u);
    EXPECT_EQ(session->handedActions[1].action, Action::PreviousEntry);
    EXPECT_TRUE(subsystems.journal.Has("Action NextEntry"));
    EXPECT_TRUE(subsystems.journal.Has("Action PreviousEntry"));
}

TEST_F(MaintenanceKeyTest, AKeyIsHeldFromItsKeyDownToItsKeyUp) {
    Start("");
    Run("at 10 keydown 65\nat 20 keydown 17\n");
    EXPECT_TRUE(Front().KeyHeld(65));
    EXPECT_TRUE(Front().KeyHeld(17));
    EXPECT_FALSE(Front().KeyHeld(66));
    EXPECT_FALSE(Front().KeyHeld(0));
    EXPECT_FALSE(Front().KeyHeld(300));
    EXPECT_FALSE(Front().KeyHeld(-1));
    Run("at 30 keyup 65\n");
    EXPECT_FALSE(Front().KeyHeld(65));
    EXPECT_TRUE(Front().KeyHeld(17));
}

TEST(ControlsScriptTest, BadJoystickAndMouseStepsAreRefusedWithTheLine) {
    for (const char* line : {"at 1 joy z 5", "at 1 joy x 70000", "at 1 joy x -1", "at 1 joybutton 0 down",
                             "at 1 joybutton 33 down", "at 1 joybutton 2 pressed", "at 1 motion 5",
                             "at 1 joystick gone"}) {
        std::string error;
        EXPECT_FALSE(ParseDriverScript(std::string("# steps\n") + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
    std::string error;
    const auto script = ParseDriverScript("at 5 joy y 0\nat 6 joybutton 4 up\nat 7 motion -3 9\nat 8 joystick plugged\n",
                                          error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 4u);
    EXPECT_EQ(script->steps[0].axis, 1);
    EXPECT_EQ(script->steps[1].value, 4);
    EXPECT_FALSE(script->steps[1].down);
    EXPECT_EQ(script->steps[2].x, -3);
    EXPECT_EQ(script->steps[3].value, 1);
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

using PointerTest = testing::RecordedSessionTest;

// The pointer (light gun, touch screen, plain mouse) is heard whatever MOUSETYPE is; only spinners and
// trackballs take the relative mouse, and a light gun never touches it.
TEST_F(PointerTest, EveryMouseTypeHearsThePointerAndOnlyTheRelativeOnesTakeTheMouse) {
    struct Case {
        int type;
        bool opened;
    } cases[] = {{0, false}, {1, true}, {2, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        subsystems.journal.calls.clear();
        Start("MOUSETYPE=" + std::to_string(c.type) + "\r\n");
        Run("at 10 mouse 5 6\nat 20 click 7 8\nat 30 motion 0 500\nend 300\n");
        EXPECT_TRUE(subsystems.journal.Has("PluginPointer 5,6"));
        EXPECT_TRUE(subsystems.journal.Has("HandleClick 7,8"));
        EXPECT_EQ(session->mouse.opened, c.opened);
        EXPECT_EQ(session->mouse.reads > 0, c.opened);
        EXPECT_EQ(subsystems.journal.Has("Action NextEntry"), c.type == 2); // the spinner turns along X
        Run("at 400 focus lost\nend 450\n");
        EXPECT_EQ(session->mouse.releases, c.opened ? 1 : 0);
        EXPECT_FALSE(session->mouse.held);
    }
}

} // namespace
} // namespace quelix
