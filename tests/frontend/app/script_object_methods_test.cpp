// The script object's methods, family by family, as a script run through the test driver calls them
// on the menu cabinet: each table row is script code and what the log gained (LogToConsole lines and
// "MESSAGE: " message boxes, joined with "|").
#include "frontend/scripting/script_texts.h"
#include "platform/ledwiz/fake_transport.h"
#include "support/script_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScriptCabinet;
using testing::ScriptCase;

class ScriptMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cabinet.Start()); }
    ScriptCabinet cabinet;
};

TEST_F(ScriptMethodsTest, Variables) {
    cabinet.Check({
        {"StoreIntVar 0, 42\r\nLogToConsole GetIntVar(0)", "42"},
        {"LogToConsole GetIntVar(1)", "0"},
        {"StoreIntVar 256, 5\r\nLogToConsole GetIntVar(256)", "-1"},
        {"LogToConsole GetIntVar(-1)", "-1"},
        {"StoreIntVar 3, \"12\"\r\nLogToConsole GetIntVar(3)", "12"},
        {"StoreIntVar 3, 2.5\r\nLogToConsole GetIntVar(3)", "2"}, // CLng rounds half to even
        {"StoreFloatVar 1, 2.5\r\nLogToConsole GetFloatVar(1)", "2.5"},
        {"LogToConsole GetFloatVar(256)", "-1"},
        {"StoreStringVar 2, \"abc\"\r\nLogToConsole GetStringVar(2)", "abc"},
        {"StoreStringVar 2, 7\r\nLogToConsole TypeName(GetStringVar(2)) & GetStringVar(2)", "String7"},
        {"LogToConsole \"[\" & GetStringVar(300) & \"]\"", "[]"},
    });
}

TEST_F(ScriptMethodsTest, NamesAreMatchedWithoutCaseAndArgumentsAreCheckedAsTheLanguageDoes) {
    cabinet.Check({
        {"scriptobject.LOGTOCONSOLE \"by name\"", "by name"},
        {"ScriptObject.GetIntVar(0) : logtoconsole \"free\"", "free"},
        {"On Error Resume Next\r\nStoreIntVar 3, \"abc\"\r\nLogToConsole Err.Number", "13"},
        {"On Error Resume Next\r\nStoreIntVar 3\r\nLogToConsole Err.Number", "450"},
        {"On Error Resume Next\r\nStoreIntVar 3, 1, 2\r\nLogToConsole Err.Number", "450"},
        {"On Error Resume Next\r\nStoreStringVar 0, Null\r\nLogToConsole Err.Number", "94"},
        {"On Error Resume Next\r\nStoreIntVar 0, 3000000000\r\nLogToConsole Err.Number", "6"},
        {"On Error Resume Next\r\nScriptObject.NoSuchMethod\r\nLogToConsole Err.Number", "438"},
    });
}

TEST_F(ScriptMethodsTest, PropertiesAndEventValues) {
    cabinet.Check({
        {"LogToConsole GetLayoutProperty(\"snap_top\")", "-1"},
        {"SetLayoutProperty \" SNAP_TOP \", 12\r\nLogToConsole GetLayoutProperty(\"snap_top\")", "12"},
        {"LogToConsole GetLayoutProperty(\"Snap_Top\")", "12"},
        {"SetLayoutProperty \"nonsense\", 3\r\nLogToConsole GetLayoutProperty(\"nonsense\")", "-1"},
        {"MoveSnap 5, 6\r\nLogToConsole GetLayoutProperty(\"snap_left\") & \",\" & GetLayoutProperty(\"snap_top\")",
         "5,6"},
        {"LogToConsole GetConfigProperty(\"ROMDIR\")", "roms\\"},
        {"SetConfigProperty \"ROMDIR\", \"other\"\r\nLogToConsole GetConfigProperty(\"ROMDIR\")", "other"},
        {"SetConfigProperty \"PLUGINDIR\", \"x\"\r\nLogToConsole GetConfigProperty(\"PLUGINDIR\")", "plugins\\"},
        {"LogToConsole GetConfigProperty(\"LAYOUTDIR\") = GetConfigProperty(\"TEMPLATEDIR\")", "True"},
        {"LogToConsole \"[\" & GetConfigProperty(\"NOKEY\") & \"]\"", "[]"},
        {"LogToConsole GetConfigPropertyInt(\"LAYOUT_RESOLUTIONX\") & \"x\" & GetConfigPropertyInt(\"LAYOUT_RESOLUTIONY\")",
         "640x480"},
        {"SetConfigPropertyInt \"LAYOUTORIENTATION\", 2\r\nLogToConsole GetConfigPropertyInt(\"LAYOUTORIENTATION\")",
         "LayoutOrientation Set|2"},
        {"RotateScreen 1\r\nLogToConsole GetConfigPropertyInt(\"LAYOUTORIENTATION\")", "1"},
        {"LogToConsole GetConfigPropertyInt(\"OTHER\")", "-1"},
        {"LogToConsole GetQuelixVariableInt(\" nbitem \") & GetQuelixVariableInt(\"x\")", "4-1"}, // filled at start-up
        {"LogToConsole \"[\" & GetQuelixVariable(\"nothing\") & \"]\"", "[]"},
    });
    ScriptObject& object = cabinet.LayoutObject();
    object.eventValues.rom = "pong";
    object.eventValues.itemCount = 4;
    cabinet.Check({
        {"LogToConsole GetQuelixVariable(\"  Rom \") & GetQuelixVariableInt(\"NBITEM\")", "pong4"},
    });
}

