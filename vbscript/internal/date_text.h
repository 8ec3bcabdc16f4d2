#pragma once
// Dates as text, the way the script engine shows and reads them with the English (United States)
// regional settings: "12/13/2026 10:15:00 AM", "Sunday, December 13, 2026", "10:15".
#include <optional>
#include <string>
#include <string_view>

namespace vbs {

// The text CStr gives a date: the date alone at midnight, the time alone on day 0, otherwise both.
std::string FormatGeneralDate(double date);
// FormatDateTime's named formats: 0 general, 1 long date, 2 short date, 3 long time, 4 short time.
// Nothing for another format number.
std::optional<std::string> FormatNamedDate(double date, int namedFormat);

// English month and weekday names. Nothing when the number is outside 1-12 (1-7).
std::optional<std::string> MonthNameText(int month, bool abbreviate);
// weekday counts from firstDayOfWeek (1 = Sunday, 0 means Sunday).
std::optional<std::string> WeekdayNameText(int weekday, bool abbreviate, int firstDayOfWeek);

// Reads a date and/or a time written the ways CDate accepts: "12/13/2026", "2026-12-13", "13-Dec-2026",
// "December 13, 2026", "Sunday, December 13, 2026", "10:15", "10:15:30 PM", "10 AM", a date followed
// by a time. A date without a year takes currentYear. Nothing when the text is not a date.
std::optional<double> ParseDateText(std::string_view text, int currentYear);

} // namespace vbs
