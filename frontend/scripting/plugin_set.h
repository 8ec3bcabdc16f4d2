#pragma once
// The plug-ins of the active configuration: up to 32 ".qlxplug" files, from the configuration's
// activation list or by browsing the plug-in folder, each prepared into its own slot (its own
// engine, script object and declared variables) and sent the front end's events.
#include "formats/plugins/sectioned_script.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

class ScriptHost;
struct FrontEndConfig;
struct ScriptServices;

enum class PluginEvent { Init, LoadConfig, ChangeListItem, RunGame, BackToQuelix, Exit, KeyPressed, Render, Thread };
inline constexpr size_t kPluginEventCount = 9;

// "PluginRender" for Render; the section name is "QuelixEvent " + this.
std::string_view PluginEventName(PluginEvent event);
// The event of "PluginRunGame" or "RunGame" (either spelling, as callers name them).
std::optional<PluginEvent> PluginEventByName(std::string_view name);

struct PluginRecord {
    std::string fileName;
    std::string source;
    Declarations variables;
    std::array<std::string, kPluginEventCount> code;
    bool renderEnabled = false;
};

class PluginSet {
public:
    static constexpr int kSlotCount = 32;

    PluginSet(ScriptHost& host, ScriptServices& services) : host_(host), services_(services) {}

    // No plug-in receives events until the next Load (the configuration is being changed).
    void Forget() { count_ = 0; }
    // Reads the configuration's plug-ins into slots 0, 1, ... (each slot cleared first) and names
    // them in their slots' script objects; configurationPath is the configuration file as activated.
    void Load(const FrontEndConfig& config, std::string_view configurationPath);
    // Prepares a plug-in's text in a slot (what Load does with each file it reads).
    void Prepare(int slot, std::string_view text);

    // Runs the event's code in slots 0 to Count() - 1, after its notice in the debug output.
    // PluginInit and PluginThread never run; PluginRender runs only in plug-ins that have it. An
    // event sent again while it is being delivered is dropped (and logged).
    void Send(PluginEvent event);

    int Count() const { return count_; }
    const PluginRecord& Slot(int slot) const { return slots_.at(static_cast<size_t>(slot)); }
    bool AnyRenders() const;

private:
    ScriptHost& host_;
    ScriptServices& services_;
    std::array<PluginRecord, kSlotCount> slots_;
    int count_ = 0;
    std::array<bool, kPluginEventCount> delivering_{};
};

} // namespace quelix
