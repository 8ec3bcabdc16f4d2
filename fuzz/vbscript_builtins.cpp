// Fuzzes the parts of the script built-ins that read text from outside: date text (CDate,
// DateValue), regular expression patterns with the texts they search, replacement templates, and
// number layout of arbitrary doubles. The first byte picks the part.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "vbscript/builtins/date_math.h"
#include "vbscript/internal/date_text.h"
#include "vbscript/builtins/number_text.h"
#include "vbscript/builtins/regex_engine.h"

namespace {

void FuzzDates(std::string_view text) {
    std::optional<double> date = vbs::ParseDateText(text, 2026);
    if (!date)
        return;
    for (int format = 0; format <= 4; ++format)
        vbs::FormatNamedDate(*date, format);
    const double parsedAgain = vbs::ParseDateText(vbs::FormatGeneralDate(*date), 2026).value_or(-1e9);
    if (parsedAgain != *date && vbs::IsDateInRange(*date))
        __builtin_trap(); // what the engine prints it must read back
    for (int interval = 0; interval <= 9; ++interval) {
        const auto which = static_cast<vbs::DateInterval>(interval);
        vbs::DateAdd(which, static_cast<double>(text.size()) - 8, *date);
        vbs::DateDiff(which, *date, 46369.5, 1 + static_cast<int>(text.size() % 7));
        vbs::DatePart(which, *date, 1 + static_cast<int>(text.size() % 7),
                      1 + static_cast<int>(text.size() % 3));
    }
}

void FuzzRegex(std::string_view data) {
    if (data.size() < 2)
        return;
    vbs::RegexOptions options;
    options.ignoreCase = (data[0] & 1) != 0;
    options.multiline = (data[0] & 2) != 0;
    data.remove_prefix(1);
    // Pattern, then a NUL, then the text (and a replacement template after a second NUL).
    const size_t split = data.find('\0');
    const std::string_view pattern = data.substr(0, split);
    std::string_view text =
        split == std::string_view::npos ? std::string_view("aaa bbb 123") : data.substr(split + 1);
    std::string_view replacement = "[$1$&$`$']";
    if (const size_t second = text.find('\0'); second != std::string_view::npos) {
        replacement = text.substr(second + 1);
        text = text.substr(0, second);
    }
    int error = 0;
    std::unique_ptr<vbs::Regex> regex = vbs::Regex::Compile(pattern, options, error);
    if (!regex) {
        if (error == 0)
            __builtin_trap();
        return;
    }
    vbs::RegexCaptures captures;
    size_t from = 0;
    for (int round = 0; round < 8 && from <= text.size(); ++round) {
        if (regex->Search(text, from, captures) != vbs::Regex::Outcome::Found)
            break;
        if (captures[0] < static_cast<int64_t>(from) || captures[1] < captures[0] ||
            captures[1] > static_cast<int64_t>(text.size()))
            __builtin_trap();
        vbs::ExpandReplacement(replacement, text, captures, regex->GroupCount());
        from = static_cast<size_t>(captures[1] == captures[0] ? captures[1] + 1 : captures[1]);
    }
}

void FuzzNumbers(std::string_view data) {
    double value = 0;
    if (data.size() < sizeof value + 4)
        return;
    std::memcpy(&value, data.data(), sizeof value);
    vbs::NumberLayout layout;
    layout.decimals = static_cast<unsigned char>(data[8]) % 40 - 1;
    layout.leadingDigit = -(static_cast<unsigned char>(data[9]) % 3);
    layout.parensForNegative = -(static_cast<unsigned char>(data[10]) % 3);
    layout.groupDigits = -(static_cast<unsigned char>(data[11]) % 3);
    if (std::isfinite(value)) {
        vbs::FormatNumberText(value, layout);
        vbs::RoundDecimalsHalfEven(value, layout.decimals + 1);
        vbs::RoundDecimalsHalfAway(value, layout.decimals + 1);
    }
    int32_t whole = 0;
    std::memcpy(&whole, data.data(), sizeof whole);
    vbs::HexText(whole, (data[8] & 1) != 0);
    vbs::OctText(whole, (data[8] & 1) != 0);
    int64_t day = 0;
    int second = 0;
    vbs::SplitDate(value, day, second);
    if (vbs::IsDateInRange(value))
        vbs::FormatGeneralDate(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        FuzzDates(input);
        break;
    case 1:
        FuzzRegex(input);
        break;
    default:
        FuzzNumbers(input);
        break;
    }
    return 0;
}
