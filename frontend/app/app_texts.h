#pragma once
// The application's own texts whose words are fixed: log lines other programs and people look for,
// and the messages the front end shows. Tests compare against these same constants.
#include <string_view>

namespace quelix::texts {

// Start-up and activation of a configuration.
inline constexpr std::string_view kPluginInit = "\r\n#PLUGIN:_Init\r\n";
inline constexpr std::string_view kActivateInit = "ACTIVATE INIT****1***\r\n";
inline constexpr std::string_view kInitFailRetrying = "Init Fail Retrying\r\n";
inline constexpr std::string_view kLoadPrefix = " Load:";
// Debug output once a preview has read its layout file (the layout editor waits for it).
inline constexpr std::string_view kPreviewLayoutRead = "Preview layout read\r\n";
inline constexpr std::string_view kCheckPoint6 = "#CHECK POINT 6";
inline constexpr std::string_view kScriptEngineError = "Error on scripting engine Initialization...";
inline constexpr std::string_view kMessageBoxTitle = "Quelix";
inline constexpr std::string_view kDisplayNotOpened = "The display could not be opened\r\n";
// Once, at the first failure to set a display mode: what the display said (then only the retries).
inline constexpr std::string_view kDisplayModeFailedPrefix = "The display mode could not be set: ";
// The subsystems that still run as do-nothing defaults, named at start-up.
inline constexpr std::string_view kDefaultSubsystemsPrefix = "Subsystems not in place (do-nothing defaults):";

// The game's process and the demo timer.
inline constexpr std::string_view kGameRunningYes = "1.000000\r\n";
inline constexpr std::string_view kGameRunningNo = "0.000000\r\n";
inline constexpr std::string_view kProcessTerminated = "Process Terminated!!!!---------------------------\r\n";
inline constexpr std::string_view kTimerInit = "TIMER INIT\r\n";
inline constexpr std::string_view kTimerTriggered = "TIMER TRIGGERED\r\n";
inline constexpr std::string_view kTimer1 = "TIMER 1\r\n";
inline constexpr std::string_view kTimerAutorun = "TIMER AUTORUN\r\n";
inline constexpr std::string_view kTimerKey5Zero = "TIMER KEY5 ZERO\r\n";
inline constexpr std::string_view kTerminateProcess = "TERMINATE PROCESS\r\n";
inline constexpr std::string_view kTimerKill = "TIMER KILL\r\n";
// A game still running when the front end ends is ended with it.
inline constexpr std::string_view kGameEndedAtExit = "Game ended with the front end\r\n";

// Launching.
inline constexpr std::string_view kNoGameToRun = "No game to run\r\n";
inline constexpr std::string_view kErrorRunningGame = "Error running game\r\n";
inline constexpr std::string_view kLoadingText = "Loading...";

// Plug-in events the application sends.
inline constexpr std::string_view kEventLoadConfig = "PluginLoadConfig";
inline constexpr std::string_view kEventExit = "Exit";
inline constexpr std::string_view kEventRender = "PluginRender";

} // namespace quelix::texts
