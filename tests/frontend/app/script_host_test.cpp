// The script host in the running front end: slots, errors and their dialog, and budgets.
#include "frontend/scripting/readable_paths.h"
#include "frontend/scripting/script_texts.h"
#include "support/script_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScriptCabinet;

class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cabinet.Start()); }
    ScriptHost& Host() { return cabinet.Host(); }
    ScriptCabinet cabinet;
};

TEST_F(ScriptHostTest, TheLayoutEngineStartsOnceAndEveryPluginSlotHasItsOwn) {
    ASSERT_TRUE(Host().LayoutSlot().active);
    const vbs::Engine* engine = Host().LayoutSlot().engine.get();
    EXPECT_TRUE(Host().StartLayoutEngine());
    EXPECT_EQ(Host().LayoutSlot().engine.get(), engine);
    for (int slot = 0; slot < ScriptHost::kPluginSlotCount; ++slot) {
        ASSERT_TRUE(Host().PluginSlot(slot).active) << slot; // started at the activation
        EXPECT_EQ(Host().PluginSlot(slot).object->slot, slot);
    }
    EXPECT_NE(Host().PluginSlot(0).object.Get(), Host().PluginSlot(1).object.Get());
    EXPECT_NE(Host().PluginSlot(0).object.Get(), Host().LayoutSlot().object.Get());
    // Code added earlier stays: procedures and script-level variables of one slot.
    cabinet.RunLayout("Dim total\r\nSub Add(n)\r\ntotal = total + n\r\nEnd Sub");
    EXPECT_EQ(cabinet.RunLayout("Add 2\r\nAdd 3\r\nLogToConsole total"), "5");
    EXPECT_EQ(cabinet.RunLayout("scriptobject.ShowMessage \"lower case\""), "MESSAGE: lower case");
}

TEST_F(ScriptHostTest, ASyntaxErrorIsReportedWithItsLine) {
    const std::string log = cabinet.RunLayout("x = 1\r\nIf x Then\r\nx = 2\r\n");
    EXPECT_NE(log.find("Src: Microsoft VBScript compilation error|Line:"), std::string::npos) << log;
    EXPECT_NE(Host().OpenDialog(), nullptr);
}

TEST_F(ScriptHostTest, ARunTimeErrorShowsItsTextThenTheDialogWithTheFailingLineThenTheFrontEndEnds) {
    // The failing line's text is also the text of an earlier line: the dialog selects the one that
    // failed, by its index.
    const std::string code = "y = 1\r\nx = 1 / y\r\ny = 0\r\nx = 1 / y\r\nLogToConsole \"not reached\"";
    const std::string log = cabinet.RunLayout(code);
    const std::string text = "Division by zero\r\nSrc: Microsoft VBScript runtime error\r\nLine:3 \r\nError:11 \r\n"
                             "Scode:800a000b";
    EXPECT_EQ(Host().LayoutSlot().lastErrorText, text);
    EXPECT_EQ(Host().LayoutSlot().lastErrorLine, 3);
    ASSERT_FALSE(cabinet.session->messages.messages.empty());
    EXPECT_EQ(cabinet.session->messages.messages.back().text, text);
    EXPECT_EQ(log.find("not reached"), std::string::npos);

    const ScriptErrorDialog* dialog = Host().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ErrorText(), text); // the layout slot's own text, not an empty one
    EXPECT_EQ(dialog->SelectedLine(), 3);
    EXPECT_EQ(dialog->LineText(), "x = 1 / y");
    EXPECT_EQ(dialog->Code(), code);

    // The dialog is drawn over the menu and takes the keys: the list does not move, nothing runs.
    cabinet.Run("at 100 key 40\nat 150 shot dialog\n");
    EXPECT_FALSE(cabinet.session->Quit());
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_EQ(cabinet.RunLayout("LogToConsole \"after\""), "");
    EXPECT_EQ(cabinet.Pixel(600, 35), 0x0010);          // the caption bar
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour); // the menu around it

    cabinet.Run("at 300 key 13\n");
    EXPECT_TRUE(cabinet.session->Quit());
    EXPECT_EQ(cabinet.session->ExitCode(), 0);
    EXPECT_EQ(Host().OpenDialog(), nullptr);
}

