// FormatNumber, FormatPercent, FormatCurrency and FormatDateTime with the English (United States)
// regional settings: "." decimal point, "," groups of three, two decimals, "$" before amounts.
#include <cmath>

#include "vbscript/builtins/arguments.h"
#include "vbscript/internal/date_text.h"
#include "vbscript/builtins/number_text.h"
#include "vbscript/internal/variant_operations.h"

namespace vbs::builtins {
namespace {

// Reads the optional Tristate argument at index i, defaulting to kTristateDefault; any value other
// than -1, 0 or -2 raises Invalid call.
int32_t Tristate(Context& context, std::span<Value> args, size_t i) {
    const int32_t value = OptionalLong(context, args, i, kTristateDefault);
    if (value != kTristateTrue && value != kTristateFalse && value != kTristateDefault)
        RaiseError(kInvalidCall);
    return value;
}

// Builds the layout from arguments 1 to 4; decimals must be -1 (the default, two places) to 255.
// Each caller runs this before its Null check, so a bad layout argument raises Invalid call even
// when the number is Null.
NumberLayout LayoutFrom(Context& context, std::span<Value> args) {
    NumberLayout layout;
    layout.decimals = OptionalLong(context, args, 1, -1);
    if (layout.decimals < -1 || layout.decimals > 255)
        RaiseError(kInvalidCall);
    layout.leadingDigit = Tristate(context, args, 2);
    layout.parensForNegative = Tristate(context, args, 3);
    layout.groupDigits = Tristate(context, args, 4);
    return layout;
}

// Converts the argument to a double. An infinite or NaN value raises Overflow, since
// FormatNumberText expects a finite value.
double Amount(Context& context, const Value& value) {
    const double amount = Scalar(context, value).ToDouble();
    if (!std::isfinite(amount))
        RaiseError(kOverflow);
    return amount;
}

Value FormatNumber(Context& context, std::span<Value> args) {
    const NumberLayout layout = LayoutFrom(context, args);
    if (IsNullArg(context, args[0]))
        RaiseError(kTypeMismatch); // the Format functions take no Null
    return Value::String(FormatNumberText(Amount(context, args[0]), layout));
}

Value FormatPercent(Context& context, std::span<Value> args) {
    const NumberLayout layout = LayoutFrom(context, args);
    if (IsNullArg(context, args[0]))
        RaiseError(kTypeMismatch); // the Format functions take no Null
    // Checked again because a finite amount near the largest double overflows when multiplied by
    // 100.
    const double percent = Amount(context, args[0]) * 100;
    if (!std::isfinite(percent))
        RaiseError(kOverflow);
    // The sign or parentheses go around the number and its "%".
    std::string text = FormatNumberText(percent, layout);
    // With parentheses, -0.5 gives "(50.00)" and then "(50.00%)"; without them it gives "-50.00%".
    if (!text.empty() && text.back() == ')')
        text = text.substr(0, text.size() - 1) + "%)";
    else
        text += "%";
    return Value::String(std::move(text));
}

Value FormatCurrency(Context& context, std::span<Value> args) {
    NumberLayout layout = LayoutFrom(context, args);
    if (IsNullArg(context, args[0]))
        RaiseError(kTypeMismatch); // the Format functions take no Null
    // Parentheses are handled here: the number is formatted with a plain minus sign, and the "$"
    // goes in before any sign is restored. So -1 gives "-1.00", then "$1.00", then "($1.00)" by
    // default, or "-$1.00" when the argument is 0. A value that rounds to zero has no sign, so
    // -0.001 gives "$0.00".
    const bool parens = layout.parensForNegative != kTristateFalse; // the regional default shows "($1.00)"
    layout.parensForNegative = kTristateFalse;
    std::string text = FormatNumberText(Amount(context, args[0]), layout);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    text = "$" + text;
    if (negative)
        text = parens ? "(" + text + ")" : "-" + text;
    return Value::String(std::move(text));
}

Value FormatDateTime(Context& context, std::span<Value> args) {
    // The named format is read before the Null check. Format 0 uses FormatDate, and any other
    // number goes to FormatNamedDate, whose empty answer raises Invalid call.
    const int32_t format = OptionalLong(context, args, 1, 0);
    if (IsNullArg(context, args[0]))
        RaiseError(kTypeMismatch); // the Format functions take no Null
    const double date = DateValueOf(context, args[0]);
    if (format == 0)
        return Value::String(FormatDate(date));
    std::optional<std::string> text = FormatNamedDate(date, format);
    if (!text)
        RaiseError(kInvalidCall);
    return Value::String(std::move(*text));
}

} // namespace

void RegisterFormatFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("FormatNumber", FormatNumber, 1, 5);
    registry.AddFunction("FormatPercent", FormatPercent, 1, 5);
    registry.AddFunction("FormatCurrency", FormatCurrency, 1, 5);
    registry.AddFunction("FormatDateTime", FormatDateTime, 1, 2);
}

} // namespace vbs::builtins
