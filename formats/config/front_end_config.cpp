#include "formats/config/front_end_config.h"

#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/text.h"

#include <algorithm>
#include <unordered_map>

namespace quelix {

namespace {

constexpr bool R = true;  // read by the reduced table of LoadGlobalOverrides too
constexpr bool X = false; // full table only

// One entry per key, in the order the keys are documented for the configuration manager's users.
#define TEXT_ENTRY(k, type, def, r, g)                                                                       \
    { #k, ConfigValueType::type, &FrontEndConfig::k, nullptr, nullptr, true, def, 0, r, g }
#define TEXT_NONE(k, type, r)                                                                                \
    { #k, ConfigValueType::type, &FrontEndConfig::k, nullptr, nullptr, false, nullptr, 0, r, false }
#define FLAG_ENTRY(k, def, r, g)                                                                             \
    { #k, ConfigValueType::Flag, nullptr, &FrontEndConfig::k, nullptr, true, def, 0, r, g }
#define FLAG_NONE(k, r)                                                                                      \
    { #k, ConfigValueType::Flag, nullptr, &FrontEndConfig::k, nullptr, false, nullptr, 0, r, false }
#define NUMBER_ENTRY(k, type, def, r, g)                                                                     \
    { #k, ConfigValueType::type, nullptr, nullptr, &FrontEndConfig::k, true, nullptr, def, r, g }
#define FLAG(k, def, r) FLAG_ENTRY(k, def, r, false)
#define TEXT(k, def, r) TEXT_ENTRY(k, Text, def, r, false)
#define FOLDER(k, def, r) TEXT_ENTRY(k, Folder, def, r, false)
#define INTEGER(k, def, r) NUMBER_ENTRY(k, Integer, def, r, false)
#define DURATION(k, def, r) NUMBER_ENTRY(k, Duration, def, r, false)
#define COLOUR(k, def, r) NUMBER_ENTRY(k, Colour, def, r, false)
// Left alone by ResetConfigurationForGame.
#define FLAG_KEPT(k, def, r) FLAG_ENTRY(k, def, r, true)
#define DURATION_KEPT(k, def, r) NUMBER_ENTRY(k, Duration, def, r, true)
#define COMMAND_FAMILY(line, use, hide, wait)                                                                \
    TEXT(line, "", R), FLAG(use, "NO", R), FLAG(hide, "YES", R), FLAG(wait, "NO", R)
#define COMMAND_FAMILY_NONE(line, use, hide, wait)                                                           \
    TEXT_NONE(line, Text, R), FLAG_NONE(use, R), FLAG_NONE(hide, R), FLAG_NONE(wait, R)

// clang-format off
const ConfigKeyInfo kKeys[] = {
    // Kind of configuration and source of the list.
    TEXT_NONE(CONFIGNAME, Text, X),
    FLAG(ISSELECTIONSCREEN, "NO", X),
    FLAG(JUKEBOX, "NO", X),
    FLAG(VIDEO, "NO", X),
    FLAG(NOEMULATOR, "NO", X),
    FLAG(SELECTCONFENABLED, "NO", R),
    FLAG(USEGAMELIST, "NO", X),
    FLAG(USEENHANCELIST, "NO", X),
    FLAG(CHECKGAME, "YES", X),
    FLAG(DYNALIST, "YES", R),
    FLAG(TESTFOLDERTIME, "YES", R),
    FLAG(SORTED, "YES", R),
    FLAG(SORTED2, "NO", R),
    FLAG(USEUSERLIST, "NO", R),
    FLAG(STARTONFAVORITE, "NO", R),
    FLAG(USETRANSFILE, "NO", X),
    // Folders and files.
    FOLDER(ROMDIR, "C:\\Mame\\ROMS\\", X),
    TEXT_NONE(RELATIVEROMDIR, Folder, X),
    FLAG(USERELATIVEROMDIR, "NO", X),
    FOLDER(SNAPDIR, "C:\\Mame\\snap\\", X),
    FOLDER(SNAPVIDEODIR, "C:\\Mame\\snap\\", X),
    FOLDER(MARQUEEDIR, "C:\\QueLixFE\\Marquees\\", X),
    FOLDER(CUSTOMDIR1, "C:\\QueLixFE\\Marquees\\", X),
    FOLDER(CUSTOMDIR2, "C:\\QueLixFE\\Marquees\\", X),
    FOLDER(CUSTOM1VIDEODIR, "", X),
    FOLDER(CUSTOM2VIDEODIR, "", X),
    FOLDER(PICTURELISTDIR, "", X),
    FOLDER(GAMEINFODIR, "", X),
    TEXT_NONE(TEMPLATEDIR, Folder, X),
    FOLDER(METADATADIR, "C:\\QueLixFE\\MetaData\\", X),
    FOLDER(CREDITSDIR, "C:\\Mame\\snap\\", X),
    FOLDER(SCREENSAVERDIR, "C:\\Mame\\snap\\", R),
    TEXT(SCREENSAVERVIDEODIR, "YES", R),
    FOLDER(PLUGINDIR, "plugins\\", R),
    TEXT(LEDWIZDIR, "", R),
    TEXT(MAMEEXE, "C:\\MAME\\MAME.exe", X),
    TEXT(GAMELIST, "RomList.txt", X),
    TEXT(EXCLUDELIST, "EXCLUDE.TXT", X),
    TEXT(USERLIST, "FAVORITES", X),
    TEXT(TRANSFILE, "ZINC.EMU", X),
    TEXT(LOADINGSCREEN, "NONE", X),
    TEXT(INTROAVIFILE, "Intro.avi", R),
    // Extensions.
    TEXT(ROMEXTENSION, "ZIP", X),
    TEXT(SNAPEXTENSION, "PNG", X),
    TEXT(VIDEOEXTENSION, "AVI", X),
    TEXT_NONE(SCREENSAVEREXTENSION, Text, R),
    FLAG(MULTIEXTENSION, "NO", X),
    {"EXT", ConfigValueType::List, nullptr, nullptr, nullptr, true, nullptr, 0, X, false},
    FLAG(USEROMEXTENSION, "NO", R),
    // Launching and external commands.
    FLAG(QUOTEPARAMS, "YES", X),
    FLAG(PASSONLYROMNAME, "NO", X),
    FLAG(PASSFULLPATH, "NO", X),
    FLAG(HIDEEMULATORRUN, "YES", R),
    FLAG(ESCAPEKILLPROCESS, "NO", R),
    FLAG(DISABLEDEFAULTRUN, "NO", R),
    FLAG(KILLPRERUNCOMMAND, "NO", R),
    COMMAND_FAMILY(PRERUNCOMMAND, USEPRERUNCOMMAND, HIDEPRERUNCOMMAND, WAITFORENDPRECOMMAND),
    COMMAND_FAMILY(POSTRUNCOMMAND, USEPOSTRUNCOMMAND, HIDEPOSTRUNCOMMAND, WAITFORENDPOSTCOMMAND),
    COMMAND_FAMILY(LOADCONFIGCOMMAND, USELOADCONFIGCOMMAND, HIDELOADCONFIGCOMMAND, WAITFORENDLOADCONFIGCOMMAND),
    COMMAND_FAMILY_NONE(CUSTOM1COMMAND, USECUSTOM1COMMAND, HIDECUSTOM1COMMAND, WAITFORENDCUSTOM1COMMAND),
    COMMAND_FAMILY_NONE(CUSTOM2COMMAND, USECUSTOM2COMMAND, HIDECUSTOM2COMMAND, WAITFORENDCUSTOM2COMMAND),
    COMMAND_FAMILY_NONE(CUSTOM3COMMAND, USECUSTOM3COMMAND, HIDECUSTOM3COMMAND, WAITFORENDCUSTOM3COMMAND),
    // Display and text.
    INTEGER(RESOLUTIONX, 640, R),
    INTEGER(RESOLUTIONY, 480, R),
    FLAG(WINDOWMODE, "NO", R),
    INTEGER(WINDOWWIDTH, 640, X),
    INTEGER(WINDOWHEIGHT, 480, X),
    FLAG(EXCLUSIFMODE, "YES", R),
    FLAG(FORCEEXCLUSIF, "NO", R),
    INTEGER(LAYOUTORIENTATION, 1, R),
    FLAG(AUTOROTATE, "NO", R),
    INTEGER(AUTOROTATEORIENTATION, 2, R),
    FLAG(MIRRORSCREEN, "NO", R),
    FLAG(COCKTAIL, "NO", R),
    FLAG(KEEPRATIO, "NO", R),
    FLAG(SCREENSAVERKEEPRATIO, "YES", R),
    FLAG(APPLYTRANSPARENCY, "YES", X),
    FLAG(SHOWMOUSECURSOR, "NO", X),
    FLAG(SHOWFRAME, "NO", X),
    DURATION(SLOWDOWN, 0, X),
    FLAG(DEVICELOG, "NO", R),
    INTEGER(FONTRATIO, 4, X),
    INTEGER(FONTHEIGHTDIVISOR, 1, X),
    TEXT(TEXTALIGN, "LEFT", X),
    INTEGER(MARQUEELISTSPACE, 0, X),
    FLAG(USESMARTTEXT, "YES", R),
    FLAG(USESMARTTEXTCOLOR, "NO", R),
    COLOUR(SMARTTEXTFONTCOLOR, 16777215, R),
    INTEGER(SMARTTEXTFONTSIZE, 0, R),
    INTEGER(SMARTTEXTFONTOFFSET, 0, R),
    FLAG(USESMARTTEXTFONTNAME, "NO", R),
    TEXT(SMARTTEXTFONTNAME, "Arial", R),
    FLAG(ENABLEMISSINGMARQUEETEXT, "YES", R),
    TEXT(MISSINGMARQUEEFONT, "Arial", R),
    COLOUR(MISSINGMARQUEETEXTCOLOR, 16777215, R),
    INTEGER(FILTERDIALOGX, -1, R),
    INTEGER(FILTERDIALOGY, -1, R),
    FLAG(GREETINGS, "YES", R),
    FLAG_KEPT(DISPLAYICONES, "NO", R),
    // Navigation and input.
    DURATION(REPEATKEYDELAY, 100, R),
    FLAG_KEPT(TURBOBROWSE, "NO", R),
    INTEGER(PAGEJUMP, 0, X),
    FLAG(PAGEJUMPLETTER, "NO", X),
    INTEGER(MOUSETYPE, 0, R),
    INTEGER(MOUSESENSITIVITY, 10, R),
    FLAG(JOYANALOGMODE, "NO", R),
    FLAG_KEPT(NOWRITE, "NO", R),
    FLAG(BROWSEMODE, "NO", X),
    // Sound, screen saver and attract mode.
    FLAG(SOUNDENABLED, "NO", R),
    FLAG(MUSICENABLED, "YES", R),
    FLAG(VIDEOSOUND, "YES", X),
    FLAG(USEINTROAVI, "NO", R),
    FLAG(INTROAVISOUND, "YES", R),
    FLAG(SCREENSAVER, "NO", R),
    DURATION(SCREENSAVERDELAY, 180, R),
    INTEGER(SCREENSAVERTYPE, 1, R),
    FLAG(SCREENSAVERUSEVIDEO, "NO", R),
    FLAG(SCREENSAVERUSEVIDEOSOUND, "YES", R),
    INTEGER(SCREENSAVERVIDEOMODE, 0, R),
    INTEGER(SCREENSAVERVIDEOMAX, 5, R),
    FLAG(SCREENSAVERVIDEOBORDER, "YES", R),
    FLAG(SCREENSAVERMUSIC, "NO", X),
    FLAG(AUTORUN, "NO", R),
    DURATION(GAMEDEMODELAY, 10000, R),
    // Start-up and exit.
    FLAG(RUNGAMEATSTART, "NO", R),
    FLAG(RANDOMSTART, "NO", R),
    TEXT(STARTGAME, "", R),
    DURATION(LOADSLEEP, 500, R),
    FLAG(SHUTDOWN, "NO", R),
    TEXT(PASSWORD, "MKXQTB", R),
    FLAG_NONE(PASSWORDENABLED, R),
    TEXT(MAINTENANCEPROGRAM, "", R),
    // Credits and coin operation.
    FLAG(CREDITS, "NO", R),
    FLAG(FREEPLAY, "NO", R),
    DURATION(COINERDELAY, 1000, R),
    INTEGER(CREDITCOINCOUNTER1, 1, R),
    INTEGER(CREDITCOINCOUNTER2, 1, R),
    TEXT(CREDITSFONT, "Arial", R),
    COLOUR(CREDITSTEXTCOLOR, 16777215, R),
    FLAG(MAMEALLOWSCONFIG, "YES", R),
    FLAG(MAMEALLOWSEXIT, "YES", R),
    INTEGER(SONGPERCREDITS, 3, X),
    // Lighting.
    FLAG(LEDWIZENABLED, "NO", R),
    INTEGER(LEDWIZMODESELECT, 1, R),
    INTEGER(LEDWIZMODESCREENSAVER, 1, R),
    INTEGER(LEDWIZMODEJEU, 1, R),
    DURATION_KEPT(LEDWIZSCREENSAVERDELAYLOW, 100, R),
    DURATION_KEPT(LEDWIZSCREENSAVERDELAYHIGH, 1000, R),
    TEXT(LEDWIZMODESCREENSAVERSCRIPT, "", R),
    FLAG(LEDWIZEVENT1, "NO", R),
    FLAG(LEDWIZEVENT2, "NO", R),
    FLAG(LEDWIZEVENT3, "NO", R),
    FLAG(LEDWIZEVENT4, "NO", R),
    FLAG(LEDWIZEVENT5, "NO", R),
    TEXT(LEDWIZEVENT1SCRIPT, "", R),
    TEXT(LEDWIZEVENT2SCRIPT, "", R),
    TEXT(LEDWIZEVENT3SCRIPT, "", R),
    TEXT(LEDWIZEVENT4SCRIPT, "", R),
    TEXT(LEDWIZEVENT5SCRIPT, "", R),
    FLAG(GPWIZENABLED, "NO", R),
    INTEGER(GPWIZFRONTENDMODE, 3, R),
    DURATION(GPWIZTIMEOUT, 10000, R),
    // Plug-ins.
    FLAG(PLUGINBROWSE, "NO", R),
};
// clang-format on

#undef TEXT_ENTRY
#undef TEXT_NONE
#undef FLAG_ENTRY
#undef FLAG_NONE
#undef NUMBER_ENTRY
#undef FLAG
#undef TEXT
#undef FOLDER
#undef INTEGER
#undef DURATION
#undef COLOUR
#undef FLAG_KEPT
#undef DURATION_KEPT
#undef COMMAND_FAMILY
#undef COMMAND_FAMILY_NONE

// Keys are unique, so a hash lookup gives the same entry as walking the table in order.
const std::unordered_map<std::string_view, const ConfigKeyInfo*>& KeyIndex() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const ConfigKeyInfo*> map;
        for (const ConfigKeyInfo& info : kKeys)
            map.emplace(info.key, &info);
        return map;
    }();
    return index;
}

bool IsNumber(ConfigValueType type) {
    return type == ConfigValueType::Integer || type == ConfigValueType::Duration ||
           type == ConfigValueType::Colour;
}

void StoreValue(FrontEndConfig& config, const ConfigKeyInfo& info, std::string_view value) {
    switch (info.type) {
    case ConfigValueType::Flag:
        config.*info.flag = YesNoFlag(value);
        break;
    case ConfigValueType::Text:
        (config.*info.text).assign(value);
        break;
    case ConfigValueType::Folder: {
        std::string& field = config.*info.text;
        field.assign(value);
        field += '\\';
        break;
    }
    case ConfigValueType::Integer:
    case ConfigValueType::Colour:
        config.*info.number = ParseLeadingInt(value);
        break;
    case ConfigValueType::Duration:
        config.*info.number = std::max<int32_t>(0, ParseLeadingInt(value));
        break;
    case ConfigValueType::List:
        config.EXT.emplace_back(value);
        break;
    }
}

void Reset(FrontEndConfig& config, bool forGame) {
    for (const ConfigKeyInfo& info : kKeys) {
        if (!info.hasDefault || (forGame && info.keptForGame))
            continue;
        if (info.type == ConfigValueType::List)
            config.EXT.clear();
        else if (IsNumber(info.type))
            config.*info.number = info.defaultNumber;
        else if (info.type == ConfigValueType::Flag)
            config.*info.flag = YesNoFlag(info.defaultText);
        else
            config.*info.text = info.defaultText;
    }
    // Only the entries of the configuration read next may count: an older configuration's per-game
    // command line must not win over the new one's.
    config.CustomEntries.clear();
    config.nameToActivate = kMainConfigName;
}

bool LoadWithTable(FrontEndConfig& config, std::string_view path, const ConfigReadContext& context,
                   ConfigKeyTableKind kind) {
    std::optional<std::string> text = context.files.ReadFile(path, ReadLimit::kSettings);
    if (!text) {
        if (context.showMousePointer)
            context.showMousePointer();
        if (context.messages)
            context.messages->Show(MissingConfigFileMessage(context.currentFolder, path), kMessageBoxTitle);
        return false;
    }
    ApplyConfigText(config, *text, kind);
    return true;
}

} // namespace

FrontEndConfig::FrontEndConfig() {
    ResetConfiguration(*this);
}

const FrontEndConfig& ConfigDefaults() {
    static const FrontEndConfig defaults;
    return defaults;
}

std::span<const ConfigKeyInfo> ConfigKeyTable() {
    return kKeys;
}

const ConfigKeyInfo* FindConfigKey(std::string_view upperKey, ConfigKeyTableKind kind) {
    const auto& index = KeyIndex();
    const auto found = index.find(upperKey);
    if (found == index.end())
        return nullptr;
    if (kind == ConfigKeyTableKind::Reduced && !found->second->inReducedTable)
        return nullptr;
    return found->second;
}

void ResetConfiguration(FrontEndConfig& config) {
    Reset(config, false);
}

void ResetConfigurationForGame(FrontEndConfig& config) {
    Reset(config, true);
}

void ApplyConfigText(FrontEndConfig& config, std::string_view text, ConfigKeyTableKind kind) {
    ForEachKeyValue(text, [&](std::string key, std::string_view value) {
        if (const ConfigKeyInfo* info = FindConfigKey(key, kind))
            StoreValue(config, *info, value);
        else
            config.CustomEntries.push_back({std::move(key), std::string(value)});
    });
}

std::string MissingConfigFileMessage(std::string_view currentFolder, std::string_view path) {
    std::string message(currentFolder);
    message += '\\';
    message += path;
    message += kMissingConfigFileSuffix;
    return message;
}

bool LoadConfigFile(FrontEndConfig& config, std::string_view path, const ConfigReadContext& context) {
    config.EXT.clear();
    return LoadWithTable(config, path, context, ConfigKeyTableKind::Full);
}

bool LoadGlobalOverrides(FrontEndConfig& config, std::string_view path, const ConfigReadContext& context) {
    return LoadWithTable(config, path, context, ConfigKeyTableKind::Reduced);
}

bool ReadConfigPointer(FrontEndConfig& config, FileSystem& files, std::string_view path) {
    std::optional<std::string> text = files.ReadFile(path, ReadLimit::kSettings);
    if (!text) {
        config.nameToActivate = kMainConfigName;
        return false;
    }
    ForEachKeyValue(*text, [&](const std::string& key, std::string_view value) {
        if (key == kConfigPointerKey)
            config.nameToActivate.assign(value);
    });
    return true;
}

std::string LookUpConfigKey(FileSystem& files, std::string_view path, std::string_view key) {
    std::optional<std::string> text = files.ReadFile(path, ReadLimit::kSettings);
    if (!text)
        return {};
    std::optional<std::string> result;
    ForEachKeyValue(*text, [&](const std::string& lineKey, std::string_view value) {
        if (!result && lineKey == key)
            result.emplace(value);
    });
    return result.value_or(std::string());
}

std::string GetCustomValue(const FrontEndConfig& config, std::string_view key) {
    const std::string upper = UpperCase1252(key);
    for (const KeyValue& entry : config.CustomEntries) {
        if (entry.key == upper)
            return entry.value;
    }
    return std::string(kNotFound);
}

std::optional<std::string> GetConfigValue(const FrontEndConfig& config, std::string_view key) {
    const ConfigKeyInfo* info = FindConfigKey(UpperCase1252(key));
    if (!info)
        return std::nullopt;
    if (info->type == ConfigValueType::List) {
        std::string joined;
        for (const std::string& item : config.EXT) {
            if (!joined.empty())
                joined += ',';
            joined += item;
        }
        return joined;
    }
    if (IsNumber(info->type))
        return std::to_string(config.*info->number);
    if (info->type == ConfigValueType::Flag)
        return (config.*info->flag).Text();
    return config.*info->text;
}

std::optional<std::string> GetConfigFileValue(const FrontEndConfig& config, std::string_view key) {
    std::optional<std::string> value = GetConfigValue(config, key);
    const ConfigKeyInfo* info = FindConfigKey(UpperCase1252(key));
    if (value && info->type == ConfigValueType::Folder && !value->empty() && value->back() == '\\')
        value->pop_back();
    return value;
}

bool SetConfigValue(FrontEndConfig& config, std::string_view key, std::string_view value) {
    const ConfigKeyInfo* info = FindConfigKey(UpperCase1252(key));
    if (!info)
        return false;
    StoreValue(config, *info, value);
    return true;
}

} // namespace quelix