TEST_F(ScriptMethodsTest, PluginIdentity) {
    ScriptHost& host = cabinet.Host();
    host.ReleasePluginEngine(3);
    ASSERT_TRUE(host.StartPluginEngine(3, "Demo.QLXPLUG"));
    EXPECT_EQ(cabinet.RunPlugin(3, "LogToConsole GetPluginFileName() & \" \" & GetPluginConfigFileName()"),
              "Demo.QLXPLUG Demo.plugcfg");
    host.ReleasePluginEngine(4);
    ASSERT_TRUE(host.StartPluginEngine(4, "Other.vbs"));
    EXPECT_EQ(cabinet.RunPlugin(4, "LogToConsole GetPluginConfigFileName()"), "Other.plugcfg");
}

TEST_F(ScriptMethodsTest, EachSlotHasItsOwnStores) {
    cabinet.RunLayout("StoreIntVar 0, 1\r\nAddToStringList 1, \"layout\"");
    cabinet.RunPlugin(0, "StoreIntVar 0, 2");
    EXPECT_EQ(cabinet.RunPlugin(1, "LogToConsole GetIntVar(0) & GetStringListSize(1)"), "00");
    EXPECT_EQ(cabinet.RunPlugin(0, "LogToConsole GetIntVar(0)"), "2");
    EXPECT_EQ(cabinet.RunLayout("LogToConsole GetIntVar(0) & GetStringListSize(1)"), "11");
}

TEST_F(ScriptMethodsTest, GameListAndLists) {
    cabinet.Check({
        {"LogToConsole GameListGetSize() & \" \" & GameListGetSelectedIndex()", "4 0"},
        {"LogToConsole GameListGetSelectedGame()", "breakout"},
        {"LogToConsole GameListGetGameNameAt(1)", "pong"},
        {"LogToConsole \"[\" & GameListGetGameNameAt(4) & GameListGetGameNameAt(-1) & \"]\"", "[]"},
        {"LogToConsole GameListGetTitleOf(\"pong\")", "Title of pong"},
        {"LogToConsole GameListGetTitleOf(\"nothere\")", "NOT_FOUND"},
        {"LogToConsole GetGameListAt(2) & \" \" & GetCustomListAt(2) & \" \" & GetFavoryListAt(2)", "pongd pongd pongd"},
        {"LogToConsole \"[\" & GetGameListAt(99) & GetGameListAt(-1) & GetGameExtensionListAt(99) & \"]\"", "[]"},
        {"LogToConsole GetGameListSize()", "4"},
        {"LogToConsole GetSimilarListSize() & \"[\" & GetSimilarListAt(0) & \"]\"", "0[]"},
        {"AddToCustomList \"a\", \"zip\"\r\nInsertCustomListAt 0, \"b\", \"7z\"\r\nInsertCustomListAt 5, \"c\", \"\"\r\n"
         "Switch_To_CustomList\r\nLogToConsole GetCustomListSize() & GetGameListAt(0) & GetGameExtensionListAt(0) & "
         "GetGameListAt(1)",
         "2b7za"},
        {"InsertCustomListAt -1, \"d\", \"\"\r\nLogToConsole GetCustomListSize()", "2"},
        {"ClearCustomList\r\nLogToConsole GetCustomListSize()", "0"},
        {"Switch_To_GameList\r\nLogToConsole GetGameListSize()", "4"},
        {"LogToConsole Find_ParentRom(\"pongd\")", "pongd"},
    });
}

