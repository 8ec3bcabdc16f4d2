#include "vbscript/internal/calendar.h"

#include <cmath>

namespace vbs {
namespace {

// Days from 1970-01-01 (Howard Hinnant's civil calendar algorithm).
int64_t DaysFromCivil1970(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kEpochShift = 25569; // 1899-12-30 to 1970-01-01

} // namespace

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

int64_t DayNumberFromCivil(int64_t year, int64_t month, int64_t day) {
    // Normalise the month first so that DateSerial(2026, 14, 1) is February 2027.
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
    return DaysFromCivil1970(year, month, 1) + kEpochShift + (day - 1);
}

void CivilFromDayNumber(int64_t dayNumber, int& year, int& month, int& day) {
    int64_t z = dayNumber - kEpochShift + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

void SplitDate(double date, int64_t& dayNumber, int& secondOfDay) {
    if (!std::isfinite(date) || std::fabs(date) > 1e15) { // far outside any date: no calendar meaning
        dayNumber = 0;
        secondOfDay = 0;
        return;
    }
    const double whole = std::trunc(date);
    dayNumber = static_cast<int64_t>(whole);
    int64_t seconds = std::llround(std::fabs(date - whole) * 86400.0);
    if (seconds >= 86400) {
        // 23:59:59.6 rounds into the next calendar day (for a negative date that is one day nearer zero).
        seconds -= 86400;
        dayNumber += 1;
    }
    secondOfDay = static_cast<int>(seconds);
}

double JoinDate(int64_t dayNumber, double secondOfDay) {
    const double fraction = secondOfDay / 86400.0;
    if (dayNumber < 0)
        return static_cast<double>(dayNumber) - fraction;
    return static_cast<double>(dayNumber) + fraction;
}

CivilDateTime CivilFromDate(double date) {
    int64_t dayNumber = 0;
    int second = 0;
    SplitDate(date, dayNumber, second);
    CivilDateTime civil;
    CivilFromDayNumber(dayNumber, civil.year, civil.month, civil.day);
    civil.hour = second / 3600;
    civil.minute = second / 60 % 60;
    civil.second = second % 60;
    return civil;
}

double DateFromCivil(const CivilDateTime& civil) {
    return JoinDate(DayNumberFromCivil(civil.year, civil.month, civil.day),
                    civil.hour * 3600.0 + civil.minute * 60.0 + civil.second);
}

bool IsDateInRange(double date) {
    return std::isfinite(date) && date >= kMinDate && date < 2958466.0;
}

int WeekdayOf(double date, int firstDayOfWeek) {
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        firstDayOfWeek = 1;
    int64_t dayNumber = 0;
    int second = 0;
    SplitDate(date, dayNumber, second);
    // Day 0, 1899-12-30, was a Saturday (7 counted from Sunday).
    const int sundayBased = static_cast<int>(FloorMod(dayNumber + 6, 7)) + 1;
    return static_cast<int>(FloorMod(sundayBased - firstDayOfWeek, 7)) + 1;
}

} // namespace vbs
