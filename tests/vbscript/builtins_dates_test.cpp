// Calendar arithmetic and date text of the built-in library, checked against dates computed
// independently (day counts from 1899-12-30).
#include <gtest/gtest.h>

#include "vbscript/builtins/date_math.h"
#include "vbscript/internal/date_text.h"

namespace vbs {
namespace {

constexpr double kDec13_2026 = 46369; // a Sunday

TEST(BuiltinsDateMath, DayNumbersRoundTripAcrossTheWholeRange) {
    struct Case {
        int y, m, d;
        int64_t serial;
    } cases[] = {{2026, 12, 13, 46369}, {1900, 1, 1, 2},    {100, 1, 1, -657434}, {9999, 12, 31, 2958465},
                 {2000, 2, 29, 36585},  {1899, 12, 29, -1}, {1899, 12, 30, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumberFromCivil(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        CivilFromDayNumber(c.serial, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

TEST(BuiltinsDateMath, NegativeDatesKeepAPositiveTimeOfDay) {
    // -1.25 is 1899-12-29 06:00, not 1899-12-28 18:00.
    CivilDateTime c = CivilFromDate(-1.25);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(c.hour, 6);
    EXPECT_DOUBLE_EQ(DateFromCivil(c), -1.25);
    // A time that rounds up to midnight moves to the next calendar day.
    c = CivilFromDate(1.0 - 0.1 / 86400);
    EXPECT_EQ(c.day, 31);
    EXPECT_EQ(c.hour, 0);
}

TEST(BuiltinsDateMath, DateSerialCarriesOverflowingPartsAndMapsTwoDigitYears) {
    EXPECT_EQ(*DateSerial(2026, 12, 13), kDec13_2026);
    EXPECT_EQ(*DateSerial(2026, 13, 1), DayNumberFromCivil(2027, 1, 1));
    EXPECT_EQ(*DateSerial(2026, 1, 0), DayNumberFromCivil(2025, 12, 31));
    EXPECT_EQ(*DateSerial(2026, 0, 1), DayNumberFromCivil(2025, 12, 1));
    EXPECT_EQ(*DateSerial(2026, 3, -1), DayNumberFromCivil(2026, 2, 27));
    EXPECT_EQ(*DateSerial(26, 12, 13), kDec13_2026);
    EXPECT_EQ(*DateSerial(95, 1, 1), DayNumberFromCivil(1995, 1, 1));
    EXPECT_FALSE(DateSerial(10000, 1, 1));
    EXPECT_FALSE(DateSerial(1e300, 1, 1));
    EXPECT_DOUBLE_EQ(*TimeSerial(10, 15, 0), (10 * 60 + 15) / 1440.0);
    EXPECT_DOUBLE_EQ(*TimeSerial(0, 90, 0), 1.5 / 24);
    CivilDateTime before = CivilFromDate(*TimeSerial(-1, 0, 0));
    EXPECT_EQ(before.day, 29);
    EXPECT_EQ(before.hour, 23);
}

TEST(BuiltinsDateMath, WeekdaysCountFromTheFirstDayOfWeek) {
    EXPECT_EQ(WeekdayOf(kDec13_2026, 1), 1);        // Sunday
    EXPECT_EQ(WeekdayOf(kDec13_2026, 2), 7);        // counted from Monday
    EXPECT_EQ(WeekdayOf(kDec13_2026 + 0.75, 0), 1); // 0 is the system's (Sunday)
    EXPECT_EQ(WeekdayOf(-1, 1), 6);                 // 1899-12-29, a Friday
    EXPECT_EQ(WeekdayOf(-1.5, 1), 6);
}

TEST(BuiltinsDateMath, DateAddClampsTheDayOfMonthAndKeepsTheTime) {
    const double jan31 = DayNumberFromCivil(1995, 1, 31) + 0.5;
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Month, 1, jan31), 34758.5); // 1995-02-28 12:00
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Year, 1, DayNumberFromCivil(2000, 2, 29)),
                     DayNumberFromCivil(2001, 2, 28));
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Quarter, -1, kDec13_2026), DayNumberFromCivil(2026, 9, 13));
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Week, 2, kDec13_2026), kDec13_2026 + 14);
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Weekday, 2, kDec13_2026), kDec13_2026 + 2);
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Hour, 36, kDec13_2026), kDec13_2026 + 1.5);
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Minute, -1, 0), -1 - 1439.0 / 1440); // 1899-12-29 23:59
    EXPECT_DOUBLE_EQ(*DateAdd(DateInterval::Second, 1, -1.5), -1.0 - (12 * 3600 + 1) / 86400.0);
    EXPECT_FALSE(DateAdd(DateInterval::Year, 8000, kDec13_2026));
    EXPECT_FALSE(DateAdd(DateInterval::Day, -1, DayNumberFromCivil(100, 1, 1)));
}

TEST(BuiltinsDateMath, DateDiffCountsBoundariesCrossed) {
    const double dec31 = DayNumberFromCivil(2025, 12, 31) + 23.0 / 24;
    const double jan1 = DayNumberFromCivil(2026, 1, 1);
    EXPECT_EQ(DateDiff(DateInterval::Year, dec31, jan1, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Quarter, dec31, jan1, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Month, dec31, jan1, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Day, dec31, jan1, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Hour, dec31, jan1, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Minute, dec31, jan1, 1), 60);
    EXPECT_EQ(DateDiff(DateInterval::Second, jan1, dec31, 1), -3600);
    // "w" counts whole weeks; "ww" counts week starts crossed.
    EXPECT_EQ(DateDiff(DateInterval::Weekday, kDec13_2026 - 1, kDec13_2026 + 5, 1), 0);
    EXPECT_EQ(DateDiff(DateInterval::Week, kDec13_2026 - 1, kDec13_2026 + 5, 1), 1);
    EXPECT_EQ(DateDiff(DateInterval::Week, kDec13_2026 - 1, kDec13_2026 + 5, 7), 0); // weeks start Saturday
    EXPECT_EQ(DateDiff(DateInterval::Week, kDec13_2026 + 5, kDec13_2026 - 1, 1), -1);
}

