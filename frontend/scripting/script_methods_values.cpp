// Variables, properties and event values, string lists, and the rest of the script object's methods.
#include "formats/config/front_end_config.h"
#include "formats/plugins/plugin_files.h"
#include "frontend/scripting/layout_property_names.h"
#include "frontend/scripting/script_methods.h"
#include "frontend/scripting/script_texts.h"
#include "frontend/scripting/windows_command_line.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/text.h"
#include "vbscript/builtin_registry.h"

#include <thread>

namespace quelix::script_methods {

namespace {

using vbs::Value;

// Longest file FileExtract reads: a script cannot make the front end hold a disk's worth of text.
constexpr size_t kFileExtractMaxBytes = 16u << 20;

bool InRange(int index, int count) {
    return index >= 0 && index < count;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The configuration keys scripts read, in order; the first ten are also writable.
constexpr std::string_view kConfigKeys[] = {"ROMDIR",     "ROMEXTENSION", "SNAPEXTENSION", "SNAPDIR",
                                            "MARQUEEDIR", "MAMEEXE",      "TEMPLATEDIR",   "METADATADIR",
                                            "CUSTOMDIR1", "CUSTOMDIR2",   "LAYOUTDIR",     "PLUGINDIR"};
constexpr size_t kWritableConfigKeys = 10;

std::string* ConfigField(FrontEndConfig& config, std::string_view key, bool forWriting) {
    key = Trimmed(key);
    for (size_t i = 0; i < std::size(kConfigKeys); ++i) {
        if (!vbs::EqualsNoCase(kConfigKeys[i], key))
            continue;
        if (forWriting && i >= kWritableConfigKeys)
            return nullptr;
        switch (i) {
        case 0:
            return &config.ROMDIR;
        case 1:
            return &config.ROMEXTENSION;
        case 2:
            return &config.SNAPEXTENSION;
        case 3:
            return &config.SNAPDIR;
        case 4:
            return &config.MARQUEEDIR;
        case 5:
            return &config.MAMEEXE;
        case 6:
        case 10:
            return &config.TEMPLATEDIR;
        case 7:
            return &config.METADATADIR;
        case 8:
            return &config.CUSTOMDIR1;
        case 9:
            return &config.CUSTOMDIR2;
        case 11:
            return &config.PLUGINDIR;
        }
    }
    return nullptr;
}

std::vector<std::string>* StringList(ScriptCall& call, int list) {
    if (list < 1 || list > ScriptObject::kStringListCount)
        return nullptr;
    return &call.self.stringLists[static_cast<size_t>(list - 1)];
}

} // namespace

// -- Variables --

Value StoreIntVar(ScriptCall& call) {
    const int index = call.Int(0);
    const int32_t value = call.Int(1);
    if (InRange(index, ScriptObject::kVariableCount))
        call.self.intVars[static_cast<size_t>(index)] = value;
    return {};
}

Value GetIntVar(ScriptCall& call) {
    const int index = call.Int(0);
    return Value::Long(InRange(index, ScriptObject::kVariableCount) ? call.self.intVars[static_cast<size_t>(index)] : -1);
}

Value StoreFloatVar(ScriptCall& call) {
    const int index = call.Int(0);
    const float value = static_cast<float>(call.Float(1));
    if (InRange(index, ScriptObject::kVariableCount))
        call.self.floatVars[static_cast<size_t>(index)] = value;
    return {};
}

Value GetFloatVar(ScriptCall& call) {
    const int index = call.Int(0);
    return Value::Single(InRange(index, ScriptObject::kVariableCount) ? call.self.floatVars[static_cast<size_t>(index)]
                                                                      : -1.0f);
}

Value StoreStringVar(ScriptCall& call) {
    const int index = call.Int(0);
    std::string value = call.Text(1);
    if (InRange(index, ScriptObject::kVariableCount))
        call.self.stringVars[static_cast<size_t>(index)] = std::move(value);
    return {};
}

Value GetStringVar(ScriptCall& call) {
    const int index = call.Int(0);
    return Value::String(InRange(index, ScriptObject::kVariableCount) ? call.self.stringVars[static_cast<size_t>(index)]
                                                                      : std::string());
}

// -- Properties and event values --

Value GetLayoutProperty(ScriptCall& call) {
    const auto name = LayoutPropertyName(call.Text(0));
    if (!name)
        return Value::Long(-1);
    return Value::Long(call.self.services.frontEnd.LayoutProperty(*name).value_or(-1));
}

Value SetLayoutProperty(ScriptCall& call) {
    const std::string given = call.Text(0);
    const int32_t value = call.Int(1);
    if (const auto name = SettableLayoutPropertyName(given))
        call.self.services.frontEnd.SetLayoutProperty(*name, value);
    return {};
}

Value SetLayoutPropertyText(ScriptCall& call) {
    const std::string given = call.Text(0);
    const std::string text = call.Text(1);
    if (const auto name = VisibilityPropertyName(given))
        call.self.services.frontEnd.SetLayoutPropertyText(*name, text);
    return {};
}

Value GetConfigProperty(ScriptCall& call) {
    const std::string* field = ConfigField(call.self.services.frontEnd.Config(), call.Text(0), false);
    return Value::String(field ? *field : std::string());
}

Value SetConfigProperty(ScriptCall& call) {
    const std::string key = call.Text(0);
    std::string value = call.Text(1);
    if (std::string* field = ConfigField(call.self.services.frontEnd.Config(), key, true))
        *field = std::move(value);
    return {};
}

Value GetConfigPropertyInt(ScriptCall& call) {
    const std::string key(Trimmed(call.Text(0)));
    ScriptFrontEnd& frontEnd = call.self.services.frontEnd;
    if (vbs::EqualsNoCase(key, "LAYOUTORIENTATION"))
        return Value::Long(frontEnd.Config().LAYOUTORIENTATION);
    if (vbs::EqualsNoCase(key, "LAYOUT_RESOLUTIONX"))
        return Value::Long(frontEnd.LayoutWidth());
    if (vbs::EqualsNoCase(key, "LAYOUT_RESOLUTIONY"))
        return Value::Long(frontEnd.LayoutHeight());
    return Value::Long(-1);
}

Value SetConfigPropertyInt(ScriptCall& call) {
    const std::string key(Trimmed(call.Text(0)));
    const int32_t value = call.Int(1);
    if (vbs::EqualsNoCase(key, "LAYOUTORIENTATION")) {
        call.self.services.frontEnd.Config().LAYOUTORIENTATION = value;
        call.self.Log(texts::kLayoutOrientationSet);
    }
    return {};
}

Value GetQuelixVariable(ScriptCall& call) {
    const std::string name(Trimmed(call.Text(0)));
    const ScriptEventValues& v = call.self.eventValues;
    const std::pair<std::string_view, const std::string*> values[] = {
        {"ROM", &v.rom},
        {"ROMFILENAME", &v.romFileName},
        {"ROMEXTENSION", &v.romExtension},
        {"ROMTITLE", &v.romTitle},
        {"CONFIGNAME", &v.configName},
        {"CONFIGFILENAME", &v.configFileName},
        {"EMULATORDIR", &v.emulatorDir},
        {"EMULATOREXE", &v.emulatorExe},
        {"TRANSLATEDROM", &v.translatedRom},
        {"CONFIGTITLE", &v.configTitle},
    };
    for (const auto& [key, value] : values) {
        if (vbs::EqualsNoCase(key, name))
            return Value::String(*value);
    }
    return Value::String("");
}

Value GetQuelixVariableInt(ScriptCall& call) {
    const std::string name(Trimmed(call.Text(0)));
    if (vbs::EqualsNoCase(name, "NBITEM"))
        return Value::Long(call.self.eventValues.itemCount);
    if (vbs::EqualsNoCase(name, "NBSELECTEDITEMINDEX"))
        return Value::Long(call.self.eventValues.selectedIndex);
    return Value::Long(-1);
}

Value GetPluginFileName(ScriptCall& call) {
    return Value::String(call.self.pluginFileName);
}

Value GetPluginConfigFileName(ScriptCall& call) {
    return Value::String(PluginSettingsFileName(call.self.pluginFileName));
}

// -- String lists --

Value ClearStringList(ScriptCall& call) {
    if (auto* list = StringList(call, call.Int(0)))
        list->clear();
    return {};
}

Value AddToStringList(ScriptCall& call) {
    const int number = call.Int(0);
    std::string text = call.Text(1);
    if (auto* list = StringList(call, number))
        list->push_back(std::move(text));
    return {};
}

Value InsertStringListAt(ScriptCall& call) {
    const int number = call.Int(0);
    const int index = call.Int(1);
    std::string text = call.Text(2);
    auto* list = StringList(call, number);
    if (list && index >= 0 && static_cast<size_t>(index) <= list->size())
        list->insert(list->begin() + index, std::move(text));
    return {};
}

Value GetStringListSize(ScriptCall& call) {
    const auto* list = StringList(call, call.Int(0));
    return Value::Long(list ? static_cast<int32_t>(list->size()) : -1);
}

Value GetStringListValueAt(ScriptCall& call) {
    const int number = call.Int(0);
    const int index = call.Int(1);
    const auto* list = StringList(call, number);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
        return Value::String("");
    return Value::String((*list)[static_cast<size_t>(index)]);
}

Value FindInStringList(ScriptCall& call) {
    const int number = call.Int(0);
    const std::string text = call.Text(1);
    if (const auto* list = StringList(call, number)) {
        for (size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i] == text)
                return Value::Long(static_cast<int32_t>(i));
        }
    }
    return Value::Long(-1);
}