TEST_F(ScriptMethodsTest, StringLists) {
    cabinet.Check({
        {"AddToStringList 1, \"x\"\r\nAddToStringList 1, \"y\"\r\nInsertStringListAt 1, 1, \"z\"\r\n"
         "LogToConsole GetStringListSize(1) & GetStringListValueAt(1, 0) & GetStringListValueAt(1, 1) & "
         "GetStringListValueAt(1, 2)",
         "3xzy"},
        {"LogToConsole \"[\" & GetStringListValueAt(1, 3) & GetStringListValueAt(1, -1) & GetStringListValueAt(9, 0) & \"]\"",
         "[]"},
        {"LogToConsole FindInStringList(1, \"y\") & FindInStringList(1, \"q\") & FindInStringList(7, \"x\")", "2-1-1"},
        {"LogToConsole GetStringListSize(0) & GetStringListSize(6) & GetStringListSize(5)", "-1-10"},
        {"InsertStringListAt 1, 5, \"w\"\r\nInsertStringListAt 1, 3, \"end\"\r\nLogToConsole GetStringListValueAt(1, 3)",
         "end"},
        {"ClearStringList 1\r\nLogToConsole GetStringListSize(1)", "0"},
        {"AddToStringList 6, \"no\"\r\nClearStringList 0\r\nLogToConsole \"quiet\"", "quiet"},
    });
}

TEST_F(ScriptMethodsTest, ActionsMoveTheMenuAndRunGames) {
    cabinet.Check({
        // Each move tells the plug-ins.
        {"ActionGameListNext\r\nActionGameListNext\r\nLogToConsole GameListGetSelectedIndex()",
         "#PLUGIN:_ChangeListItem|#PLUGIN:_ChangeListItem|2"},
        {"ActionGameListPrevious\r\nLogToConsole GameListGetSelectedGame()", "#PLUGIN:_ChangeListItem|pong"},
        {"ActionInsertCredit1\r\nActionBack", ""},
    });
    EXPECT_TRUE(cabinet.subsystems.scripts.actions.journal.Has("Credit1"));
    EXPECT_TRUE(cabinet.subsystems.scripts.actions.journal.Has("Back"));
    cabinet.RunLayout("Run_Game \"rebound\"");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    // The rom goes to the emulator as one argument, by its path in the rom folder.
    EXPECT_TRUE(cabinet.session->processes.started[0].arguments.back().ends_with("rebound"));
}

TEST_F(ScriptMethodsTest, Trajectories) {
    cabinet.files.AddFile("traj.txt", "10,20,0,0,0;\r\n30,40,0,0,0;\r\n50,60,0,0,0;\r\n");
    cabinet.Check({
        {"LogToConsole TrajectoryLoad(0, \"traj.txt\")", "3"},
        {"LogToConsole TrajectoryGetX(0) & \",\" & TrajectoryGetY(0) & \" \" & TrajectoryGetIndex(0)", "10,20 0"},
        {"LogToConsole TrajectoryNext(0) & TrajectoryNext(0) & TrajectoryNext(0)", "120"}, // the points loaded
        {"LogToConsole TrajectoryGetXAt(0, 2) & \",\" & TrajectoryGetYAt(0, 2)", "50,60"},
        {"LogToConsole TrajectoryGetXAt(0, 3) & TrajectoryGetYAt(0, -1)", "00"},
        {"TrajectoryNext 0\r\nTrajectoryReset 0\r\nLogToConsole TrajectoryGetIndex(0)", "0"},
        {"LogToConsole TrajectoryLoad(0, \"missing.txt\") & TrajectoryGetXAt(0, 0)", "00"}, // loading clears
        {"LogToConsole TrajectoryNext(20)",
         "MESSAGE: " + std::string(texts::kInvalidTrajectoryNumber) + "|-1"},
        {"LogToConsole TrajectoryNext(1)", "0"}, // nothing loaded
    });
}

