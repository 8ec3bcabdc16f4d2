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

} // namespace quelix::texts
