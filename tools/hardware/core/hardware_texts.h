/*
 * Holds the hardware manager's texts as plain char arrays, grouped by the page or purpose that
 * uses them: file names, page captions, labels, notes, confirmations and messages. Several are
 * pieces that code joins with names, paths or error texts, such as kNotWritten between a path and
 * the writer's error, so their leading and trailing spaces and colons belong to the message.
 */
#pragma once
// The hardware manager's fixed texts: captions, messages and file names, word for word, so the window
// and the tests compare against the same constants.
namespace quelix::hardware_texts {

inline constexpr char kWindowCaption[] = "QuelixFE Hardware Manager";

// Files.
inline constexpr char kSettingsFile[] = "quelixhardware.wizcfg";
inline constexpr char kListingFile[] = "QuelixMame.Xml";
inline constexpr char kMarkerFile[] = "completed.ledwiz";
// Unlike the bare file names around it, this one includes a folder, separated by '\' as the
// settings paths built in LoadHardwareMap are.
inline constexpr char kTitleList[] = "metadata\\fulllist.txt";
inline constexpr char kGpWizFile[] = "control.gpwiz";
inline constexpr char kDefaultGame[] = "_Default";
inline constexpr char kListingScript[] = "make-listing";

// Pages.
inline constexpr char kFolderPage[] = "Folder Settings";
inline constexpr char kHardwarePage[] = "LED-Wiz Hardware Settings";
inline constexpr char kGamePage[] = "LED-Wiz Game Settings";
inline constexpr char kSequencePage[] = "LED-Wiz Animation Script Editor";
inline constexpr char kGpWizPage[] = "GP49-Wiz Game Settings";
inline constexpr char kDiagnosticPage[] = "GP49-TEST";

// Folder settings.
inline constexpr char kFolderLabel[] = "LED-Wiz's Game Settings Folder :";
inline constexpr char kEmulatorLabel[] = "Mame emulator: :";
inline constexpr char kEmulatorNote1[] =
    "(If you use a MAME (or derived) emulator ,  you must fill this field to access Autogeneration feature)";
// Adjacent literals join into one string at compile time, here and in the other texts split over
// lines.
inline constexpr char kEmulatorNote2[] =
    "Auto-generation feature only works for MAME (and derived) version able to generate XML file with the "
    "command -ListXML";
inline constexpr char kChooseFolderCaption[] = "Please specify a directory";
// A filter text: a description, '|', then the file pattern; kGameListFilter and kSequenceFilter
// take the same form.
inline constexpr char kEmulatorFilter[] = "exe file|*.exe";
inline constexpr char kPleaseWait[] = "Please Wait : generating some necessary XML files......";
inline constexpr char kListingDone[] = "Process completed. You are now ready to configure your LED-Wiz";
// The listing script ended without leaving its marker: the emulator could not make the listing.
inline constexpr char kListingFailed[] = "The emulator's listing could not be made: ";
// kListingFailed above ends in ": " so a reason can follow; this text has none to add and ends the
// sentence itself.
inline constexpr char kListingCancelled[] = "Making the emulator's listing was cancelled.";

// Hardware settings.
inline constexpr char kBoardNumber[] = "LED-Wiz Number :  ";
// The trailing space here, like those of kBoardNumber, separates the label from what follows it.
inline constexpr char kMappedControl[] = "Mapped Control ";
inline constexpr char kIntensityHeading[] = "PBA (Intensity)";
inline constexpr char kGlobalPulse[] = "Global Pulse :";
inline constexpr char kRealTimeView[] = "Real time view on ledwizard.";
inline constexpr char kTestAll[] = "Test All Led of Selected LED-Wiz";
inline constexpr char kSaveBoard[] = "Save settings for selected LED-Wiz";
inline constexpr char kLoadBoard[] = "Load settings for selected LED-Wiz";
inline constexpr char kProfilesNote[] =
    "PBA special value :   49= Ramp Up / Ramp down (129)     50=On / Off (130)   51=On / Ramp down (131)    "
    "52=Ramp Up / On (132)";
inline constexpr char kRgbNote[] =
    "For  RGB led support , wire 3 (or more) leds port to a same  control and modify the PBA value (0 to 48) to "
    "set the color.";
inline constexpr char kNoFolder[] =
    "Ledwiz folder is not specified or does not exist, Setting function are disabled.";
// Texts here ending in a colon are followed by a name; those beginning with a space, such as
// kConfirmOverwrite and kCannotInitialise, follow one.
inline constexpr char kConfirmLoad[] = "Confirm Load of :";
inline constexpr char kConfirmSave[] = "Confirm Save of :";
inline constexpr char kFilePrefix[] = "File :";
inline constexpr char kConfirmOverwrite[] = " already exists. Confirm overwrite ?";
inline constexpr char kSettingSaved[] = "Setting Saved for  :LedWiz";
// No space at the end, so a number written after it joins it directly.
inline constexpr char kBoardPrefix[] = "LedWizard #";
inline constexpr char kCannotInitialise[] = " can not be initialised!";
// With no board attached the page still edits the files.
inline constexpr char kNoBoard[] = "No LED-Wiz board is connected: the settings are edited in the files only.";

// Game settings.
inline constexpr char kWiredNote[] = "Checkbox have been enabled in function on that you have wired on the previous tab.";
inline constexpr char kSave[] = "Save";
inline constexpr char kLoadUserList[] = "Load user Game List";
inline constexpr char kAutogenerate[] = "Autogenerate from MAME";
inline constexpr char kListFromMame[] = "Game List from MAME";
inline constexpr char kNewRomsOnly[] = "new roms only";
inline constexpr char kDisplayTitle[] = "Display Title";
inline constexpr char kFont[] = "Font";
inline constexpr char kNoSettingFiles[] =
    "No Setting files found! Did you save on the previous tab? or Check the LED-Wiz folder.";
inline constexpr char kNoListing[] = "XML Mame file is no found. autogenerate function disabled!";
inline constexpr char kNotFound[] = " not found!";
inline constexpr char kDone[] = "Done!";
inline constexpr char kGameListFilter[] = "Game List|*.GAMELIST";
inline constexpr char kConfirmAutogeneration[] = "Confirm Autogeneration from :";
inline constexpr char kConfirmBuildList[] = "Confirm building list from :";
inline constexpr char kQuestionEnd[] = " ?";
// GenerationSummary begins its message with this sentence.
inline constexpr char kAllDone[] =
    "All Settings for game have been done! You can use as is or if you need modify for some game.";
// Added to the final message for what was left out.
inline constexpr char kSkippedNames[] = "Games not written (their name is not a plain file name): ";
// GenerationSummary puts this, or kSkippedNames above, on a new line followed by a count and up to
// 20 names in parentheses.
inline constexpr char kSkippedNumbers[] = "Games skipped (a coins, players or buttons value is not a number): ";
// GenerateLighting puts this between a folder or file path and the writer's error text, hence the
// space at the start and ": " at the end.
inline constexpr char kNotWritten[] = " could not be written: ";
inline constexpr char kSaveIncomplete[] = "Nothing more was written after the first failure.";

// Sequence editor.
inline constexpr char kStateTab[] = "Change State Command";
inline constexpr char kProfileTab[] = "Change ProfileCommand";
inline constexpr char kTimeTab[] = "Time Commands";
inline constexpr char kAllOff[] = "All off";
inline constexpr char kInvert[] = "Invert";
inline constexpr char kAddSb[] = "Add SB Command";
inline constexpr char kAllAsFirst[] = "All as 01";
inline constexpr char kAddPb[] = "Add PB";
inline constexpr char kAddFade[] = "Add FADE";
inline constexpr char kTimeField[] = "Wait / Fade command :";
inline constexpr char kMs[] = "ms";
inline constexpr char kAddWait[] = "Add WAIT";
inline constexpr char kFadeDelay[] = "FADE Delay";
inline constexpr char kSimpleTest[] = "Simple Test";
inline constexpr char kRealTimePreview[] = "Real Time Preview";
inline constexpr char kCommandList[] = "Command List";
inline constexpr char kEditor[] = "Editor";
inline constexpr char kApplyEditor[] = "Apply Editor Change";
inline constexpr char kRemove[] = "Remove";
inline constexpr char kLoad[] = "Load";
inline constexpr char kTestAnim[] = "Test Anim";
inline constexpr char kSequenceFilter[] = "Animated Sequence|*.Seq";
inline constexpr char kBoardGone[] = "A board stopped answering while the sequence played; the play was stopped.";

// GP-Wiz49 settings.
inline constexpr char kJoystickType[] = "49 way joystick type :";
// The two joystick types; generation.h gives GP-Wiz49 mode base 0 for the first and 10 for the
// second.
inline constexpr char kHapp[] = "HAPP / MIDWAY";
inline constexpr char kWilliams[] = "WILLIAMS";
inline constexpr char kGenerateGpWiz[] = "Generate GP49 settings";
inline constexpr char kInformation[] = "Information  :";
inline constexpr char kSaveModification[] = "Save modification";
inline constexpr char kNoEmulator[] = "Mame Emulator is not specified! It is necessary to use automatic generation!";
// The file named in the question is the one kGpWizFile holds.
inline constexpr char kConfirmGpWizSave[] = "Confirm save to control.gpwiz file?";

// Diagnostic page.
inline constexpr char kInitOk[] = "Init OK";
inline constexpr char kInitFailed[] = "Init Failed!";
inline constexpr char kSetModeOk[] = "SetMode Succeed!";
inline constexpr char kSetModeFailed[] = "SetMode Failed!";
inline constexpr char kAtLeastOne[] = "At least one Succeed!";
inline constexpr char kAllFailed[] = "All Failed!";
inline constexpr char kInitAll[] = "Init All";
inline constexpr char kSetModeAll[] = "Set Mode on All";
inline constexpr char kSetModeAllDelay[] = "Set Mode on All using Delay";
inline constexpr char kDelayField[] = "Delay (ms) :";

// Listing errors.
inline constexpr char kListingNotXml[] = "The emulator's listing is not XML: ";
// Each listing error, like kListingNotXml above, ends in ": " so a detail can follow.
inline constexpr char kListingTruncated[] = "The emulator's listing ends too early (truncated): ";
inline constexpr char kListingUnknown[] =
    "The emulator's listing names no <machine> or <game>: it was not made by a MAME emulator: ";
inline constexpr char kListingUnreadable[] = "The emulator's listing cannot be read: ";

} // namespace quelix::hardware_texts
