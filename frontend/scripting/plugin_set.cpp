/*
 * Loads up to 32 plug-in files into numbered slots and delivers front-end events to them by
 * running each slot's event code in that slot's engine. Load picks the names by browsing the
 * plug-in folder or from the activation list. It reads and normalises each file, and Prepare turns
 * the text into the slot's variables and per-event code. Send then walks the slots up to the
 * loaded count, with a per-event flag that keeps an event from nesting inside itself. count_ stays
 * 0 until every slot is prepared.
 */
#include "frontend/scripting/plugin_set.h"

#include "formats/config/front_end_config.h"
#include "formats/plugins/plugin_files.h"
#include "frontend/scripting/script_host.h"
#include "frontend/scripting/script_preparation.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <algorithm>

namespace quelix {

namespace {

// Indexed by PluginEvent, so the order must match that enum; every name starts with "Plugin",
// which PluginEventByName and Send strip by its length.
constexpr std::array<std::string_view, kPluginEventCount> kEventNames = {
    "PluginInit",   "PluginLoadConfig", "PluginChangeListItem", "PluginRunGame", "PluginBackToQuelix",
    "PluginExit",   "PluginKeyPressed", "PluginRender",         "PluginThread"};

// The folder value with one "\" between it and a file name.
std::string InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // For example, "C:\plugins" and "a.qlxplug" give "C:\plugins\a.qlxplug", a folder already
    // ending in either separator gets none added, and an empty folder gives the bare name.
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + std::string(name);
}

} // namespace

std::string_view PluginEventName(PluginEvent event) {
    return kEventNames[static_cast<size_t>(event)];
}

std::optional<PluginEvent> PluginEventByName(std::string_view name) {
    constexpr std::string_view kPrefix = "Plugin";
    // "PluginRunGame" and "RunGame" both reduce to "RunGame" and match index 3; the bare "Plugin"
    // reduces to "" and matches nothing.
    const std::string_view bare = name.substr(0, kPrefix.size()) == kPrefix ? name.substr(kPrefix.size()) : name;
    for (size_t i = 0; i < kEventNames.size(); ++i) {
        if (kEventNames[i].substr(kPrefix.size()) == bare)
            return static_cast<PluginEvent>(i);
    }
    return std::nullopt;
}

void PluginSet::Prepare(int slotNumber, std::string_view text) {
    PluginRecord& slot = slots_.at(static_cast<size_t>(slotNumber));
    // Only the file name survives the reset, since Load stores it in the slot before calling here.
    std::string fileName = std::move(slot.fileName);
    // A slot is cleared before every plug-in: events this one lacks never run another's code.
    slot = PluginRecord{};
    slot.fileName = std::move(fileName);
    slot.source = std::string(text);
    ScriptPreparation preparation(services_.messages, services_.log, slot.source);
    // The plug-in's own variables rewrite its code (not the layout script's).
    if (!preparation.ReadVariables(slot.variables))
        return;
    preparation.ReadCommonFunctions(slot.variables);
    for (size_t event = 0; event < kPluginEventCount; ++event) {
        bool present = false;
        slot.code[event] = preparation.EventCode(kEventNames[event], slot.variables, &present);
        // Render is the one event whose mere presence is recorded, so Send and AnyRenders can skip
        // plug-ins that lack it.
        if (static_cast<PluginEvent>(event) == PluginEvent::Render)
            slot.renderEnabled = present;
    }
}

