#pragma once
// FrontEndConfig: every setting of the active configuration, one field per key of a configuration
// file, named exactly after the key. Flags (YesNoFlag: "YES"/"NO") and texts keep the bytes as written;
// folders get one "\" appended when read; integers and colours are signed 32-bit (leading decimal integer).
// Durations in milliseconds are integers too, but a negative one counts as 0: a timer cannot run
// backwards, and a negative delay would otherwise turn into a huge unsigned wait.
//
// The table of keys (ConfigKeyTable) drives the readers, the resets and the by-name access, so a
// writer can walk the same table.
#include "formats/config/config_modes.h"
#include "formats/config/config_texts.h"
#include "formats/config/key_value.h"
#include "formats/config/yes_no_flag.h"
#include "formats/not_found.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;
class MessageBoxes;

// kNotFound ("NOT_FOUND") comes from formats/not_found.h; the file names and the missing-file
// message from config_texts.h.

struct FrontEndConfig {
    // The path this record was read from, as given (usually a bare name such as "Quelix.cfg").
    std::string path;
    // The configuration to activate, set by ReadConfigPointer ("Quelix.cfg" after a reset).
    std::string nameToActivate = kMainConfigName;
    // Lines whose key is not in the table of the reader in use, in file order, keys upper-cased.
    std::vector<KeyValue> CustomEntries;
    // Rom extensions, one per EXT line.
    std::vector<std::string> EXT;

    // Kind of configuration and source of the list.
    std::string CONFIGNAME;
    YesNoFlag ISSELECTIONSCREEN, JUKEBOX, VIDEO, NOEMULATOR, SELECTCONFENABLED, USEGAMELIST, USEENHANCELIST,
        CHECKGAME, DYNALIST, TESTFOLDERTIME, SORTED, SORTED2, USEUSERLIST, STARTONFAVORITE, USETRANSFILE;

    // Folders (with the appended "\") and files.
    std::string ROMDIR, RELATIVEROMDIR, SNAPDIR, SNAPVIDEODIR, MARQUEEDIR, CUSTOMDIR1, CUSTOMDIR2,
        CUSTOM1VIDEODIR, CUSTOM2VIDEODIR, PICTURELISTDIR, GAMEINFODIR, TEMPLATEDIR, METADATADIR, CREDITSDIR,
        SCREENSAVERDIR, SCREENSAVERVIDEODIR, PLUGINDIR, LEDWIZDIR, MAMEEXE, GAMELIST, EXCLUDELIST, USERLIST,
        TRANSFILE, LOADINGSCREEN, INTROAVIFILE;
    YesNoFlag USERELATIVEROMDIR;

    // Extensions.
    std::string ROMEXTENSION, SNAPEXTENSION, VIDEOEXTENSION, SCREENSAVEREXTENSION;
    YesNoFlag MULTIEXTENSION, USEROMEXTENSION;

    // Launching and external commands.
    YesNoFlag QUOTEPARAMS, PASSONLYROMNAME, PASSFULLPATH, HIDEEMULATORRUN, ESCAPEKILLPROCESS,
        DISABLEDEFAULTRUN, KILLPRERUNCOMMAND;
    std::string PRERUNCOMMAND, POSTRUNCOMMAND, LOADCONFIGCOMMAND, CUSTOM1COMMAND, CUSTOM2COMMAND,
        CUSTOM3COMMAND;
    YesNoFlag USEPRERUNCOMMAND, HIDEPRERUNCOMMAND, WAITFORENDPRECOMMAND;
    YesNoFlag USEPOSTRUNCOMMAND, HIDEPOSTRUNCOMMAND, WAITFORENDPOSTCOMMAND;
    YesNoFlag USELOADCONFIGCOMMAND, HIDELOADCONFIGCOMMAND, WAITFORENDLOADCONFIGCOMMAND;
    YesNoFlag USECUSTOM1COMMAND, HIDECUSTOM1COMMAND, WAITFORENDCUSTOM1COMMAND;
    YesNoFlag USECUSTOM2COMMAND, HIDECUSTOM2COMMAND, WAITFORENDCUSTOM2COMMAND;
    YesNoFlag USECUSTOM3COMMAND, HIDECUSTOM3COMMAND, WAITFORENDCUSTOM3COMMAND;