TEST_F(ScriptMethodsTest, PointerAndKeys) {
    cabinet.Run("at 100 mouse 30 40\nat 150 key 40\n");
    cabinet.Check({
        {"LogToConsole PointerGetX() & \",\" & PointerGetY()", "30,40"},
        {"LogToConsole PointerIsButton1Pressed() & PointerIsButton2Pressed()", "FalseFalse"},
        {"LogToConsole GetKeyCode()", "40"},
        {"RegisterKeyCode 50\r\nRegisterKeyCode 50\r\nLogToConsole \"[\" & GetActionKeyPressed() & \"]\"", "[]"},
        {"LogToConsole IsKeyPressed(40)", "False"},
    });
    EXPECT_EQ(cabinet.LayoutObject().keyCodes, std::vector<int32_t>{50});
    cabinet.RunLayout("SetOverrideKeyPressed");
    EXPECT_TRUE(cabinet.subsystems.scripts.frontEnd.keyConsumed);
}

TEST_F(ScriptMethodsTest, SpritesAndZones) {
    cabinet.WritePicture("pic.png", 20, 10, testing::kSnapColour);
    const std::string invalid = "MESSAGE: " + std::string(texts::kInvalidSpriteNumber);
    cabinet.Check({
        {"SpriteDraw 3, 0, 0, 255", "MESSAGE: Sprite #3 not initialized!"},
        {"SpriteCreate 255, \"pic.png\"", invalid},
        {"SpriteCreate -1, \"pic.png\"", invalid},
        {"SpriteCreate 1, \"pic.png\"\r\nSpriteCreate 2, \"pic.png\"", ""},
        {"SpritePlace 1, 0, 0\r\nSpritePlace 2, 19, 9\r\nLogToConsole SpriteCollision(1, 2)", "True"},
        // Right and bottom edges are outside: touching is no collision.
        {"SpritePlace 2, 20, 0\r\nLogToConsole SpriteCollision(1, 2)", "False"},
        {"SpritePlaceResize 1, 0, 0, 21, 5\r\nLogToConsole SpriteCollision(1, 2)", "True"},
        {"LogToConsole SpriteCollision(1, 7)", "MESSAGE: Sprite #7 not initialized!|False"},
        {"ZoneActionDefine 0, 10, 10, 20, 20\r\nLogToConsole ZoneActionTestPoint(0, 10, 10) & "
         "ZoneActionTestPoint(0, 19, 19) & ZoneActionTestPoint(0, 20, 15) & ZoneActionTestPoint(0, 15, 20)",
         "TrueTrueFalseFalse"},
        {"LogToConsole ZoneActionTestPoint(1, 0, 0)", "MESSAGE: ZoneAction #1 not initialized!|False"},
        {"ZoneActionDefine 255, 0, 0, 1, 1", invalid},
        {"SpritePlace 1, 12, 12\r\nLogToConsole SpriteInZone(1, 0)", "TRUE|True"},
        {"SpritePlace 1, 100, 100\r\nLogToConsole SpriteInZone(1, 0)", "FALSE|False"},
        {"SpriteAddAnimationFrame 1, \"x.png\"\r\nSpriteSetAnimationDelay 1, 5", ""},
    });
}

TEST_F(ScriptMethodsTest, SpritesDrawOnTheBackBuffer) {
    cabinet.WritePicture("pic.png", 20, 10, testing::kSnapColour);
    Surface& back = cabinet.session->device->BackBuffer();
    cabinet.RunLayout("ClearScreen\r\nSpriteCreate 1, \"pic.png\"\r\nSpriteDraw 1, 100, 50, 255");
    EXPECT_EQ(back.At(100, 50), testing::kSnapColour);
    EXPECT_EQ(back.At(119, 59), testing::kSnapColour);
    EXPECT_EQ(back.At(120, 59), 0);
    cabinet.RunLayout("SpriteDrawResize 1, 200, 200, 40, 20, 255");
    EXPECT_EQ(back.At(239, 219), testing::kSnapColour);
    cabinet.RunLayout("ZoneActionDefine 0, 300, 300, 310, 310\r\nZoneActionDraw 0");
    EXPECT_EQ(back.At(300, 300), 0xFFFF);
    EXPECT_EQ(back.At(309, 305), 0xFFFF);
    EXPECT_EQ(back.At(305, 305), 0);
}

