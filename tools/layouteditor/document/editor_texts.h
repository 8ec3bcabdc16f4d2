#pragma once
// Texts of the layout editor whose words are fixed: captions, menu entries, messages. Tests compare
// against these same constants. "\r" in a message is a line break of the message box.
#include <string_view>

namespace quelix::layouteditor_texts {

inline constexpr std::string_view kMainCaption = "Quelix Front End / Layout Editor v0.19";
inline constexpr std::string_view kPaletteCaption = "Tools";
inline constexpr std::string_view kNoObjectSelected = "No Object Selected.";
inline constexpr std::string_view kPropertiesFor = "Properties for : ";
inline constexpr std::string_view kUndefinedRow = "[UNDEF]";

inline constexpr std::string_view kLayoutFileName = "layout.cfg";
inline constexpr std::string_view kUsedLayoutName = "Layout.cfg";
inline constexpr std::string_view kPreviewFileName = "tmplayout.cfg";
inline constexpr std::string_view kScriptFileName = "Quelix.vbs";
inline constexpr std::string_view kLayoutFilter = "Quelix Layout|layout.cfg";
inline constexpr std::string_view kPngFilter = "Png Image|*.png";
inline constexpr std::string_view kAviFilter = "AVI Video|*.avi";
inline constexpr std::string_view kTrajectoryFilter = "Trajectory|*.traj";
inline constexpr std::string_view kRecordedTrajectoryFilter = "Trajectory File(*.traj)|*.traj";

inline constexpr std::string_view kOldGeneration =
    "You attempt to load a layout old generation.(QuelixFE 0.15 or below)\r The result is not warranty.\rIn the "
    "best case you will have to change font for ListText object , in the worst nothing will appear.\rIf you save "
    "the layout it will be saved as a new generation layout loadable only with QuelixFE 0.16 or above.";
inline constexpr std::string_view kSaveQuestionStart = "Save ";
inline constexpr std::string_view kCleanQuestionStart =
    "Clean layout folder by deleting unused files and Save ";
inline constexpr std::string_view kQuestionEnd = "?";
inline constexpr std::string_view kDone = "Done!";
// "The  file " + path + " will be deleted ." (two spaces after "The").
inline constexpr std::string_view kDeleteStart = "The  file ";
inline constexpr std::string_view kDeleteEnd = " will be deleted .";
inline constexpr std::string_view kInvalidFolder =
    "Invalid Layout folder, you must specify a folder to store the layout";
inline constexpr std::string_view kNewLayoutCaption = "New Layout";
inline constexpr std::string_view kFolderBrowserTitle = "Select a folder to store the layout";
inline constexpr std::string_view kVerticalNote = "(for Vertical Layout simply invert resolution ,ex : 480x640)";

// Our own messages for what the editor refuses (the file is left as it was).
inline constexpr std::string_view kLoadFailed = "The layout was not loaded: ";
inline constexpr std::string_view kNotANumberStart = "line ";
inline constexpr std::string_view kNotANumberMiddle = ": the value of ";
inline constexpr std::string_view kNotANumberEnd = " is not a number.";
inline constexpr std::string_view kNoReadableLine = "no line of the file reads as a layout line.";
inline constexpr std::string_view kSaveFailed = "The layout was not saved: ";
inline constexpr std::string_view kCopyFailed = "The file could not be copied: ";
inline constexpr std::string_view kReplaceSoundStart = "The file ";
inline constexpr std::string_view kReplaceSoundEnd = " already exists. Replace it?";
inline constexpr std::string_view kPreviewNotFound =
    "The front end (quelix) was not found beside the editor nor on the PATH.";
// What the front end prints once a preview has read its layout file.
inline constexpr std::string_view kPreviewReadyLine = "Preview layout read";
inline constexpr std::string_view kPreviewFailed = "The front end could not be started: ";

// Canvas texts.
inline constexpr std::string_view kPictureNotDefined = ":Picture not defined.";
inline constexpr std::string_view kNotVisibleInEditor = "so no visible in the Editor.";
inline constexpr std::string_view kGoToImagesMenu = "Go to Images Menu to define.";
inline constexpr std::string_view kSelectionNotDefined = ": Selection Picture not defined";
// Our own box for a picture file that exists but cannot be read: name + kPictureUnreadable, then the file.
inline constexpr std::string_view kPictureUnreadable = ": the picture cannot be read:";
inline constexpr std::string_view kPictureUnreadableHint = "Go to Images Menu to choose a PNG picture.";
inline constexpr std::string_view kGameName = "Game Name";
inline constexpr std::string_view kFullGameName = "Full Game Name";
inline constexpr std::string_view kFlipped = "FLIPPED";
inline constexpr std::string_view kMirrored = "MIRRORED";
inline constexpr std::string_view kSourcePrefix = "source ";
inline constexpr std::string_view kPointerStart = "( ";
inline constexpr std::string_view kPointerMiddle = " , ";
inline constexpr std::string_view kPointerEnd = " )";
inline constexpr std::string_view kPointerInitial = "( x , y )";

// Palette messages.
inline constexpr std::string_view kMaskWithScrolling =
    "Mask usage is not compatible with Scrolling animation. Check the \"Effects\" tab.";
inline constexpr std::string_view kScrollingWithMask =
    "Scrolling usage is not compatible with Mask. Image Mask usage on the \"Mask\" tab has been unchecked.";

// Trajectory recorder.
inline constexpr std::string_view kTrajectoryHeader = "//x,y,width,height,layersX";
inline constexpr std::string_view kRecordStart =
    "Click on the layout to define each point of the trajectory  you want define in the right order.";
inline constexpr std::string_view kRecordStopped =
    "Now, click on \"Save Trajectory\" or \"Cancel\" to go back to the normal mode.";
inline constexpr std::string_view kTrajectorySavedIn = "Trajectory Saved in :";

// Font page.
inline constexpr std::string_view kPerRowFontHint = "Choose an item , and change the font using button above.";

// Quick help ("?" buttons of the palette).
inline constexpr std::string_view kQuickHelpCaption = "Quick Help";
inline constexpr std::string_view kVideoHelp =
    "The objects \"layout\" and \"image1\" to \"image7\" can show a video instead of their picture: a file "
    "named \"Layout.avi\", \"Image1.avi\" ... \"Image7.avi\" in the layout folder.\n"
    "The picture is still required: it is shown whenever the video cannot be played.\n"
    "\"Import Video\" copies the chosen video into the layout folder under that name.\n"
    "Every effect of the object applies to its video as well.\n"
    "\"Del\" deletes the video file, which turns the video off.\n"
    "The editor itself never plays the video: use a preview to see it.";
inline constexpr std::string_view kAlphaHelp =
    "Alpha is the opacity of the object: 0 is fully transparent, 255 (or more) fully opaque.\n"
    "\"Selection Alpha\" is the opacity of the selection picture of a list.\n"
    "Opacity costs drawing time: on a slow cabinet, use it sparingly.\n"
    "The canvas of the editor only simulates it; a preview shows the real result.";
inline constexpr std::string_view kListEditorHelp =
    "Offset mode (the default): the rows follow each other, each moved by its own offset (all offsets 0 "
    "to begin with).\n"
    "Free mode: every row has a position and a size of its own, for example to make a horizontal list; "
    "the kind of control is the one chosen in the layout properties.\n"
    "In the editor, drag a row with the left mouse button to move it, and with the right button to size it.";
inline constexpr std::string_view kMaskHelp =
    "A mask is a picture of two colours: white (255, 255, 255) where the object's picture shows, and the "
    "layout's transparent colour where the picture becomes a hole.\n"
    "Masks are meant for the pictures loaded while the front end runs, such as snaps and marquees.";

// Layout properties sounds.
inline constexpr std::string_view kWavFilter = "(wav file)|*.wav";
inline constexpr std::string_view kMp3Filter = "(mp3 file)|*.mp3";

} // namespace quelix::layouteditor_texts
