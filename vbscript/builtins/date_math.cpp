#include "vbscript/builtins/date_math.h"

#include <cmath>

#include "platform/text.h"

namespace vbs {
namespace {

int64_t TotalSeconds(double date) {
    int64_t day = 0;
    int second = 0;
    SplitDate(date, day, second);
    return day * 86400 + second;
}

// Day number of the first day of week 1 of a year.
int64_t FirstWeekStart(int year, int firstDayOfWeek, int firstWeekOfYear) {
    const int64_t jan1 = DayNumberFromCivil(year, 1, 1);
    const int offset = WeekdayOf(static_cast<double>(jan1), firstDayOfWeek) - 1; // days since week start
    const int64_t weekStart = jan1 - offset;
    const int daysInYear = 7 - offset; // days of that week falling in the new year
    if (firstWeekOfYear == 2)
        return daysInYear >= 4 ? weekStart : weekStart + 7;
    if (firstWeekOfYear == 3)
        return offset == 0 ? weekStart : weekStart + 7;
    return weekStart;
}

} // namespace

std::optional<double> DateSerial(double year, double month, double day) {
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(day) || std::fabs(year) > 1e6 ||
        std::fabs(month) > 1e8 || std::fabs(day) > 1e9)
        return std::nullopt;
    int64_t y = static_cast<int64_t>(std::nearbyint(year));
    if (y >= 0 && y < 30)
        y += 2000;
    else if (y >= 30 && y < 100)
        y += 1900;
    const double result = static_cast<double>(DayNumberFromCivil(
        y, static_cast<int64_t>(std::nearbyint(month)), static_cast<int64_t>(std::nearbyint(day))));
    if (!IsDateInRange(result))
        return std::nullopt;
    return result;
}

std::optional<double> TimeSerial(double hour, double minute, double second) {
    if (!std::isfinite(hour) || !std::isfinite(minute) || !std::isfinite(second) || std::fabs(hour) > 1e8 ||
        std::fabs(minute) > 1e9 || std::fabs(second) > 1e11)
        return std::nullopt;
    const int64_t total = static_cast<int64_t>(std::nearbyint(hour)) * 3600 +
                          static_cast<int64_t>(std::nearbyint(minute)) * 60 +
                          static_cast<int64_t>(std::nearbyint(second));
    // A negative total counts back from midnight of 1899-12-30: TimeSerial(-1, 0, 0) is 11 PM the day before.
    const double result = JoinDate(FloorDiv(total, 86400), static_cast<double>(FloorMod(total, 86400)));
    if (!IsDateInRange(result))
        return std::nullopt;
    return result;
}

int DayOfYear(double date) {
    int64_t dayNumber = 0;
    int second = 0;
    SplitDate(date, dayNumber, second);
    int year = 0, month = 0, day = 0;
    CivilFromDayNumber(dayNumber, year, month, day);
    return static_cast<int>(dayNumber - DayNumberFromCivil(year, 1, 1)) + 1;
}

std::optional<DateInterval> ParseDateInterval(std::string_view text) {
    static const struct {
        const char* name;
        DateInterval interval;
    } names[] = {{"yyyy", DateInterval::Year},   {"q", DateInterval::Quarter}, {"m", DateInterval::Month},
                 {"y", DateInterval::DayOfYear}, {"d", DateInterval::Day},     {"w", DateInterval::Weekday},
                 {"ww", DateInterval::Week},     {"h", DateInterval::Hour},    {"n", DateInterval::Minute},
                 {"s", DateInterval::Second}};
    for (const auto& entry : names)
        if (quelix::EqualsIgnoreCase1252(text, entry.name))
            return entry.interval;
    return std::nullopt;
}