TEST_F(ScriptMethodsTest, TextBoxes) {
    cabinet.WritePicture("font.png", 64, 64, 0xFFFF);
    const std::string invalid = "MESSAGE: " + std::string(texts::kInvalidScrollNumber);
    cabinet.Check({
        {"ScrollTextCreate 20, \"font.png\", 8, 8, 8, 100, 8", invalid},
        {"ZoneTextCreate 100, \"font.png\", 8, 8, 8, 100, 8", invalid},
        {"ScrollTextSetText -1, \"x\"", invalid},
        // Cells or rows of no size draw nothing (and divide by nothing).
        {"ScrollTextCreate 0, \"font.png\", 0, 8, 0, 100, 8\r\nScrollTextScroll 0, 5\r\nScrollTextDisplay 0, 255", ""},
        {"ZoneTextCreate 0, \"font.png\", 8, 0, 0, 100, 8\r\nZoneTextSetText 0, \"ABC\"\r\nZoneTextDraw 0, 0, 0, 255", ""},
        {"ScrollTextCreate 1, \"font.png\", 8, 8, 8, 100, 8\r\nScrollTextSetBackGroundColor 1, ColorRGB(31, 0, 0)\r\n"
         "ScrollTextScroll 1, 3\r\nScrollTextPlaceResize 1, 0, 0, 50, 4\r\nScrollTextDraw 1, 10, 10, 100",
         ""},
        {"ScrollTextCreate 2, \"font.png\", 8, 8, 8, -5, 100000\r\nScrollTextScroll 2, 1\r\nScrollTextDisplay 2, 255", ""},
    });
    Surface& back = cabinet.session->device->BackBuffer();
    cabinet.RunLayout("ClearScreen\r\nZoneTextCreate 3, \"font.png\", 8, 8, 8, 64, 8\r\n"
                      "ZoneTextSetBackGroundColor 3, 31\r\nZoneTextSetText 3, \"A\"\r\nZoneTextDraw 3, 0, 0, 255");
    EXPECT_EQ(back.At(0, 0), 0xFFFF); // the cell of "A"
    EXPECT_EQ(back.At(9, 0), 31);     // the background after it
}

TEST_F(ScriptMethodsTest, ScreenAndDrawing) {
    cabinet.Check({
        {"LogToConsole ColorRGB(31, 63, 31)", "33791"},
        {"LogToConsole ColorRGB(0, 256, 0) & \" \" & ColorRGB(0, 0, 511)", "0 255"},
        {"LogToConsole GetCurrentLayer()", "0"},
        {"SetTextColor 1, 2, 3\r\nSetTransparentColor 255, 0, 255\r\nSetFont \"Courier\"", ""},
        {"LogToScreen 0, 0, \"hello\"\r\nDrawText 0, 0, \"x\", 8, 8\r\nDrawTextInRect 0, 0, 10, 10, \"x\", 8, 8", ""},
        {"ImageDrawResize \"missing.png\", 0, 0, 10, 10, 255, True", ""},
        {"CocktailDisplay True", ""},
    });
    ScriptObject& object = cabinet.LayoutObject();
    EXPECT_EQ(object.textColour, 0x030201u);
    EXPECT_EQ(object.transparentColour, 0xFF00FFu);
    EXPECT_EQ(object.fontName, "Courier");
    EXPECT_TRUE(object.cocktail);

    const size_t presented = cabinet.session->Presented().PresentedCount();
    cabinet.RunLayout("RefreshScreen");
    EXPECT_EQ(cabinet.session->Presented().PresentedCount(), presented + 1);
    cabinet.RunLayout("DisplayQuelix");
    EXPECT_EQ(cabinet.session->device->BackBuffer().At(5, 5), testing::kBackgroundColour);
    cabinet.RunLayout("ClearScreen");
    EXPECT_EQ(cabinet.session->device->BackBuffer().At(5, 5), 0);
}