void PluginSet::Load(const FrontEndConfig& config, std::string_view configurationPath) {
    // Reset first, so any early return below leaves no plug-in receiving events.
    count_ = 0;
    std::vector<std::string> names;
    if (config.PLUGINBROWSE.Yes()) {
        FileError error = FileError::None;
        const auto entries = services_.files.TryListFolder(config.PLUGINDIR, &error);
        // Only these two errors abort the browse; a folder that simply yields no entries falls
        // through to the no-plug-in message.
        if (error == FileError::Unreadable || error == FileError::NotAFile) {
            services_.log.Write(texts::kPluginBrowseError);
            return;
        }
        if (entries) {
            for (const FolderEntry& entry : *entries) {
                if (!entry.isFolder && IsPluginFileName(entry.name))
                    names.push_back(entry.name);
            }
        }
        if (names.empty()) {
            services_.log.Write(texts::kNoPluginFound);
            return;
        }
        // The file system's order differs between systems; set-ups keep theirs on any of them.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return PluginNameLess(a, b);
        });
    } else {
        const std::string listPath = ActivationListPath(config.PLUGINDIR, configurationPath);
        const auto list = services_.files.ReadFile(listPath, ReadLimit::kSettings);
        if (!list)
            return;
        names = ParseActivationList(*list);
    }
    if (names.size() > static_cast<size_t>(kSlotCount)) {
        // Names past the 32nd are logged one by one and dropped, so slot numbers stay below
        // kSlotCount.
        for (size_t i = kSlotCount; i < names.size(); ++i)
            services_.log.Write(std::string(texts::kPluginsOverCap) + names[i] + "\r\n");
        names.resize(kSlotCount);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const int slot = static_cast<int>(i);
        slots_[i].fileName = names[i];
        const std::string path = InFolder(config.PLUGINDIR, names[i]);
        std::string text;
        if (auto bytes = services_.files.ReadFile(path, ReadLimit::kScript)) {
            if (!LooksLikeText(*bytes))
                services_.log.Write(std::string(texts::kPluginFileNotText) + path + "\r\n");
            else if (bytes->empty())
                services_.log.Write(std::string(texts::kPluginFileEmpty) + path + "\r\n");
            else
                text = NormaliseLineEnds(*bytes);
        } else {
            services_.log.Write(std::string(texts::kPluginFileMissing) + path + "\r\n");
        }
        // An unreadable, non-text or empty file is still prepared from empty text, which clears
        // the slot left by an earlier configuration.
        Prepare(slot, text);
        // The identity is set only when the slot's engine object exists.
        if (ScriptEngineSlot& engine = host_.PluginSlot(slot); engine.object)
            engine.object->SetPluginIdentity(slot, names[i]);
    }
    count_ = static_cast<int>(names.size());
}

bool PluginSet::AnyRenders() const {
    // Only slots below count_ are looked at, so leftovers from a larger earlier configuration do
    // not count.
    for (int slot = 0; slot < count_; ++slot) {
        if (slots_[static_cast<size_t>(slot)].renderEnabled)
            return true;
    }
    return false;
}

void PluginSet::Send(PluginEvent event) {
    // These two events are never delivered from here, whatever the slots hold.
    if (event == PluginEvent::Init || event == PluginEvent::Thread)
        return;
    const auto index = static_cast<size_t>(event);
    // The flag is per event, so one event may be sent from inside a different event's handler but
    // not from inside its own.
    if (delivering_[index]) {
        services_.log.Write(std::string(texts::kPluginEventNested) + std::string(kEventNames[index]) + "\r\n");
        return;
    }
    if (event != PluginEvent::Render)
        services_.log.Write(std::string(texts::kPluginNoticePrefix) + std::string(kEventNames[index].substr(6)) + "\r\n");
    delivering_[index] = true;
    // A handler may load another configuration (count_ changes): the bound is read on every step.
    for (int slot = 0; slot < count_ && slot < kSlotCount; ++slot) {
        const PluginRecord& record = slots_[static_cast<size_t>(slot)];
        if (event == PluginEvent::Render && !record.renderEnabled)
            continue;
        if (record.code[index].empty())
            continue;
        // A copy: the handler may prepare the slot again while its code runs.
        const std::string code = record.code[index];
        host_.RunPluginCode(slot, code);
    }
    // Cleared only after the loop, so the guard covers every slot's handler.
    delivering_[index] = false;
}

} // namespace quelix
