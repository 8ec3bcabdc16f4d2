#pragma once
// The calendar of script dates, shared by the Variant's conversions and the date functions. A script
// date is an OLE Automation date: a double counting days since 1899-12-30 00:00. The whole part is
// the day; the fraction is the time of day, and it stays positive for days before 1899-12-30 (-1.25
// is 1899-12-29 06:00), so these values are not a straight number line and every calculation goes
// through day numbers and seconds.
#include <cstdint>

namespace vbs {

// 100-01-01 and 9999-12-31 23:59:59, the range a script date may hold.
inline constexpr double kMinDate = -657434.0;
inline constexpr double kMaxDate = 2958465.99999;

struct CivilDateTime {
    int year = 1899;
    int month = 12; // 1-12
    int day = 30;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Days from 1899-12-30 to the given proleptic Gregorian date (any month/day values are normalised).
int64_t DayNumberFromCivil(int64_t year, int64_t month, int64_t day);
void CivilFromDayNumber(int64_t dayNumber, int& year, int& month, int& day);

// Splits a date into its day number and the second of that day, rounded to the nearest second.
void SplitDate(double date, int64_t& dayNumber, int& secondOfDay);
double JoinDate(int64_t dayNumber, double secondOfDay);

CivilDateTime CivilFromDate(double date);
double DateFromCivil(const CivilDateTime& civil);

bool IsDateInRange(double date);

// Days of a month (1-12) of a proleptic Gregorian year.
int DaysInMonth(int year, int month);

// Floor division and the matching remainder (never negative for a positive divisor).
int64_t FloorDiv(int64_t a, int64_t b);
int64_t FloorMod(int64_t a, int64_t b);

// Weekday 1-7 counted from firstDayOfWeek (1 = Sunday ... 7 = Saturday; 0 means Sunday).
int WeekdayOf(double date, int firstDayOfWeek);

} // namespace vbs
