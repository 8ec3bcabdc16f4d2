#pragma once
// The script host's and the script object's own texts: messages, log lines and the error format.
// Tests compare against these same constants.
#include <string_view>

namespace quelix::texts {

// The error report of a failed run: description, source, line, error number, status code.
inline constexpr std::string_view kScriptErrorFormat = "%s\r\nSrc: %s\r\nLine:%d \r\nError:%d \r\nScode:%x";
inline constexpr std::string_view kScriptErrorCaption = "Plug'in script Error";
inline constexpr std::string_view kScriptErrorLabel = "Script Error :";
inline constexpr std::string_view kScriptErrorCodeLabel = "The Last Scipt executed with error is :";
inline constexpr std::string_view kScriptErrorLineLabel = "Line where error occured is :";
inline constexpr std::string_view kScriptErrorOk = "OK";
inline constexpr std::string_view kNoScriptEngine = "Can not find scripting engine!";
inline constexpr std::string_view kNoScriptParser = "Can not initialize the parser!";
inline constexpr std::string_view kComInitialised = "Com Initiatized.\r\n";
inline constexpr std::string_view kScriptHostName = "ScriptObject";
// Written when an event's code ran past its time budget (the error text then says so too).
inline constexpr std::string_view kScriptOverBudget = "Script ran past its time budget";

// Script object messages.
inline constexpr std::string_view kInvalidSpriteNumber = "Invalid Sprite Number!";
inline constexpr std::string_view kSpritePrefix = "Sprite #";
inline constexpr std::string_view kNotInitialisedSuffix = " not initialized!";
inline constexpr std::string_view kZoneActionPrefix = "ZoneAction #";
inline constexpr std::string_view kInvalidScrollNumber = "Invalid nScrollNumber Number!";
inline constexpr std::string_view kInvalidTrajectoryNumber = "Invalid TrajectoryNumber Number!";
inline constexpr std::string_view kDefaultScrollText = "POWERED BY QUELIX FE THE ULTIMATE FRONT END.....";
inline constexpr std::string_view kLayoutOrientationSet = "LayoutOrientation Set\r\n";
inline constexpr std::string_view kTrue = "TRUE\r\n";
inline constexpr std::string_view kFalse = "FALSE\r\n";
inline constexpr std::string_view kNoTranslator = "CONFIG DOESN'T USE ROMNAME TRANSLATOR";
inline constexpr std::string_view kMessageBoxCaption = "Quelix";

// Plug-in event notices.
inline constexpr std::string_view kPluginNoticePrefix = "\r\n#PLUGIN:_";

// Layout scripts and plug-ins: their files and the messages of their preparation.
inline constexpr std::string_view kLayoutScriptName = "Quelix.vbs";
inline constexpr std::string_view kMissingSemicolon = "Missing ';' at the end of a global variable declaration";
inline constexpr std::string_view kInvalidDeclarationPrefix = "Invalid declaration for ";
inline constexpr std::string_view kInvalidDeclarationSuffix = ". 'G_' prefix missing.";
inline constexpr std::string_view kMostIntegers = "Max integer global variable definition reached.";
inline constexpr std::string_view kMostStrings = "Max string global variable definition reached.";
inline constexpr std::string_view kMostFloats = "Max float global variable definition reached.";
inline constexpr std::string_view kCommonFunctionsNoEnd =
    "Quelix Script Error :end QuelixDef not found for CommonFunctions";
inline constexpr std::string_view kEventNoEndPrefix = "Quelix Script Error :end QuelixEvent not found for ";
inline constexpr std::string_view kNoPluginFound = "No plug'in found.\r\n";
inline constexpr std::string_view kPluginBrowseError = "Error Browsing Plug'in Dir\r\n";
// The front end's own log lines about plug-ins and scripts (each followed by a name and "\r\n").
inline constexpr std::string_view kPluginsOverCap = "Plug-in not loaded, all 32 slots are taken: ";
inline constexpr std::string_view kPluginFileMissing = "Plug-in file not found: ";
inline constexpr std::string_view kPluginFileNotText = "Plug-in file is not a text file: ";
inline constexpr std::string_view kPluginFileEmpty = "Plug-in file is empty: ";
inline constexpr std::string_view kPluginEventNested = "Plug-in event not delivered while it is being delivered: ";
inline constexpr std::string_view kSpacedAssignment =
    "Script variable assigned with a space before '=', the statement has no effect: ";
inline constexpr std::string_view kLayoutScriptUnreadable = "Layout script cannot be read: ";

} // namespace quelix::texts
