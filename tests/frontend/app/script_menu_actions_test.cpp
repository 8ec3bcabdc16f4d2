// What a script's list, favourites and back methods do to the menu, run through the test driver on
// the menu cabinet: the list the menu shows, the user list file, the configuration gone back to. Each
// table row is script code and what the log gained (LogToConsole lines joined with "|").
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/navigation/navigation_texts.h"
#include "support/script_cabinet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelix {
namespace {

using testing::ScriptCabinet;
using testing::ScriptCase;

constexpr const char* kShownList = "LogToConsole GameListGetSize() & \":\" & GetGameListAt(0) & \",\" & GetGameListAt(1)";

std::string Shown(const std::string& before) {
    return before + "\r\n" + kShownList;
}

TEST(ScriptMenuActions, FilterListSearchesTheTitlesAndTheMenuShowsTheResults) {
    ScriptCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    const GameLists& lists = cabinet.subsystems.lists.Lists();
    cabinet.Check({
        // Mode non-zero: titles that start with the text, without regard to case.
        {Shown("FilterList \"title of P\", 1"), "2:pong,pongd"},
        {Shown("FilterList \"title of r\", -1"), "1:rebound,"},
        // Mode 0: titles that contain it, searched in the full list whatever is shown.
        {Shown("FilterList \"D\", 0"), "2:pongd,rebound"},
        {Shown("FilterList \"of b\", 0"), "1:breakout,"},
        // Nothing found: the full list.
        {Shown("FilterList \"zzz\", 1"), "4:breakout,pong"},
        // The last results that found something come back.
        {Shown("Switch_To_FilteredList"), "1:breakout,"},
        {Shown("Switch_To_GameList"), "4:breakout,pong"},
        // The list already shown keeps its place.
        {"ActionGameListNext\r\nSwitch_To_GameList\r\nLogToConsole GameListGetSelectedIndex()",
         "#PLUGIN:_ChangeListItem|1"},
        {Shown("FilterList \"\", 1"), "4:breakout,pong"},
    });
    EXPECT_EQ(lists.gameList, (StringList{"breakout", "pong", "pongd", "rebound"}));
    cabinet.RunLayout("FilterList \"title of pongd\", 1");
    // The menu draws what the game list holds, from its first entry.
    EXPECT_EQ(lists.gameList, StringList{"pongd"});
    EXPECT_EQ(cabinet.subsystems.navigation.SelectedIndex(), 0u);
    EXPECT_TRUE(cabinet.subsystems.scripts.lists.journal.Has("Filter title of pongd starts"));
    // The player's filter dialog keeps what the player typed.
    EXPECT_EQ(cabinet.subsystems.navigation.Filter().Text(), "");
}

TEST(ScriptMenuActions, FavouritesAreAddedAndRemovedAsThePlayersButtonsDo) {
    ScriptCabinet cabinet({"breakout", "pong", "pongd", "rebound"}, true, "USEUSERLIST=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    const std::string file = "Quelix.cfg.FAVORITES";
    cabinet.Check({
        {"ActionGameListNext\r\nActionUserListAdd", "#PLUGIN:_ChangeListItem"},
        // Already there: added once.
        {"ActionUserListAdd\r\nActionGameListNext\r\nActionGameListNext\r\nActionUserListAdd",
         "#PLUGIN:_ChangeListItem|#PLUGIN:_ChangeListItem"},
        {Shown("Switch_To_FavoryList"), "2:pong,rebound"},
        {"ActionGameListNext\r\nSwitch_To_FavoryList\r\nLogToConsole GameListGetSelectedGame()",
         "#PLUGIN:_ChangeListItem|rebound"},
        {"ActionGameListPrevious", "#PLUGIN:_ChangeListItem"},
        // Shown: adding does nothing; removing takes the selected entry away.
        {Shown("ActionUserListAdd\r\nActionUserListRemove"), "1:rebound,"},
    });
    EXPECT_EQ(*cabinet.files.ReadFile(file), "rebound.zip\r\n");
    EXPECT_TRUE(cabinet.subsystems.scripts.actions.journal.Has("UserListAdd"));
    EXPECT_TRUE(cabinet.subsystems.scripts.actions.journal.Has("UserListRemove"));

    // A write that fails leaves the file as it was, whole; the list in memory has changed.
    cabinet.files.FailWrites(true);
    EXPECT_EQ(cabinet.RunLayout(Shown("ActionUserListRemove")), std::string(kPositionMemoryNotWritten) + file + "|4:breakout,pong");
    EXPECT_EQ(*cabinet.files.ReadFile(file), "rebound.zip\r\n");
    cabinet.files.FailWrites(false);

    // The last one removed: the full list comes back and the file is empty.
    EXPECT_EQ(cabinet.RunLayout(Shown("ActionGameListNext\r\nActionUserListAdd\r\nSwitch_To_FavoryList\r\n"
                                      "ActionUserListRemove")),
              "#PLUGIN:_ChangeListItem|4:breakout,pong");
    EXPECT_EQ(*cabinet.files.ReadFile(file), "");
}

TEST(ScriptMenuActions, FavouritesNeedTheUserListSwitchedOn) {
    ScriptCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.RunLayout("ActionUserListAdd\r\nActionUserListRemove");
    EXPECT_FALSE(cabinet.files.IsFile("Quelix.cfg.FAVORITES"));
    EXPECT_TRUE(cabinet.subsystems.lists.Lists().userList.empty());
}

TEST(ScriptMenuActions, ActionBackReturnsToThePreviousConfigurationsList) {
    ScriptCabinet cabinet({"arcade", "tools"}, false, "ISSELECTIONSCREEN=YES\r\n");
    cabinet.files.AddFile("roms\\arcade.cfg", "CONFIGNAME=Arcade\r\nROMDIR=arcaderoms\r\nROMEXTENSION=zip\r\n"
                                              "TEMPLATEDIR=layouts\\Demo\r\nMETADATADIR=metadata\r\nSORTED=NO\r\n"
                                              "DYNALIST=NO\r\nWINDOWMODE=YES\r\nMAMEEXE=/usr/games/mame\r\n");
    cabinet.files.AddFile("arcaderoms\\pong.zip", "");
    cabinet.files.AddFile("arcaderoms\\breakout.zip", "");
    cabinet.files.AddFile("arcaderoms\\rebound.zip", "");
    ASSERT_TRUE(cabinet.Start());
    FrontEndState& state = cabinet.Front().State();

    // With one configuration only, back stops the media and changes nothing else.
    EXPECT_EQ(cabinet.RunLayout("ActionBack\r\n" + std::string(kShownList)), "2:arcade,tools");
    EXPECT_FALSE(state.activationRequest.has_value() && !state.activationRequest->empty());

    cabinet.Run("at 100 key 49\n"); // into "arcade"
    ASSERT_EQ(state.activePath, "roms\\arcade.cfg");
    EXPECT_EQ(cabinet.RunLayout(kShownList), "3:breakout,pong");

    // The loop activates the previous configuration at its next pass, as for the back key.
    cabinet.RunLayout("ActionBack");
    cabinet.Run("at 300 mouse 1 1\n");
    EXPECT_EQ(state.activePath, "Quelix.cfg");
    EXPECT_EQ(state.history.size(), 1u);
    EXPECT_EQ(cabinet.RunLayout(kShownList), "2:arcade,tools");
    EXPECT_TRUE(cabinet.subsystems.scripts.actions.journal.Has("Back"));
}

// -- Layout settings of a legacy layout --

TEST(ScriptLegacyLayoutSettings, ScriptsReadAndWriteTheLayoutsOwnValuesByName) {
    ScriptCabinet cabinet;
    cabinet.UseLegacyLayout("SNAP_TOP=100\r\nSNAP_LEFT=30\r\nLISTTXT_SCROLL=2\r\nCUSTOM0_LAYER=4\r\n"
                             "LIST_NBITEMS=3\r\nLAYOUT_LAYER=1\r\nSNAP_VISIBLE=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    ASSERT_TRUE(cabinet.subsystems.layout.HasLegacyLayout());
    LayoutSubsystem& layout = cabinet.subsystems.layout;
    cabinet.Check({
        // As read from the file, any spelling of the name.
        {"LogToConsole GetLayoutProperty(\"snap_top\") & \",\" & GetLayoutProperty(\" SNAP_TOP \")", "100,100"},
        {"LogToConsole GetLayoutProperty(\"listTxt_scroll\") & GetLayoutProperty(\"custom0_layer\") & "
         "GetLayoutProperty(\"list_NbItems\") & GetLayoutProperty(\"Layout_Layer\")",
         "2431"},
        // Defaults for what the file does not set.
        {"LogToConsole GetLayoutProperty(\"marquee_alpha\") & \",\" & GetLayoutProperty(\"info_font_sizeX\")", "255,8"},
        // Not a setting scripts read: -1, even where the layout has the key.
        {"LogToConsole GetLayoutProperty(\"Listtxt_alignment\") & GetLayoutProperty(\"RESOLUTIONX\") & "
         "GetLayoutProperty(\"snap_visible\")",
         "-1-1-1"},
        {"SetLayoutProperty \"Snap_Alpha\", 99\r\nLogToConsole GetLayoutProperty(\"snap_alpha\")", "99"},
        {"MoveSnap 7, 8\r\nLogToConsole GetLayoutProperty(\"snap_left\") & \",\" & GetLayoutProperty(\"snap_top\")",
         "7,8"},
        {"SetLayoutProperty \"Listtxt_alignment\", 0\r\nSetLayoutProperty \"listtxt_font_color\", 255\r\n"
         "SetLayoutProperty \"RESOLUTIONX\", 1\r\nSetLayoutProperty \"nonsense\", 1",
         ""},
        {"SetLayoutPropertyText \"snap_visible\", \"NO\"\r\nSetLayoutPropertyText \"custom3_visible\", \"YES\"\r\n"
         "SetLayoutPropertyText \"snap_top\", \"5\"",
         ""},
    });
    const LegacyLayout& legacy = layout.Legacy();
    EXPECT_EQ(legacy[LegacyElement::Snap].alpha, 99);
    EXPECT_EQ(legacy[LegacyElement::Snap].left, 7);
    EXPECT_EQ(legacy[LegacyElement::Snap].top, 8);
    EXPECT_EQ(legacy.listTxtAlignment, 0);
    EXPECT_EQ(legacy[LegacyElement::ListTxt].fontColor, 255);
    EXPECT_EQ(legacy.resolutionX, 640);
    // What the drawing takes follows at once, not only after a frame event.
    EXPECT_FALSE(layout.LegacyValues().On(LegacyElement::Snap));
    EXPECT_TRUE(layout.LegacyValues().On(LegacyElement::Custom3));
    cabinet.RunLayout("SetLayoutProperty \"marquee_layer\", 6\r\nSetLayoutProperty \"list_alpha\", 40");
    EXPECT_EQ(layout.LegacyValues().Layer(LegacyElement::Marquee), 6);
    EXPECT_EQ(layout.LegacyValues().pictureListAlpha, 40);
}

TEST(ScriptLegacyLayoutSettings, AScriptMovesTheSnapshotOnTheScreen) {
    ScriptCabinet cabinet;
    cabinet.UseLegacyLayout("LAYOUT_FOREGROUND=NO\r\nSNAP_VISIBLE=YES\r\nSNAP_LEFT=0\r\nSNAP_TOP=0\r\n"
                             "SNAP_WIDTH=64\r\nSNAP_HEIGHT=64\r\n");
    cabinet.WritePicture("layouts\\Demo\\Layout.png", 640, 480, Rgb565(200, 0, 0));
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot a\n");
    ASSERT_NE(cabinet.Pixel(10, 10), Rgb565(200, 0, 0)) << "the snapshot is drawn at the top left";
    cabinet.RunLayout("MoveSnap 300, 200");
    cabinet.Run("at 200 key 40\nat 300 shot b\n");
    EXPECT_EQ(cabinet.Pixel(10, 10), Rgb565(200, 0, 0));
    EXPECT_NE(cabinet.Pixel(310, 210), Rgb565(200, 0, 0));
}


// Whatever numbers a script writes into the layout's settings, the frames keep coming.
TEST(ScriptLegacyLayoutSettings, AbsurdValuesFromAScriptStillGiveFrames) {
    for (const char* value : {"-2147483648", "-1", "0", "2147483647"}) {
        SCOPED_TRACE(value);
        ScriptCabinet cabinet;
        cabinet.UseLegacyLayout("LISTTXT_VISIBLE=YES\r\nLIST_VISIBLE=YES\r\nINFO_VISIBLE=YES\r\n");
        ASSERT_TRUE(cabinet.Start());
        std::string script = "v = " + std::string(value) + "\r\n";
        for (const char* element : {"snap", "list", "info", "listtxt", "marquee", "custom1", "custom3", "custom0"})
            for (const char* setting : {"_top", "_left", "_height", "_width", "_alpha", "_selection_alpha", "_NbItems",
                                        "_font_sizeX", "_font_sizeY", "_scroll", "_speed", "_layer"})
                script += "SetLayoutProperty \"" + std::string(element) + setting + "\", v\r\n";
        script += "SetLayoutProperty \"layout_layer\", v\r\nSetLayoutProperty \"backGround_layer\", v\r\n"
                  "SetLayoutProperty \"Listtxt_alignment\", v\r\nSetLayoutProperty \"Listtxt_font_color\", v\r\n";
        for (const char* element : {"snap", "marquee", "custom1", "custom2", "custom3", "custom4", "custom0"})
            script += "SetLayoutPropertyText \"" + std::string(element) + "_visible\", \"YES\"\r\n";
        EXPECT_EQ(cabinet.RunLayout(script), "");
        const size_t presented = cabinet.session->Presented().PresentedCount();
        cabinet.Run("at 100 key 40\nat 200 key 38\nat 300 shot s\n");
        EXPECT_NE(cabinet.session->LastFrame(), nullptr);
        // A frame for each move at least.
        EXPECT_GE(cabinet.session->Presented().PresentedCount(), presented + 2);
        EXPECT_EQ(cabinet.Host().OpenDialog(), nullptr);
    }
}

// -- The cocktail table --

MemoryPresenter::Frame TurnedHalfway(const MemoryPresenter::Frame& frame) {
    MemoryPresenter::Frame turned = frame;
    std::reverse(turned.pixels.begin(), turned.pixels.end());
    return turned;
}

TEST(ScriptCocktailDisplay, TheFrameIsShownTurnedForThePlayerAcrossTheTable) {
    // Full screen (a window shows frames as composed), and a still layout: the demo layout's
    // blinking and scrolling would change the frame between two shots.
    ScriptCabinet cabinet({"breakout", "pong", "pongd", "rebound"}, true, "WINDOWMODE=NO\r\n");
    cabinet.UseLegacyLayout("LAYOUT_FOREGROUND=NO\r\nSNAP_VISIBLE=YES\r\nSNAP_LEFT=0\r\nSNAP_TOP=0\r\n"
                             "SNAP_WIDTH=64\r\nSNAP_HEIGHT=32\r\n");
    cabinet.WritePicture("layouts\\Demo\\Layout.png", 640, 480, Rgb565(200, 0, 0));
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot upright\n");
    ASSERT_NE(cabinet.session->LastFrame(), nullptr);
    const MemoryPresenter::Frame upright = *cabinet.session->LastFrame();
    ASSERT_NE(upright.pixels, TurnedHalfway(upright).pixels) << "the frame must show which way it is turned";

    cabinet.RunLayout("CocktailDisplay True");
    EXPECT_TRUE(cabinet.LayoutObject().cocktail);
    cabinet.Run("at 200 shot turned\n");
    EXPECT_EQ(cabinet.session->LastFrame()->pixels, TurnedHalfway(upright).pixels);

    // Any value the language takes as False turns it back.
    cabinet.RunLayout("CocktailDisplay 0");
    cabinet.Run("at 300 shot back\n");
    EXPECT_EQ(cabinet.session->LastFrame()->pixels, upright.pixels);
}

// -- Sounds and music --

TEST(ScriptSoundAndMusic, TheFrontEndsSpeakersPlayWhatScriptsAskFor) {
    ScriptCabinet cabinet({"breakout", "pong"}, true, "SOUNDENABLED=YES\r\n");
    cabinet.files.AddFile("layouts\\Demo\\beep.wav", "RIFF");
    cabinet.files.AddFile("sounds\\boom.wav", "RIFF");
    cabinet.files.AddFile("music\\a.mp3", "ID3");
    ASSERT_TRUE(cabinet.Start());
    MemoryAudioOutput& audio = cabinet.subsystems.ownAudio;
    const size_t soundsBefore = audio.soundsPlayed.size();
    cabinet.Check({
        {"LogToConsole Is_MP3Playing()", "-1"},
        {"Play_MP3 \"music\\a.mp3\"\r\nLogToConsole Is_MP3Playing()", "1"},
        {"Stop_MP3\r\nLogToConsole Is_MP3Playing()", "-1"},
        // The layout folder's file first, else the name as a path; a missing one plays nothing.
        {"PlaySound \"beep.wav\"\r\nPlaySound \"sounds\\boom.wav\"\r\nPlaySound \"none.wav\"", ""},
    });
    ASSERT_EQ(audio.musicStarted.size(), 1u);
    EXPECT_EQ(audio.musicStarted[0], cabinet.files.HostPath("music\\a.mp3"));
    EXPECT_FALSE(audio.musicLoops);
    EXPECT_TRUE(audio.music.empty());
    const std::vector<std::string> sounds(audio.soundsPlayed.begin() + static_cast<std::ptrdiff_t>(soundsBefore),
                                          audio.soundsPlayed.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{cabinet.files.HostPath("layouts\\Demo\\beep.wav"),
                                                cabinet.files.HostPath("sounds\\boom.wav")}));
}

} // namespace
} // namespace quelix
