#include "formats/config/credits_settings.h"

#include "formats/config/key_value.h"
#include "platform/text.h"

#include <string>

namespace quelix {

namespace {

void AppendLine(std::string& text, std::string_view key, int64_t value) {
    text += key;
    text += '=';
    text += std::to_string(value);
    text += "\r\n";
}

} // namespace

void ApplyCreditsSettings(CreditsSettings& settings, std::string_view text) {
    ForEachKeyValue(text, [&](const std::string& key, std::string_view value) {
        const int32_t number = ParseLeadingInt(value);
        if (key == "DELAYBEFOREINSERT")
            settings.delayBeforeInsertSeconds = number / 1000;
        else if (key == "CLICKDELAY")
            settings.clickDelaySeconds = number / 1000;
        else if (key == "INACTIVITYTIME")
            settings.inactivitySeconds = number / 1000;
        else if (key == "START2CREDITS")
            settings.start2Credits = number == 1;
        else if (key == "CREDITCOINCOUNTER1")
            settings.coinCounter1 = number;
        else if (key == "CREDITCOINCOUNTER2")
            settings.coinCounter2 = number;
    });
}

std::string FormatCreditsSettings(const CreditsSettings& settings) {
    std::string text;
    // Widened: seconds read from a hostile file times 1000 must not overflow.
    AppendLine(text, "DELAYBEFOREINSERT", int64_t{settings.delayBeforeInsertSeconds} * 1000);
    AppendLine(text, "CLICKDELAY", int64_t{settings.clickDelaySeconds} * 1000);
    AppendLine(text, "INACTIVITYTIME", int64_t{settings.inactivitySeconds} * 1000);
    AppendLine(text, "START2CREDITS", settings.start2Credits ? 1 : 0);
    AppendLine(text, "CREDITCOINCOUNTER1", settings.coinCounter1);
    AppendLine(text, "CREDITCOINCOUNTER2", settings.coinCounter2);
    return text;
}

std::string CreditsFileNameOf(std::string_view romFileName) {
    const size_t dot = romFileName.rfind('.');
    std::string name(dot == std::string_view::npos ? romFileName : romFileName.substr(0, dot));
    name += kCreditsFileExtension;
    return name;
}

} // namespace quelix

namespace quelix {

namespace {

// True when the value starts (after blanks) with an optional sign and at least one digit.
bool HoldsNumber(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    return i < value.size() && value[i] >= '0' && value[i] <= '9';
}

} // namespace

std::vector<std::string> ApplyCoinSettings(CoinSettings& settings, std::string_view text) {
    std::vector<std::string> notNumbers;
    ForEachKeyValue(text, [&](const std::string& key, std::string_view value) {
        int32_t* field = key == "DELAYBEFOREINSERT"       ? &settings.delayBeforeInsert
                         : key == "CLICKDELAY"            ? &settings.clickDelay
                         : key == "CREDITCOINCOUNTER1"    ? &settings.coinCounter1
                         : key == "CREDITCOINCOUNTER2"    ? &settings.coinCounter2
                         : key == "START2CREDITS"         ? &settings.start2Credits
                         : key == "MANUALCREDITINJECTION" ? &settings.manualCreditInjection
                         : key == "INACTIVITYTIME"        ? &settings.inactivityTime
                                                          : nullptr;
        if (!field)
            return;
        *field = ParseLeadingInt(value);
        if (!HoldsNumber(value))
            notNumbers.push_back(key);
    });
    return notNumbers;
}

bool IsSafeCreditsName(std::string_view romName) {
    if (romName.empty())
        return false;
    return romName.find_first_of("\\/:") == std::string_view::npos && romName.find("..") == std::string_view::npos;
}

std::vector<std::string> CreditsSettingsCandidates(std::string_view creditsDir, std::string_view romName) {
    std::vector<std::string> candidates;
    if (IsSafeCreditsName(romName))
        candidates.push_back(std::string(creditsDir) + std::string(romName) + std::string(kCreditsFileExtension));
    candidates.push_back(std::string(creditsDir) + std::string(kDefaultCreditsFileName));
    return candidates;
}

} // namespace quelix