TEST_F(ScriptMethodsTest, PicturesAreDrawnSizedAndKeptCached) {
    cabinet.WritePicture("wide.png", 40, 10, testing::kSnapColour);
    Surface& back = cabinet.session->device->BackBuffer();
    // Kept in proportion: 40 by 10 in a 40 by 40 box is centred, 10 high.
    cabinet.RunLayout("ClearScreen\r\nImageDrawResize \"wide.png\", 0, 0, 40, 40, 255, True");
    EXPECT_EQ(back.At(20, 10), 0);
    EXPECT_EQ(back.At(20, 15), testing::kSnapColour);
    cabinet.RunLayout("ClearScreen\r\nImageDrawResize \"wide.png\", 0, 0, 40, 40, 255, False");
    EXPECT_EQ(back.At(20, 10), testing::kSnapColour);
    // The same file again is not decoded again; a changed file is.
    cabinet.WritePicture("wide.png", 40, 10, testing::kSelectionColour);
    cabinet.files.SetModifiedTime("wide.png", 12345);
    cabinet.RunLayout("ImageDrawResize \"wide.png\", 0, 0, 40, 40, 255, False");
    EXPECT_EQ(back.At(20, 10), testing::kSelectionColour);
}

TEST_F(ScriptMethodsTest, SoundAndLighting) {
    cabinet.Check({
        {"LogToConsole Is_MP3Playing()", "-1"},
        {"Play_MP3 \"music\\a.mp3\"\r\nLogToConsole Is_MP3Playing()", "1"},
        {"Stop_MP3\r\nPlaySound \"navigate.wav\"\r\nLogToConsole Is_MP3Playing()", "-1"},
        {"LEDWIZ_Init 257\r\nLEDWIZ_SetState 257, 3, 1\r\nLEDWIZ_SetState 257, 3, 0\r\nLEDWIZ_SetIntensity 258, 4, 48\r\n"
         "LEDWIZ_ClearStates\r\nLEDWIZ_ClearProfiles\r\nLEDWIZ_Send\r\nLEDWIZ_Init -2147483648",
         ""},
    });
    const auto& media = cabinet.subsystems.scripts.media.journal;
    EXPECT_TRUE(media.Has("PlayMusic music\\a.mp3"));
    EXPECT_TRUE(media.Has("PlaySound navigate.wav"));
}

// The lighting calls as the front end's lamps receive them.
class RecordingLamps final : public LightingHooks {
public:
    bool LedWizInit(int board) override {
        calls.push_back("Init " + std::to_string(board));
        return board == 1;
    }
    void LedWizClearStates() override { calls.push_back("ClearStates"); }
    void LedWizClearProfiles() override { calls.push_back("ClearProfiles"); }
    void LedWizSetState(int board, int output, bool on) override {
        calls.push_back("SetState " + std::to_string(board) + " " + std::to_string(output) + (on ? " on" : " off"));
    }
    void LedWizSetIntensity(int board, int output, int level) override {
        calls.push_back("SetIntensity " + std::to_string(board) + " " + std::to_string(output) + " " +
                        std::to_string(level));
    }
    void LedWizSend() override { calls.push_back("Send"); }
    std::vector<std::string> calls;
};

TEST(ScriptLightingTest, ScriptUnitsBecomeTheLampsBoardsOneForOne) {
    RecordingLamps lamps;
    ScriptLightingAdapter adapter(lamps);
    // The script passes device - 17: devices 257 to 272 are the library's units 240 to 255, boards 1 to 16.
    adapter.Init(240);
    adapter.SetState(240, 3, true);
    adapter.SetState(240, 3, false);
    adapter.SetIntensity(255, 4, 48);
    adapter.SetIntensity(256, 4, 48); // no board
    adapter.ClearStates();
    adapter.ClearProfiles();
    adapter.Send();
    adapter.Init(-2147483647 - 1);
    const std::vector<std::string> expected = {"Init 1",  "SetState 1 3 on", "SetState 1 3 off", "SetIntensity 16 4 48",
                                               "SetIntensity 0 4 48", "ClearStates", "ClearProfiles", "Send",
                                               "Init 0"};
    EXPECT_EQ(lamps.calls, expected);
}

