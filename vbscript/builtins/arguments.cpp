/*
 * Holds the argument converters shared by the built-ins and the call that registers every group.
 * Each converter first turns an object argument into its default value with Scalar, so conversion
 * errors come from Value itself. ReadDateText tries the Variant's date reading before the wider
 * text forms and reads the host clock's year only for those. The search helpers compare bytes
 * exactly or with Windows-1252 case folding.
 */
#include "vbscript/builtins/arguments.h"

#include <algorithm>

#include "platform/text.h"
#include "vbscript/builtins/date_math.h"
#include "vbscript/internal/date_text.h"
#include "vbscript/internal/variant_operations.h"

namespace vbs {

// Each group adds to the same registry, and a later Add of a name replaces an earlier one, so this
// order decides which group wins a name that two groups share.
void RegisterBuiltins(BuiltinRegistry& registry) {
    builtins::RegisterStringFunctions(registry);
    builtins::RegisterFormatFunctions(registry);
    builtins::RegisterConversionFunctions(registry);
    builtins::RegisterMathFunctions(registry);
    builtins::RegisterDateFunctions(registry);
    builtins::RegisterInteractionFunctions(registry);
    builtins::RegisterConstants(registry);
    builtins::RegisterRegExp(registry);
    builtins::RegisterDictionary(registry);
    builtins::RegisterFileSystemObject(registry);
    builtins::RegisterMiscFunctions(registry);
}

namespace builtins {

Value Scalar(Context& context, const Value& value) {
    if (value.IsObject())
        return value.Dereferenced(&context);
    return value;
}

std::string Text(Context& context, const Value& value) {
    // A string is returned as is, skipping the dereference and the conversion.
    if (value.IsString())
        return value.RawString();
    return Scalar(context, value).ToString();
}

int32_t Long(Context& context, const Value& value) {
    return Scalar(context, value).ToLong();
}

double Double(Context& context, const Value& value) {
    return Scalar(context, value).ToDouble();
}

int32_t OptionalLong(Context& context, std::span<Value> args, size_t i, int32_t fallback) {
    return Given(args, i) ? Long(context, args[i]) : fallback;
}

bool TextCompare(Context& context, std::span<Value> args, size_t i) {
    const int32_t mode = OptionalLong(context, args, i, 0);
    // 0 selects binary comparison, and 1 and 2 both select text; a missing argument counts as 0.
    if (mode < 0 || mode > 2)
        RaiseError(kInvalidCall);
    return mode != 0;
}

bool ReadDateText(Context& context, std::string_view text, double& date) {
    // A text that the Variant reads as a date outside the date range fails here, without
    // ParseDateText being tried.
    if (ParseDate(text, date))
        return IsDateInRange(date);
    const int currentYear = CivilFromDate(context.GetHost().Now()).year;
    std::optional<double> parsed = ParseDateText(text, currentYear);
    if (!parsed)
        return false;
    date = *parsed;
    return true;
}

double DateValueOf(Context& context, const Value& value) {
    const Value plain = Scalar(context, value);
    if (!plain.IsString())
        return plain.ToDate();
    double date = 0;
    if (ReadDateText(context, plain.RawString(), date))
        return date;
    // A text that reads as no date but as a number is that serial ("1" is 12/31/1899), as the
    // number itself would be; anything else is a type mismatch.
    return plain.ToDate();
}

bool IsNullArg(Context& context, const Value& value) {
    if (value.IsNull())
        return true;
    // Nothing is excluded, so an unset object is never dereferenced here.
    return value.IsObject() && !value.IsNothing() && Scalar(context, value).IsNull();
}

size_t FindText(const std::string& haystack, const std::string& needle, size_t from, bool ignoreCase) {
    // A from equal to the size is still allowed, so an empty needle searched at the end answers
    // the size.
    if (from > haystack.size())
        return std::string::npos;
    if (!ignoreCase)
        return haystack.find(needle, from);
    auto equal = [](char a, char b) { return quelix::LowerChar1252(a) == quelix::LowerChar1252(b); };
    auto it = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(),
                          needle.begin(), needle.end(), equal);
    // std::search returns its start for an empty needle, so an empty needle answers from; only a
    // non-empty needle that reaches the end counts as not found.
    return it == haystack.end() && !needle.empty() ? std::string::npos
                                                   : static_cast<size_t>(it - haystack.begin());
}

size_t FindTextBackward(const std::string& haystack, const std::string& needle, size_t lastStart,
                        bool ignoreCase) {
    if (needle.size() > haystack.size())
        return std::string::npos;
    // The clamp keeps start + needle.size() within the haystack, and the scan then walks back
    // toward 0. For example, "ab" in "abcab" with lastStart 10 starts at 3 and matches there.
    size_t start = std::min(lastStart, haystack.size() - needle.size());
    for (;;) {
        bool match = true;
        for (size_t k = 0; k < needle.size() && match; ++k) {
            const char a = haystack[start + k];
            const char b = needle[k];
            match = ignoreCase ? quelix::LowerChar1252(a) == quelix::LowerChar1252(b) : a == b;
        }
        if (match)
            return start;
        if (start == 0)
            return std::string::npos;
        --start;
    }
}

int CompareText(const std::string& a, const std::string& b, bool ignoreCase) {
    if (ignoreCase) {
        const int c = quelix::CompareIgnoreCase1252(a, b);
        // The sign from CompareIgnoreCase1252 is reduced to -1, 0 or 1, so both modes give the
        // same range.
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    const int c = a.compare(b); // std::string compares bytes as unsigned char
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace builtins
} // namespace vbs