TEST_F(ScriptHostTest, TheDialogClosesOnItsOkButton) {
    cabinet.RunPlugin(2, "Err.Raise 5");
    ASSERT_NE(Host().OpenDialog(), nullptr);
    EXPECT_EQ(Host().PluginSlot(2).lastErrorLine, 0);
    const Rect ok = ScriptErrorDialog::OkButton(640, 480);
    cabinet.Run("at 100 click 5 5\n"); // beside the button: still open
    EXPECT_FALSE(cabinet.session->Quit());
    cabinet.Run("at 300 click " + std::to_string(ok.Left() + 3) + " " + std::to_string(ok.Top() + 3) + "\n");
    EXPECT_TRUE(cabinet.session->Quit());
}

TEST_F(ScriptHostTest, WithoutTheDisplayALayoutErrorIsOnlyReportedAndAPluginErrorGoesToTheDesktop) {
    cabinet.Front().Flags().displayUsable = false;
    cabinet.RunLayout("Err.Raise 6");
    EXPECT_EQ(Host().OpenDialog(), nullptr);
    EXPECT_EQ(cabinet.RunLayout("LogToConsole \"still running\""), "still running");

    cabinet.RunPlugin(0, "LogToConsole \"first\"\r\nx = CLng(\"abc\")");
    EXPECT_EQ(Host().OpenDialog(), nullptr);
    const auto& messages = cabinet.session->messages.messages;
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().caption, texts::kScriptErrorCaption);
    EXPECT_NE(messages.back().text.find("Type mismatch"), std::string::npos);
    EXPECT_NE(messages.back().text.find("x = CLng(\"abc\")"), std::string::npos); // the failing line
    cabinet.Run("at 50 mouse 1 1\n");
    EXPECT_TRUE(cabinet.session->Quit());
}

TEST_F(ScriptHostTest, ASilentSlotStoresItsErrorWithoutAMessageBox) {
    cabinet.Front().Flags().displayUsable = false;
    Host().LayoutSlot().silent = true;
    const size_t shown = cabinet.session->messages.messages.size();
    cabinet.RunLayout("Err.Raise 9");
    EXPECT_EQ(cabinet.session->messages.messages.size(), shown);
    EXPECT_NE(Host().LayoutSlot().lastErrorText.find("Subscript out of range"), std::string::npos);
}

TEST_F(ScriptHostTest, ScriptsThatLoopOrRecurseEndWithAnErrorNotAFrozenCabinet) {
    Host().SetEventBudget(0, 200000);
    cabinet.Front().Flags().displayUsable = false; // reported, and the layout slot goes on
    cabinet.RunLayout("Do\r\nLoop");
    EXPECT_NE(Host().LayoutSlot().lastErrorText.find(texts::kScriptOverBudget), std::string::npos);
    // On Error Resume Next does not hold the budget off.
    cabinet.RunLayout("On Error Resume Next\r\nWhile True\r\nWend");
    EXPECT_NE(Host().LayoutSlot().lastErrorText.find(texts::kScriptOverBudget), std::string::npos);
    cabinet.RunLayout("Function F(n)\r\nF = F(n + 1)\r\nEnd Function\r\nF 1");
    EXPECT_NE(Host().LayoutSlot().lastErrorText.find("Out of stack space"), std::string::npos);
    EXPECT_EQ(cabinet.RunLayout("LogToConsole \"alive\""), "alive");
}