TEST(ScriptLightingTest, AScriptLightsALampOnTheBoard) {
    ledwiz::FakeTransport fake;
    fake.Plug(0xF0, false);
    ScriptCabinet cabinet({"breakout", "pong"}, false, "LEDWIZENABLED=YES\r\n", &fake);
    ASSERT_TRUE(cabinet.Start());
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    fake.ClearWritten();
    // Device 257 is board 1; "off" reaches the same board as "on".
    cabinet.RunLayout("LEDWIZ_Init 257\r\nLEDWIZ_SetState 257, 3, 1\r\nLEDWIZ_Send");
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    ASSERT_FALSE(fake.WrittenTo(0xF0).empty());
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 4, 0, 0, 0, 2, 0, 0}));
    cabinet.RunLayout("LEDWIZ_SetState 257, 3, 0\r\nLEDWIZ_Send");
    ASSERT_TRUE(cabinet.subsystems.lightingDriver.Flush());
    EXPECT_EQ(fake.WrittenTo(0xF0).back(), (ledwiz::Report{0, 64, 0, 0, 0, 0, 2, 0, 0}));
}

TEST_F(ScriptMethodsTest, TheRest) {
    cabinet.files.AddFile("notes.txt", "intro\r\n[Start] pong\r\nline a\r\nline b\r\n[end]\r\nafter\r\n");
    cabinet.Check({
        {"ShowMessage \"Hello\"", "MESSAGE: Hello"},
        {"LogToConsole GetRandomNumber(5, 5) & GetRandomNumber(5, 3)", "55"},
        {"r = GetRandomNumber(1, 3)\r\nLogToConsole (r = 1 Or r = 2)", "True"},
        {"LogToConsole GetMilliSecondCount() = GetMilliSecondCount()", "True"},
        {"LogToConsole FileExtract(\"notes.txt\", \"[start]\", \"[END]\")", "[START] PONGLINE ALINE B"},
        {"LogToConsole \"[\" & FileExtract(\"missing.txt\", \"a\", \"b\") & FileExtract(\"notes.txt\", \"zz\", \"b\") & "
         "FileExtract(\"notes.txt\", \"line a\", \"LINE\") & \"]\"",
         "[]"},
        {"LogToConsole FileExtract(\"notes.txt\", \"line b\", \"nowhere\")", "LINE B[END]AFTER"},
        {"StartThread", ""},
    });
    // A different number for calls in the same millisecond: the generator is not seeded at every call.
    EXPECT_EQ(cabinet.RunLayout("d = False\r\nf = GetRandomNumber(0, 1000000)\r\nFor i = 1 To 20\r\n"
                                "If GetRandomNumber(0, 1000000) <> f Then d = True\r\nNext\r\nLogToConsole d"),
              "True");
}

TEST_F(ScriptMethodsTest, RunProcessStartsFromAnArgumentList) {
    cabinet.Check({
        {"LogToConsole RunProcess(\"\"\"C:\\Program Files\\tool.exe\"\" -a \"\"b c\"\" d;rm\", True)", "True"},
        {"LogToConsole RunProcess(\"   \", False)", "False"},
    });
    const auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string> expected = {cabinet.files.HostPath("C:\\Program Files\\tool.exe"), "-a", "b c",
                                               "d;rm"};
    EXPECT_EQ(started[0].arguments, expected);
    EXPECT_TRUE(started[0].hidden);
}

TEST(ScriptMethodTableTest, EveryNameIsFoundWithoutRegardToCaseAndSecondNamesShareTheFirstOnesFunction) {
    const auto table = ScriptMethodTable();
    EXPECT_GE(table.size(), 140u);
    ScriptCabinet cabinet; // nothing started: the object only needs its services to exist
    vbs::Ref<ScriptObject> held = vbs::MakeRef<ScriptObject>(cabinet.subsystems.scripts.services);
    ScriptObject& object = *held;
    for (size_t i = 0; i < table.size(); ++i) {
        std::string upper(table[i].name);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(object.FindMember(upper), static_cast<int>(i)) << upper;
    }
    EXPECT_EQ(object.FindMember("GetFavoryListAt") >= 0, true);
    EXPECT_EQ(table[static_cast<size_t>(object.FindMember("GetFavoryListAt"))].call,
              table[static_cast<size_t>(object.FindMember("GetGameListAt"))].call);
    EXPECT_EQ(object.FindMember("SpriteCreat"), vbs::Object::kNoMember);
    EXPECT_EQ(object.FindMember(""), vbs::Object::kNoMember);
}

} // namespace
} // namespace quelix
