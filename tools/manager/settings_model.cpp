#include "tools/manager/settings_model.h"

#include "formats/config/front_end_config.h"
#include "platform/text.h"
#include "tools/common/values_writer.h"
#include "tools/manager/manager_texts.h"

#include <charconv>

namespace quelix {

namespace {

// Exactly a decimal integer (what a number field can show without changing it).
bool IsPlainInteger(std::string_view text, int64_t& value) {
    if (text.empty())
        return false;
    const char* begin = text.data();
    if (*begin == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool IsNumberControl(SettingControl control) {
    return control == SettingControl::Number || control == SettingControl::Slider;
}

// Without the blanks and tabs around it.
std::string TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

bool ManagerSettings::Present(std::string_view key) const {
    return values_.count(UpperCase1252(key)) != 0;
}

std::string ManagerSettings::Value(std::string_view key) const {
    const std::string upper = UpperCase1252(key);
    const auto found = values_.find(upper);
    if (found != values_.end())
        return found->second;
    const SettingInfo* info = FindSetting(upper);
    return info ? info->defaultValue : std::string();
}

void ManagerSettings::Set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(UpperCase1252(key), std::string(value));
}

bool ManagerSettings::IsOn(std::string_view key) const {
    const std::string value = Value(key);
    const SettingInfo* info = FindSetting(key);
    if (info && info->reading == FlagReading::AnythingButNo)
        return value != "NO";
    return value == "YES";
}

int32_t ManagerSettings::Number(std::string_view key) const {
    return ParseLeadingInt(Value(key));
}

SaverMode SaverModeOf(const ManagerSettings& settings) {
    if (settings.IsOn("SCREENSAVERUSEVIDEO"))
        return SaverMode::Video;
    if (settings.IsOn("AUTORUN"))
        return SaverMode::RandomGame;
    auto folder = [&](const char* key) { return UpperCase1252(TrimBlanks(settings.Value(key))); };
    return folder("SCREENSAVERDIR") == folder("SNAPDIR") ? SaverMode::Snapshots : SaverMode::Folder;
}

ManagerSettings ParseConfiguration(std::string_view text, std::vector<std::string>* notes) {
    ManagerSettings settings;
    bool anySetting = false;
    ForEachLine(text, [&](std::string_view line) {
        const size_t equals = line.find('=');
        // Comments and keys the manager has no control for stay as they are.
        if (IsCommentLine(line)) {
            settings.otherLines.emplace_back(line);
            return;
        }
        // A line without "=" is, to the front end, a key whose value is the line itself: kept aside,
        // it would be overridden by (or override) the manager's own line for that key after a save.
        const bool bare = equals == std::string_view::npos;
        const std::string key = UpperCase1252(bare ? line : line.substr(0, equals));
        const std::string_view value = bare ? line : line.substr(equals + 1);
        if (key == "EXT") {
            settings.extensions.emplace_back(value);
            anySetting = true;
            return;
        }
        const SettingInfo* info = FindSetting(key);
        if (!info) {
            settings.otherLines.emplace_back(line);
            if (FindConfigKey(key))
                anySetting = true;
            return;
        }
        anySetting = true;
        if (settings.Present(key) && !FindConfigKey(key)) {
            settings.repeatedLines[key].emplace_back(line);
            return;
        }
        settings.Set(key, value);
    });
    if (!notes)
        return settings;
    if (!anySetting && !text.empty())
        notes->push_back(manager_texts::kNoSettingNote);
    for (const SettingInfo& info : SettingsTable()) {
        if (!IsNumberControl(info.control) || !settings.Present(info.key))
            continue;
        const std::string value = settings.Value(info.key);
        int64_t number = 0;
        const bool plain = IsPlainInteger(value, number);
        if (plain && (!info.Bounded() || (number >= info.minimum && number <= info.maximum)))
            continue;
        std::string note = info.upperKey + "=" + value + manager_texts::kKeptValueNote;
        if (plain)
            note += " (" + std::to_string(info.minimum) + " - " + std::to_string(info.maximum) + ")";
        notes->push_back(std::move(note));
    }
    return settings;
}

bool WritesSetting(const ManagerSettings& settings, const SettingInfo& info) {
    if (settings.Present(info.key))
        return true;
    switch (info.rule) {
    case WriteRule::Always:
        return true;
    case WriteRule::WhenOn:
        return settings.IsOn(info.condition);
    case WriteRule::WhenEquals:
        return settings.Value(info.condition) == info.conditionValue;
    case WriteRule::IfPresent:
        return false;
    }
    return false;
}

std::string FormatConfiguration(const ManagerSettings& settings, bool* strippedLineBreaks) {
    ValuesWriter writer;
    for (const SettingInfo& info : SettingsTable()) {
        if (info.upperKey == "MULTIEXTENSION") {
            // The extension list: its flag when the file had it or the person set it (an EXT line alone
            // leaves the front end's "NO"), and one line per item.
            if (settings.Present(info.key))
                writer.Add(info.key, settings.Value(info.key));
            for (const std::string& extension : settings.extensions)
                writer.Add("EXT", extension);
            continue;
        }
        if (WritesSetting(settings, info)) {
            writer.Add(info.key, settings.Value(info.key));
            if (const auto repeated = settings.repeatedLines.find(info.upperKey);
                repeated != settings.repeatedLines.end()) {
                for (const std::string& line : repeated->second)
                    writer.AddLine(line);
            }
        }
        if (info.upperKey == "AVGAIDX") {
            for (const std::string& line : settings.otherLines)
                writer.AddLine(line);
        }
    }
    if (strippedLineBreaks)
        *strippedLineBreaks = writer.StrippedLineBreaks();
    return writer.Text();
}

} // namespace quelix