TEST_F(ScriptHostTest, ScriptsReadFilesOnlyBelowTheCabinetAndItsConfiguredFolders) {
    cabinet.RunLayout("Set fso = CreateObject(\"Scripting.FileSystemObject\")");
    cabinet.Check({
        {"LogToConsole fso.FileExists(\"roms\\pong.zip\") & fso.FolderExists(\"layouts\\Demo\")", "TrueTrue"},
        {"LogToConsole fso.OpenTextFile(\"roms\\..\\Quelix.cfg\").ReadLine()", "CONFIGNAME=Menu test"},
        {"On Error Resume Next\r\nLogToConsole fso.FileExists(\"/etc/shadow\")\r\nLogToConsole Err.Number", "70"},
        {"On Error Resume Next\r\nSet f = fso.OpenTextFile(\"..\\secret.txt\")\r\nLogToConsole Err.Number & \" \" & "
         "Err.Description",
         "70 Permission denied"},
        {"On Error Resume Next\r\nx = fso.FolderExists(\"roms\\..\\..\\x\")\r\nLogToConsole Err.Number", "70"},
        {"On Error Resume Next\r\nx = fso.FileExists(\"C:\\Windows\\win.ini\")\r\nLogToConsole Err.Number", "70"},
    });
}

TEST(ReadablePathsTest, PathsAreComparedByTheirComponents) {
    using Components = std::vector<std::string>;
    EXPECT_EQ(NormalisedComponents("Roms\\.\\a\\..\\B.zip"), (Components{"roms", "b.zip"}));
    EXPECT_EQ(NormalisedComponents("..\\x"), (Components{"..", "x"}));
    EXPECT_EQ(NormalisedComponents("/a/../../b"), (Components{"/", "b"}));
    EXPECT_EQ(NormalisedComponents("C:\\Games\\"), (Components{"c:", "games"}));
    EXPECT_EQ(NormalisedComponents(""), Components{});
}

TEST_F(ScriptHostTest, DisplayQuelixInsideAFrameEventDoesNotDrawAnotherFrame) {
    ScriptObject& object = cabinet.LayoutObject();
    cabinet.RunLayout("ClearScreen");
    object.drawingFrame = true;
    cabinet.RunLayout("DisplayQuelix");
    EXPECT_EQ(cabinet.session->device->BackBuffer().At(5, 5), 0);
    object.drawingFrame = false;
    cabinet.RunLayout("DisplayQuelix");
    EXPECT_EQ(cabinet.session->device->BackBuffer().At(5, 5), testing::kBackgroundColour);
}

TEST_F(ScriptHostTest, EveryScriptObjectIsGivenTheEventValuesOfTheSelectedEntry) {
    cabinet.RunLayout("ActionGameListNext"); // pong
    cabinet.subsystems.scripts.pluginHooks.FillCurrentItem();
    const std::string read =
        "LogToConsole GetQuelixVariable(\"ROM\") & \"|\" & GetQuelixVariable(\"ROMFILENAME\") & \"|\" & "
        "GetQuelixVariable(\"ROMTITLE\") & \"|\" & GetQuelixVariable(\"CONFIGNAME\") & \"|\" & "
        "GetQuelixVariable(\"CONFIGTITLE\") & \"|\" & GetQuelixVariable(\"TRANSLATEDROM\") & \"|\" & "
        "GetQuelixVariable(\"EMULATOREXE\") & \"|\" & GetQuelixVariableInt(\"NBITEM\") & \"|\" & "
        "GetQuelixVariableInt(\"NBSELECTEDITEMINDEX\")";
    const std::string expected = "pong|pong.zip|Title of pong|Quelix.cfg|Menu test|" +
                                 std::string(texts::kNoTranslator) + "|/usr/games/mame|4|1";
    EXPECT_EQ(cabinet.RunLayout(read), expected);
    EXPECT_EQ(cabinet.RunPlugin(7, read), expected);
}

TEST_F(ScriptHostTest, AReloadGivesEveryPluginSlotAFreshEngine) {
    cabinet.RunPlugin(5, "StoreIntVar 0, 9\r\nDim kept : kept = 1");
    cabinet.subsystems.scripts.pluginHooks.Reload();
    EXPECT_EQ(cabinet.RunPlugin(5, "LogToConsole GetIntVar(0) & \"[\" & kept & \"]\""), "0[]");
}

} // namespace
} // namespace quelix