    // Display and text. LAYOUTORIENTATION and AUTOROTATEORIENTATION hold LayoutOrientation values.
    int32_t RESOLUTIONX = 640, RESOLUTIONY = 480, WINDOWWIDTH = 640, WINDOWHEIGHT = 480;
    YesNoFlag WINDOWMODE, EXCLUSIFMODE, FORCEEXCLUSIF;
    int32_t LAYOUTORIENTATION = LayoutOrientation::Horizontal,
            AUTOROTATEORIENTATION = LayoutOrientation::Right;
    YesNoFlag AUTOROTATE, MIRRORSCREEN, COCKTAIL, KEEPRATIO, SCREENSAVERKEEPRATIO, APPLYTRANSPARENCY,
        SHOWMOUSECURSOR, SHOWFRAME, DEVICELOG;
    int32_t SLOWDOWN = 0; // duration
    int32_t FONTRATIO = 4, FONTHEIGHTDIVISOR = 1, MARQUEELISTSPACE = 0;
    std::string TEXTALIGN, SMARTTEXTFONTNAME, MISSINGMARQUEEFONT;
    YesNoFlag USESMARTTEXT, USESMARTTEXTCOLOR, USESMARTTEXTFONTNAME, ENABLEMISSINGMARQUEETEXT, GREETINGS,
        DISPLAYICONES;
    int32_t SMARTTEXTFONTCOLOR = 16777215, SMARTTEXTFONTSIZE = 0, SMARTTEXTFONTOFFSET = 0;
    int32_t MISSINGMARQUEETEXTCOLOR = 16777215;
    int32_t FILTERDIALOGX = -1, FILTERDIALOGY = -1;

    // Navigation and input. MOUSETYPE holds MouseType values.
    int32_t REPEATKEYDELAY = 100; // duration
    YesNoFlag TURBOBROWSE, PAGEJUMPLETTER, JOYANALOGMODE, NOWRITE, BROWSEMODE;
    int32_t PAGEJUMP = 0, MOUSETYPE = MouseType::KeyboardJoystickOrWheel, MOUSESENSITIVITY = 10;

    // Sound, screen saver and attract mode. SCREENSAVERVIDEOMODE holds ScreenSaverVideoMode values.
    YesNoFlag SOUNDENABLED, MUSICENABLED, VIDEOSOUND, USEINTROAVI, INTROAVISOUND, SCREENSAVER,
        SCREENSAVERUSEVIDEO, SCREENSAVERUSEVIDEOSOUND, SCREENSAVERVIDEOBORDER, SCREENSAVERMUSIC, AUTORUN;
    int32_t SCREENSAVERDELAY = 180; // duration
    int32_t SCREENSAVERTYPE = 1, SCREENSAVERVIDEOMODE = ScreenSaverVideoMode::SimpleSlideShow,
            SCREENSAVERVIDEOMAX = 5;
    int32_t GAMEDEMODELAY = 10000; // duration

    // Start-up and exit.
    YesNoFlag RUNGAMEATSTART, RANDOMSTART, SHUTDOWN, PASSWORDENABLED;
    std::string STARTGAME, PASSWORD;
    // The program the maintenance key (F11) starts, none by default (the key then does nothing).
    std::string MAINTENANCEPROGRAM;
    int32_t LOADSLEEP = 500; // duration

    // Credits and coin operation (CREDITCOINCOUNTER1/2 are shared with the credits settings file).
    YesNoFlag CREDITS, FREEPLAY, MAMEALLOWSCONFIG, MAMEALLOWSEXIT;
    std::string CREDITSFONT;
    int32_t COINERDELAY = 1000; // duration
    int32_t CREDITCOINCOUNTER1 = 1, CREDITCOINCOUNTER2 = 1, CREDITSTEXTCOLOR = 16777215, SONGPERCREDITS = 3;

    // Lighting. The three LEDWIZMODE keys hold LightingMode values.
    YesNoFlag LEDWIZENABLED, GPWIZENABLED;
    std::string LEDWIZMODESCREENSAVERSCRIPT;
    int32_t LEDWIZMODESELECT = LightingMode::AllOn, LEDWIZMODESCREENSAVER = LightingMode::AllOn,
            LEDWIZMODEJEU = LightingMode::AllOn, GPWIZFRONTENDMODE = 3;
    int32_t LEDWIZSCREENSAVERDELAYLOW = 100, LEDWIZSCREENSAVERDELAYHIGH = 1000; // durations
    YesNoFlag LEDWIZEVENT1, LEDWIZEVENT2, LEDWIZEVENT3, LEDWIZEVENT4, LEDWIZEVENT5;
    std::string LEDWIZEVENT1SCRIPT, LEDWIZEVENT2SCRIPT, LEDWIZEVENT3SCRIPT, LEDWIZEVENT4SCRIPT,
        LEDWIZEVENT5SCRIPT;
    // How long setting one GP-Wiz49 unit's mode may take before it counts as failed ("timed out").
    int32_t GPWIZTIMEOUT = 10000; // duration

    // Plug-ins.
    YesNoFlag PLUGINBROWSE;

    // A record holding every default (ResetConfiguration applied once), as at program start.
    FrontEndConfig();
};