std::optional<double> DateAdd(DateInterval interval, double number, double date) {
    if (!std::isfinite(number) || !std::isfinite(date) || std::fabs(number) > 1e12)
        return std::nullopt;
    const int64_t count = static_cast<int64_t>(std::nearbyint(number));
    int64_t dayNumber = 0;
    int second = 0;
    SplitDate(date, dayNumber, second);
    double result = 0;
    switch (interval) {
    case DateInterval::Year:
    case DateInterval::Quarter:
    case DateInterval::Month: {
        const int64_t months = count * (interval == DateInterval::Year      ? 12
                                        : interval == DateInterval::Quarter ? 3
                                                                            : 1);
        if (std::llabs(months) > 12 * 20000)
            return std::nullopt;
        int year = 0, month = 0, day = 0;
        CivilFromDayNumber(dayNumber, year, month, day);
        int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1) + months;
        const int newYear = static_cast<int>(FloorDiv(monthIndex, 12));
        const int newMonth = static_cast<int>(FloorMod(monthIndex, 12)) + 1;
        if (newYear < 100 || newYear > 9999)
            return std::nullopt;
        // January 31 plus one month is the last day of February.
        const int newDay = std::min(day, DaysInMonth(newYear, newMonth));
        result = JoinDate(DayNumberFromCivil(newYear, newMonth, newDay), second);
        break;
    }
    case DateInterval::DayOfYear:
    case DateInterval::Day:
    case DateInterval::Weekday:
    case DateInterval::Week: {
        const int64_t days = interval == DateInterval::Week ? count * 7 : count;
        if (std::llabs(days) > 10000000)
            return std::nullopt;
        result = JoinDate(dayNumber + days, second);
        break;
    }
    case DateInterval::Hour:
    case DateInterval::Minute:
    case DateInterval::Second: {
        const int64_t unit = interval == DateInterval::Hour     ? 3600
                             : interval == DateInterval::Minute ? 60
                                                                : 1;
        if (std::llabs(count) > 400000000000LL / unit)
            return std::nullopt;
        const int64_t total = dayNumber * 86400 + second + count * unit;
        result = JoinDate(FloorDiv(total, 86400), static_cast<double>(FloorMod(total, 86400)));
        break;
    }
    }
    if (!IsDateInRange(result))
        return std::nullopt;
    return result;
}

int64_t DateDiff(DateInterval interval, double date1, double date2, int firstDayOfWeek) {
    int64_t day1 = 0, day2 = 0;
    int second1 = 0, second2 = 0;
    SplitDate(date1, day1, second1);
    SplitDate(date2, day2, second2);
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    CivilFromDayNumber(day1, y1, m1, d1);
    CivilFromDayNumber(day2, y2, m2, d2);
    switch (interval) {
    case DateInterval::Year:
        return y2 - y1;
    case DateInterval::Quarter:
        return (static_cast<int64_t>(y2) * 4 + (m2 - 1) / 3) - (static_cast<int64_t>(y1) * 4 + (m1 - 1) / 3);
    case DateInterval::Month:
        return (static_cast<int64_t>(y2) * 12 + m2) - (static_cast<int64_t>(y1) * 12 + m1);
    case DateInterval::DayOfYear:
    case DateInterval::Day:
        return day2 - day1;
    case DateInterval::Weekday:
        // Whole weeks between the two days.
        return (day2 - day1) / 7;
    case DateInterval::Week: {
        // Week starts (firstDayOfWeek) crossed between the two days.
        const int64_t start1 = day1 - (WeekdayOf(static_cast<double>(day1), firstDayOfWeek) - 1);
        const int64_t start2 = day2 - (WeekdayOf(static_cast<double>(day2), firstDayOfWeek) - 1);
        return (start2 - start1) / 7;
    }
    case DateInterval::Hour:
        return FloorDiv(TotalSeconds(date2), 3600) - FloorDiv(TotalSeconds(date1), 3600);
    case DateInterval::Minute:
        return FloorDiv(TotalSeconds(date2), 60) - FloorDiv(TotalSeconds(date1), 60);
    case DateInterval::Second:
        return TotalSeconds(date2) - TotalSeconds(date1);
    }
    return 0;
}

int DatePart(DateInterval interval, double date, int firstDayOfWeek, int firstWeekOfYear) {
    const CivilDateTime civil = CivilFromDate(date);
    switch (interval) {
    case DateInterval::Year:
        return civil.year;
    case DateInterval::Quarter:
        return (civil.month - 1) / 3 + 1;
    case DateInterval::Month:
        return civil.month;
    case DateInterval::DayOfYear:
        return DayOfYear(date);
    case DateInterval::Day:
        return civil.day;
    case DateInterval::Weekday:
        return WeekdayOf(date, firstDayOfWeek);
    case DateInterval::Week: {
        int64_t dayNumber = 0;
        int second = 0;
        SplitDate(date, dayNumber, second);
        // A day before week 1 of its year belongs to the last week of the year before; a late December
        // day stays in its own year (week 53 at most), as the classic engine counts.
        int64_t start = FirstWeekStart(civil.year, firstDayOfWeek, firstWeekOfYear);
        if (dayNumber < start)
            start = FirstWeekStart(civil.year - 1, firstDayOfWeek, firstWeekOfYear);
        return static_cast<int>((dayNumber - start) / 7) + 1;
    }
    case DateInterval::Hour:
        return civil.hour;
    case DateInterval::Minute:
        return civil.minute;
    case DateInterval::Second:
        return civil.second;
    }
    return 0;
}

} // namespace vbs
