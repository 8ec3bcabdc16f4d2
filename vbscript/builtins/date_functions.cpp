// Now, Date, Time, Timer, Year, Month, Day, Hour, Minute, Second, Weekday, DateAdd, DateDiff, DatePart,
// DateSerial, TimeSerial, DateValue, TimeValue, MonthName, WeekdayName.
#include <algorithm>
#include <climits>
#include <cmath>

#include "vbscript/builtins/arguments.h"
#include "vbscript/builtins/date_math.h"
#include "vbscript/internal/date_text.h"

namespace vbs::builtins {
namespace {

// The host's clock to the whole second, as Now shows it.
double NowToTheSecond(Context& c) {
    const double now = c.GetHost().Now();
    if (!IsDateInRange(now) || now < 0)
        return 0;
    // The clock's seconds are cut, not rounded: 10:15:30.9 is still 10:15:30.
    const double day = std::floor(now);
    const double second = std::floor((now - day) * 86400.0 + 1e-6);
    return JoinDate(static_cast<int64_t>(day), std::min(second, 86399.0));
}

Value Now(Context& c, std::span<Value>) {
    return Value::Date(NowToTheSecond(c));
}

Value Today(Context& c, std::span<Value>) {
    int64_t day = 0;
    int second = 0;
    SplitDate(NowToTheSecond(c), day, second);
    return Value::Date(static_cast<double>(day));
}

Value TimeOfDay(Context& c, std::span<Value>) {
    int64_t day = 0;
    int second = 0;
    SplitDate(NowToTheSecond(c), day, second);
    return Value::Date(second / 86400.0);
}

Value Timer(Context& c, std::span<Value>) {
    return Value::Single(static_cast<float>(c.GetHost().Timer()));
}

double DateArg(Context& c, const Value& value) {
    const double date = DateValueOf(c, value);
    if (!IsDateInRange(date))
        RaiseError(kInvalidCall);
    return date;
}

template <int Part> Value DatePiece(Context& c, std::span<Value> a) {
    if (IsNullArg(c, a[0]))
        return Value::Null();
    const CivilDateTime civil = CivilFromDate(DateArg(c, a[0]));
    const int values[] = {civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second};
    return Value::Integer(static_cast<int16_t>(values[Part]));
}

int FirstDayOfWeek(Context& c, std::span<Value> a, size_t i) {
    const int32_t day = OptionalLong(c, a, i, 1);
    if (day < 0 || day > 7)
        RaiseError(kInvalidCall);
    return day == 0 ? 1 : day;
}

int FirstWeekOfYear(Context& c, std::span<Value> a, size_t i) {
    const int32_t week = OptionalLong(c, a, i, 1);
    if (week < 0 || week > 3)
        RaiseError(kInvalidCall);
    return week == 0 ? 1 : week;
}

DateInterval IntervalArg(Context& c, const Value& value) {
    std::optional<DateInterval> interval = ParseDateInterval(Text(c, value));
    if (!interval)
        RaiseError(kInvalidCall);
    return *interval;
}

Value Weekday(Context& c, std::span<Value> a) {
    const int firstDay = FirstDayOfWeek(c, a, 1);
    if (IsNullArg(c, a[0]))
        return Value::Null();
    return Value::Integer(static_cast<int16_t>(WeekdayOf(DateArg(c, a[0]), firstDay)));
}

Value DateAddFn(Context& c, std::span<Value> a) {
    const DateInterval interval = IntervalArg(c, a[0]);
    if (IsNullArg(c, a[1]))
        RaiseError(kInvalidUseOfNull);
    const double number = Double(c, a[1]);
    if (IsNullArg(c, a[2]))
        return Value::Null();
    std::optional<double> result = DateAdd(interval, number, DateArg(c, a[2]));
    if (!result)
        RaiseError(kInvalidCall);
    return Value::Date(*result);
}

Value DateDiffFn(Context& c, std::span<Value> a) {
    const DateInterval interval = IntervalArg(c, a[0]);
    const int firstDay = FirstDayOfWeek(c, a, 3);
    FirstWeekOfYear(c, a, 4);
    if (IsNullArg(c, a[1]) || IsNullArg(c, a[2]))
        return Value::Null();
    const int64_t difference = DateDiff(interval, DateArg(c, a[1]), DateArg(c, a[2]), firstDay);
    // A Long, as the Windows engine answers; only seconds across centuries need more.
    if (difference < INT32_MIN || difference > INT32_MAX)
        return Value::Double(static_cast<double>(difference));
    return Value::Long(static_cast<int32_t>(difference));
}

Value DatePartFn(Context& c, std::span<Value> a) {
    const DateInterval interval = IntervalArg(c, a[0]);
    const int firstDay = FirstDayOfWeek(c, a, 2);
    const int firstWeek = FirstWeekOfYear(c, a, 3);
    if (IsNullArg(c, a[1]))
        return Value::Null();
    return Value::Integer(static_cast<int16_t>(DatePart(interval, DateArg(c, a[1]), firstDay, firstWeek)));
}

Value DateSerialFn(Context& c, std::span<Value> a) {
    // Null is not passed through: it is an invalid use.
    for (size_t i = 0; i < 3; ++i)
        if (IsNullArg(c, a[i]))
            RaiseError(kInvalidUseOfNull);
    std::optional<double> result = DateSerial(Double(c, a[0]), Double(c, a[1]), Double(c, a[2]));
    if (!result)
        RaiseError(kInvalidCall);
    return Value::Date(*result);
}

Value TimeSerialFn(Context& c, std::span<Value> a) {
    // Null is not passed through: it is an invalid use.
    for (size_t i = 0; i < 3; ++i)
        if (IsNullArg(c, a[i]))
            RaiseError(kInvalidUseOfNull);
    std::optional<double> result = TimeSerial(Double(c, a[0]), Double(c, a[1]), Double(c, a[2]));
    if (!result)
        RaiseError(kInvalidCall);
    return Value::Date(*result);
}

Value DateValue(Context& c, std::span<Value> a) {
    if (IsNullArg(c, a[0]))
        return Value::Null();
    int64_t day = 0;
    int second = 0;
    SplitDate(DateArg(c, a[0]), day, second);
    return Value::Date(static_cast<double>(day));
}

Value TimeValue(Context& c, std::span<Value> a) {
    if (IsNullArg(c, a[0]))
        return Value::Null();
    int64_t day = 0;
    int second = 0;
    SplitDate(DateArg(c, a[0]), day, second);
    return Value::Date(second / 86400.0);
}

Value MonthName(Context& c, std::span<Value> a) {
    const bool abbreviate = Given(a, 1) && Scalar(c, a[1]).ToBool();
    std::optional<std::string> name = MonthNameText(Long(c, a[0]), abbreviate);
    if (!name)
        RaiseError(kInvalidCall);
    return Value::String(std::move(*name));
}

Value WeekdayName(Context& c, std::span<Value> a) {
    const bool abbreviate = Given(a, 1) && Scalar(c, a[1]).ToBool();
    std::optional<std::string> name = WeekdayNameText(Long(c, a[0]), abbreviate, OptionalLong(c, a, 2, 1));
    if (!name)
        RaiseError(kInvalidCall);
    return Value::String(std::move(*name));
}

} // namespace

void RegisterDateFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("Now", Now, 0, 0);
    registry.AddFunction("Date", Today, 0, 0);
    registry.AddFunction("Time", TimeOfDay, 0, 0);
    registry.AddFunction("Timer", Timer, 0, 0);
    registry.AddFunction("Year", DatePiece<0>, 1, 1);
    registry.AddFunction("Month", DatePiece<1>, 1, 1);
    registry.AddFunction("Day", DatePiece<2>, 1, 1);
    registry.AddFunction("Hour", DatePiece<3>, 1, 1);
    registry.AddFunction("Minute", DatePiece<4>, 1, 1);
    registry.AddFunction("Second", DatePiece<5>, 1, 1);
    registry.AddFunction("Weekday", Weekday, 1, 2);
    registry.AddFunction("DateAdd", DateAddFn, 3, 3);
    registry.AddFunction("DateDiff", DateDiffFn, 3, 5);
    registry.AddFunction("DatePart", DatePartFn, 2, 4);
    registry.AddFunction("DateSerial", DateSerialFn, 3, 3);
    registry.AddFunction("TimeSerial", TimeSerialFn, 3, 3);
    registry.AddFunction("DateValue", DateValue, 1, 1);
    registry.AddFunction("TimeValue", TimeValue, 1, 1);
    registry.AddFunction("MonthName", MonthName, 1, 2);
    registry.AddFunction("WeekdayName", WeekdayName, 1, 3);
}

} // namespace vbs::builtins