// Every default of the key table in one record (ResetConfiguration applied to an empty one): where
// another part keeps a setting of its own, it takes the default from here rather than repeating it.
const FrontEndConfig& ConfigDefaults();

enum class ConfigValueType {
    Flag,     // "YES"/"NO", stored as written
    Text,     // stored as written
    Folder,   // stored with one "\" appended
    Integer,  // leading decimal integer
    Duration, // leading decimal integer of milliseconds; negative counts as 0
    Colour,   // leading decimal integer, 0x00BBGGRR
    List,     // EXT: each line appends its value
};

struct ConfigKeyInfo {
    const char* key;
    ConfigValueType type;
    std::string FrontEndConfig::*text; // Text, Folder
    YesNoFlag FrontEndConfig::*flag;   // Flag
    int32_t FrontEndConfig::*number;   // Integer, Duration, Colour
    bool hasDefault;                   // false: the resets leave the field as it is
    const char* defaultText;           // for text kinds and flags
    int32_t defaultNumber;             // for number kinds
    bool inReducedTable;               // read by LoadGlobalOverrides
    bool keptForGame;                  // left as it is by ResetConfigurationForGame
};

enum class ConfigKeyTableKind { Full, Reduced };

// Every key, in table order.
std::span<const ConfigKeyInfo> ConfigKeyTable();
// The entry of an upper-cased key, or nullptr. With Reduced, keys outside the reduced table give nullptr.
const ConfigKeyInfo* FindConfigKey(std::string_view upperKey,
                                   ConfigKeyTableKind kind = ConfigKeyTableKind::Full);

// Stores every default, empties EXT and the custom entries, sets nameToActivate to "Quelix.cfg". The
// path and the "none" fields stay.
void ResetConfiguration(FrontEndConfig& config);
// The same, but LEDWIZSCREENSAVERDELAYLOW/HIGH, DISPLAYICONES, NOWRITE and TURBOBROWSE stay too.
void ResetConfigurationForGame(FrontEndConfig& config);

// Applies the lines of a configuration text with the given table, in file order (what LoadConfigFile
// does after opening the file, without emptying EXT).
void ApplyConfigText(FrontEndConfig& config, std::string_view text, ConfigKeyTableKind kind);

// Where the readers find files and tell the user about a missing one.
struct ConfigReadContext {
    FileSystem& files;
    MessageBoxes* messages = nullptr;
    // The front end's folder as shown in the missing-file message.
    std::string currentFolder;
    // Called before the missing-file message, so the user has a pointer to press OK with.
    std::function<void()> showMousePointer;
};

// The message shown for a configuration file that cannot be read.
std::string MissingConfigFileMessage(std::string_view currentFolder, std::string_view path);

// Full read: empties EXT, then applies the file with the full table. A missing or unreadable file
// shows MissingConfigFileMessage and returns false with nothing else changed.
bool LoadConfigFile(FrontEndConfig& config, std::string_view path, const ConfigReadContext& context);
// Plug'n play global.cfg: the reduced table, EXT not emptied; otherwise as LoadConfigFile.
bool LoadGlobalOverrides(FrontEndConfig& config, std::string_view path, const ConfigReadContext& context);

// Pointer file ("config.quelix", a module's ".pnp"): the last CONFIGNAME line sets nameToActivate. A
// missing file sets "Quelix.cfg" and returns false; a file without CONFIGNAME leaves the name as it was.
bool ReadConfigPointer(FrontEndConfig& config, FileSystem& files, std::string_view path);

// The value of the first line of another configuration file whose upper-cased key equals key (given in
// upper case); empty when the file or the key is missing. Folders get no "\" here.
std::string LookUpConfigKey(FileSystem& files, std::string_view path, std::string_view key);

// The first custom entry with the upper-cased key, or "NOT_FOUND".
std::string GetCustomValue(const FrontEndConfig& config, std::string_view key);

// A setting read by key name (any case), as scripts and plug-ins ask for it: flags, texts and folders as
// stored, numbers in decimal, EXT as its items joined by ",". Nothing for a key outside the table.
std::optional<std::string> GetConfigValue(const FrontEndConfig& config, std::string_view key);
// The value as a line of a configuration file writes it, so that reading the line back gives the
// stored value again: a folder loses the one "\" that reading appended (a folder field that does not
// end in "\" was never read from a file and is written as it is).
std::optional<std::string> GetConfigFileValue(const FrontEndConfig& config, std::string_view key);
// Sets a setting by key name (any case) as a line 'key=value' of a file would. False for a key
// outside the table (nothing is stored then).
bool SetConfigValue(FrontEndConfig& config, std::string_view key, std::string_view value);

} // namespace quelix