// -- The rest --

Value ShowMessage(ScriptCall& call) {
    call.self.Message(call.Text(0));
    return {};
}

Value LogToConsole(ScriptCall& call) {
    call.self.Log(call.Text(0) + "\r\n");
    return {};
}

Value MoveSnap(ScriptCall& call) {
    const int32_t x = call.Int(0);
    const int32_t y = call.Int(1);
    call.self.services.frontEnd.SetLayoutProperty("snap_left", x);
    call.self.services.frontEnd.SetLayoutProperty("snap_top", y);
    return {};
}

Value GetMilliSecondCount(ScriptCall& call) {
    return Value::Long(static_cast<int32_t>(call.self.services.clock.Ticks()));
}

Value GetRandomNumber(ScriptCall& call) {
    const int32_t low = call.Int(0);
    const int32_t high = call.Int(1);
    if (high <= low)
        return Value::Long(low);
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);
    const uint32_t draw = ScriptObject::Random()() % span;
    return Value::Long(static_cast<int32_t>(static_cast<int64_t>(low) + draw));
}

Value RunProcess(ScriptCall& call) {
    const std::string line = call.Text(0);
    const bool hidden = call.Bool(1);
    ProcessOptions options;
    options.arguments = SplitWindowsCommandLine(line);
    options.hidden = hidden;
    if (options.arguments.empty())
        return Value::Boolean(false);
    // A program named by a cabinet path is found the way the cabinet's files are.
    if (options.arguments[0].find('\\') != std::string::npos)
        options.arguments[0] = call.self.services.files.HostPath(options.arguments[0]);
    ProcessRunner& processes = call.self.services.processes;
    const auto process = processes.Start(options);
    if (!process)
        return Value::Boolean(false);
    processes.Release(*process);
    return Value::Boolean(true);
}

