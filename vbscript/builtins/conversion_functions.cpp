// CBool, CByte, CInt, CLng, CSng, CDbl, CCur, CDate, CStr, Int, Fix, Round, Abs, Sgn, IsDate, IsNumeric,
// IsEmpty, IsNull.
// The conversions themselves are the Variant's (value.h); these functions pick the result type.
#include <cmath>
#include <limits>

#include "vbscript/builtins/arguments.h"
#include "vbscript/builtins/date_math.h"
#include "vbscript/builtins/number_text.h"
#include "vbscript/engine.h"
#include "vbscript/internal/variant_operations.h"

namespace vbs::builtins {
namespace {

Value CBool(Context& c, std::span<Value> a) {
    return Value::Boolean(Scalar(c, a[0]).ToBool());
}
Value CByte(Context& c, std::span<Value> a) {
    const Value value = Scalar(c, a[0]);
    // True is all bits set: one byte of it is 255.
    if (value.GetType() == Type::Boolean)
        return Value::Byte(value.ToBool() ? 255 : 0);
    return Value::Byte(value.ToByte());
}
Value CInt(Context& c, std::span<Value> a) {
    return Value::Integer(Scalar(c, a[0]).ToInteger());
}
Value CLng(Context& c, std::span<Value> a) {
    return Value::Long(Scalar(c, a[0]).ToLong());
}
Value CSng(Context& c, std::span<Value> a) {
    return Value::Single(Scalar(c, a[0]).ToSingle());
}
Value CDbl(Context& c, std::span<Value> a) {
    return Value::Double(Scalar(c, a[0]).ToDouble());
}
Value CCur(Context& c, std::span<Value> a) {
    return Value::CurrencyRaw(Scalar(c, a[0]).ToCurrencyRaw());
}
Value CDate(Context& c, std::span<Value> a) {
    return Value::Date(DateValueOf(c, a[0]));
}
Value CStr(Context& c, std::span<Value> a) {
    return Value::String(Scalar(c, a[0]).ToString());
}

// Applies a whole-number rounding to a numeric value, keeping its type as the engine does.
template <typename RoundFn> Value RoundKeepingType(const Value& number, RoundFn round, int64_t currencyUnit) {
    switch (number.GetType()) {
    case Type::Null:
    case Type::Integer:
    case Type::Long:
    case Type::Byte:
        return number;
    case Type::Boolean:
        return Value::Integer(number.RawBool() ? -1 : 0);
    // "+ 0.0" turns a rounded -0 into 0, which prints as "0".
    case Type::Single:
        return Value::Single(static_cast<float>(round(static_cast<double>(number.RawSingle())) + 0.0));
    case Type::Double:
        return Value::Double(round(number.RawDouble()) + 0.0);
    case Type::Date:
        return Value::Date(round(number.RawDate()) + 0.0);
    case Type::Currency: {
        // Rounded in whole units of currencyUnit ten-thousandths.
        const double units = static_cast<double>(number.RawCurrency()) / static_cast<double>(currencyUnit);
        return Value::CurrencyRaw(static_cast<int64_t>(round(units)) * currencyUnit);
    }
    default:
        RaiseError(kTypeMismatch);
    }
}

Value Int(Context& c, std::span<Value> a) {
    return RoundKeepingType(
        Scalar(c, a[0]).ToNumeric(), [](double d) { return std::floor(d); }, 10000);
}

Value Fix(Context& c, std::span<Value> a) {
    return RoundKeepingType(
        Scalar(c, a[0]).ToNumeric(), [](double d) { return std::trunc(d); }, 10000);
}

Value Round(Context& c, std::span<Value> a) {
    const int32_t decimals = OptionalLong(c, a, 1, 0);
    if (decimals < 0)
        RaiseError(kInvalidCall);
    const Value number = Scalar(c, a[0]).ToNumeric();
    if (number.GetType() == Type::Currency) {
        if (decimals >= 4)
            return number;
        int64_t unit = 1;
        for (int i = decimals; i < 4; ++i)
            unit *= 10;
        return RoundKeepingType(
            number, [](double d) { return std::nearbyint(d); }, unit);
    }
    return RoundKeepingType(
        number, [decimals](double d) { return RoundDecimalsHalfEven(d, decimals); }, 10000);
}

Value Abs(Context& c, std::span<Value> a) {
    const Value number = Scalar(c, a[0]).ToNumeric();
    switch (number.GetType()) {
    case Type::Null:
    case Type::Byte:
        return number;
    case Type::Boolean:
        return Value::Integer(number.RawBool() ? 1 : 0);
    case Type::Integer:
        return Value::Number(std::llabs(static_cast<int64_t>(number.RawInteger()))); // -32768 becomes a Long
    case Type::Long: {
        const int64_t n = std::llabs(static_cast<int64_t>(number.RawLong()));
        return n > std::numeric_limits<int32_t>::max() ? Value::Double(static_cast<double>(n))
                                                       : Value::Long(static_cast<int32_t>(n));
    }
    case Type::Single:
        return Value::Single(std::fabs(number.RawSingle()));
    case Type::Double:
        return Value::Double(std::fabs(number.RawDouble()));
    case Type::Date:
        return Value::Date(std::fabs(number.RawDate()));
    case Type::Currency:
        if (number.RawCurrency() == std::numeric_limits<int64_t>::min())
            RaiseError(kOverflow);
        return Value::CurrencyRaw(std::llabs(number.RawCurrency()));
    default:
        RaiseError(kTypeMismatch);
    }
}

Value Sgn(Context& c, std::span<Value> a) {
    const Value number = Scalar(c, a[0]).ToNumeric();
    if (number.IsNull())
        RaiseError(kInvalidUseOfNull); // Sgn does not pass Null through
    const double d = number.ToDouble();
    return Value::Integer(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// IsNumeric: whether the value reads as a number (numeric types, Empty, numeric text), unlike
// Value::HasNumericType, which looks at the type alone.
Value ConvertsToNumber(Context& c, std::span<Value> a) {
    Value value = a[0];
    if (value.IsObject()) {
        if (value.IsNothing())
            return Value::Boolean(false);
        try {
            value = Scalar(c, value);
        } catch (const ScriptError&) {
            return Value::Boolean(false);
        }
    }
    switch (value.GetType()) {
    case Type::Empty:
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
        return Value::Boolean(true);
    case Type::String: {
        double number = 0;
        return Value::Boolean(ParseNumber(value.RawString(), number));
    }
    default:
        return Value::Boolean(false); // Null, dates, arrays, objects
    }
}

Value IsEmptyFn(Context&, std::span<Value> a) {
    return Value::Boolean(a[0].IsEmpty());
}
Value IsNullFn(Context&, std::span<Value> a) {
    return Value::Boolean(a[0].IsNull());
}

Value IsDate(Context& c, std::span<Value> a) {
    Value value = a[0];
    if (value.IsObject()) {
        if (value.IsNothing())
            return Value::Boolean(false);
        try {
            value = Scalar(c, value);
        } catch (const ScriptError&) {
            return Value::Boolean(false);
        }
    }
    if (value.GetType() == Type::Date)
        return Value::Boolean(true);
    if (!value.IsString())
        return Value::Boolean(false);
    // A text is a date exactly when CDate converts it: "1" is day 1 (12/31/1899) there, so it is one
    // here too, and a number beyond the calendar's range is not.
    try {
        (void)DateValueOf(c, value);
        return Value::Boolean(true);
    } catch (const ScriptError& e) {
        if (e.number == kInterruptedError)
            throw;
        return Value::Boolean(false);
    }
}

} // namespace

void RegisterConversionFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("CBool", CBool, 1, 1);
    registry.AddFunction("CByte", CByte, 1, 1);
    registry.AddFunction("CInt", CInt, 1, 1);
    registry.AddFunction("CLng", CLng, 1, 1);
    registry.AddFunction("CSng", CSng, 1, 1);
    registry.AddFunction("CDbl", CDbl, 1, 1);
    registry.AddFunction("CCur", CCur, 1, 1);
    registry.AddFunction("CDate", CDate, 1, 1);
    registry.AddFunction("CStr", CStr, 1, 1);
    registry.AddFunction("Int", Int, 1, 1);
    registry.AddFunction("Fix", Fix, 1, 1);
    registry.AddFunction("Round", Round, 1, 2);
    registry.AddFunction("Abs", Abs, 1, 1);
    registry.AddFunction("Sgn", Sgn, 1, 1);
    registry.AddFunction("IsNumeric", ConvertsToNumber, 1, 1);
    registry.AddFunction("IsDate", IsDate, 1, 1);
    registry.AddFunction("IsEmpty", IsEmptyFn, 1, 1);
    registry.AddFunction("IsNull", IsNullFn, 1, 1);
}

} // namespace vbs::builtins