TEST(BuiltinsDateMath, WeekOfYearFollowsFirstWeekRules) {
    const double jan1 = DayNumberFromCivil(2026, 1, 1); // a Thursday
    EXPECT_EQ(DatePart(DateInterval::Week, jan1, 1, 1), 1);
    EXPECT_EQ(DatePart(DateInterval::Week, jan1 + 3, 1, 1), 2); // Sunday Jan 4
    EXPECT_EQ(DatePart(DateInterval::Week, jan1, 2, 2), 1);     // four days: ISO week 1
    EXPECT_EQ(DatePart(DateInterval::Week, jan1, 1, 3), 52);    // first full week starts Jan 4
    EXPECT_EQ(DatePart(DateInterval::Week, jan1 + 3, 1, 3), 1);
    // Late December stays in its own year, up to week 53.
    EXPECT_EQ(DatePart(DateInterval::Week, DayNumberFromCivil(2024, 12, 30), 2, 2), 53);
    EXPECT_EQ(DatePart(DateInterval::DayOfYear, DayNumberFromCivil(2024, 12, 31), 1, 1), 366);
    EXPECT_EQ(DatePart(DateInterval::Quarter, kDec13_2026, 1, 1), 4);
    EXPECT_EQ(DatePart(DateInterval::Weekday, kDec13_2026, 2, 1), 7);
}

TEST(BuiltinsDateMath, IntervalNamesIgnoreCase) {
    EXPECT_EQ(ParseDateInterval("YYYY"), DateInterval::Year);
    EXPECT_EQ(ParseDateInterval("ww"), DateInterval::Week);
    EXPECT_EQ(ParseDateInterval("n"), DateInterval::Minute);
    EXPECT_FALSE(ParseDateInterval("yy"));
    EXPECT_FALSE(ParseDateInterval(""));
}

TEST(BuiltinsDateText, PrintsDatesAsTheUsEnglishSettingsDo) {
    const double morning = kDec13_2026 + (10 * 60 + 15) / 1440.0;
    EXPECT_EQ(FormatGeneralDate(morning), "12/13/2026 10:15:00 AM");
    EXPECT_EQ(FormatGeneralDate(kDec13_2026), "12/13/2026");
    EXPECT_EQ(FormatGeneralDate(0), "12:00:00 AM");
    EXPECT_EQ(FormatGeneralDate(0.5 + 1.0 / 1440), "12:01:00 PM");
    EXPECT_EQ(*FormatNamedDate(morning, 1), "Sunday, December 13, 2026");
    EXPECT_EQ(*FormatNamedDate(morning, 2), "12/13/2026");
    EXPECT_EQ(*FormatNamedDate(morning, 3), "10:15:00 AM");
    EXPECT_EQ(*FormatNamedDate(morning + 0.5, 4), "22:15");
    EXPECT_FALSE(FormatNamedDate(morning, 5));
    EXPECT_EQ(*MonthNameText(2, false), "February");
    EXPECT_EQ(*MonthNameText(9, true), "Sep");
    EXPECT_FALSE(MonthNameText(13, false));
    EXPECT_EQ(*WeekdayNameText(1, false, 1), "Sunday");
    EXPECT_EQ(*WeekdayNameText(1, true, 2), "Mon");
    EXPECT_EQ(*WeekdayNameText(7, false, 2), "Sunday");
    EXPECT_FALSE(WeekdayNameText(0, false, 1));
}

TEST(BuiltinsDateText, ReadsTheFormsCDateAccepts) {
    const double morning = kDec13_2026 + (10 * 60 + 15) / 1440.0;
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12/13/2026", kDec13_2026},
        {"13/12/2026", kDec13_2026}, // month 13 cannot be: day first
        {"2026-12-13", kDec13_2026},
        {"12-13-26", kDec13_2026},
        {"13-Dec-2026", kDec13_2026},
        {"December 13, 2026", kDec13_2026},
        {"Sunday, December 13, 2026", kDec13_2026},
        {"dec 13 2026", kDec13_2026},
        {"12/13", kDec13_2026}, // the current year
        {"12/13/2026 10:15:00 AM", morning},
        {"12/13/2026 10:15", morning},
        {"  12/13/2026   10:15 am ", morning},
        {"10:15", (10 * 60 + 15) / 1440.0},
        {"10:15:30 PM", (22 * 3600 + 15 * 60 + 30) / 86400.0},
        {"12:00 AM", 0},
        {"12 PM", 0.5},
        {"1/1/100", -657434},
    };
    for (const Case& c : cases) {
        std::optional<double> parsed = ParseDateText(c.text, 2026);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_DOUBLE_EQ(*parsed, c.expected) << c.text;
    }
    for (const char* bad :
         {"", "abc", "12", "12 13", "2/30/2026", "13/13/2026", "25:00", "10:61", "1/1/99999", "10:15 XM",
          "12/13/2026 10:15:00 AM PM", "Dec 13 14 2026", "1e5", "10::15"}) {
        EXPECT_FALSE(ParseDateText(bad, 2026)) << bad;
    }
}

} // namespace
} // namespace vbs