Value FileExtract(ScriptCall& call) {
    const std::string path = call.Text(0);
    const std::string start = UpperCase1252(call.Text(1));
    const std::string end = UpperCase1252(call.Text(2));
    const FileRead read = call.self.services.files.Read(path, kFileExtractMaxBytes);
    if (!read.bytes)
        return Value::String("");
    std::string result;
    bool inside = false;
    bool done = false;
    ForEachLine(*read.bytes, [&](std::string_view rawLine) {
        if (done)
            return;
        const std::string line = UpperCase1252(rawLine);
        if (!inside) {
            if (line.find(start) == std::string::npos)
                return;
            if (line.find(end) != std::string::npos) {
                done = true; // both texts on the same line
                return;
            }
            inside = true;
            result += line;
            return;
        }
        if (line.find(end) != std::string::npos) {
            done = true;
            return;
        }
        result += line;
    });
    return Value::String(result);
}

Value StartThread(ScriptCall&) {
    // The thread's procedure returns at once; it is waited for so that nothing outlives the call.
    std::thread([] {}).join();
    return {};
}

Value CocktailDisplay(ScriptCall& call) {
    call.self.cocktail = call.Bool(0);
    call.self.services.frontEnd.SetCocktail(call.self.cocktail);
    return {};
}

} // namespace quelix::script_methods
