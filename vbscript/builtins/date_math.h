#pragma once
// The date functions' arithmetic on script dates (DateSerial, DateAdd, DateDiff, DatePart, ...),
// over the one calendar of vbscript/internal/calendar.h.
#include "vbscript/internal/calendar.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vbs {

// DateSerial and TimeSerial with overflowing parts carried over; years 0-29 mean 2000-2029 and
// 30-99 mean 1930-1999. Nothing when the result falls outside the date range.
std::optional<double> DateSerial(double year, double month, double day);
std::optional<double> TimeSerial(double hour, double minute, double second);

int DayOfYear(double date);

// Date interval names: "yyyy" "q" "m" "y" "d" "w" "ww" "h" "n" "s" (any case).
enum class DateInterval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };
std::optional<DateInterval> ParseDateInterval(std::string_view text);

// Nothing when the result leaves the date range.
std::optional<double> DateAdd(DateInterval interval, double number, double date);
int64_t DateDiff(DateInterval interval, double date1, double date2, int firstDayOfWeek);
// firstWeekOfYear: 0 or 1 the week of January 1, 2 the first week with four days, 3 the first full week.
int DatePart(DateInterval interval, double date, int firstDayOfWeek, int firstWeekOfYear);

} // namespace vbs
