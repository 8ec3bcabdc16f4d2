// Date and time built-ins run from scripts; the test host's clock says Sunday 12/13/2026 10:15:30 AM.
#include "tests/vbscript/builtins_harness.h"

namespace vbs::testing {
namespace {

TEST(BuiltinsDateTime, ClockFunctions) {
    ExpectScripts({
        {"P Now : P Date : P Time : P Timer", "12/13/2026 10:15:30 AM|12/13/2026|10:15:30 AM|36930.25"},
        {"P TypeName(Now) & TypeName(Date) & TypeName(Time) & TypeName(Timer)", "DateDateDateSingle"},
        {"P Now = Date + Time", "True"},
    });
}

TEST(BuiltinsDateTime, PartsOfADate) {
    ExpectScripts({
        {"d = #12/13/2026 10:15:30 PM# : P Year(d) : P Month(d) : P Day(d) : P Hour(d) : P Minute(d) : "
         "P Second(d)",
         "2026|12|13|22|15|30"},
        {"P Year(\"12/13/2026\") : P Hour(0.5) : P TypeName(Day(Now)) : P IsNull(Month(Null))",
         "2026|12|Integer|True"},
        {"P Weekday(#12/13/2026#) : P Weekday(#12/13/2026#, vbMonday) : P Weekday(#12/13/2026#, 0)", "1|7|1"},
        {"P Weekday(Now, 8)", "!5"},
        {"P Year(\"soon\")", "!13"},
    });
}

TEST(BuiltinsDateTime, DateAddAndDateDiff) {
    ExpectScripts({
        {"P DateAdd(\"m\", 1, #1/31/1995#) : P DateAdd(\"d\", -1, #1/1/2000#) : P DateAdd(\"yyyy\", 1, "
         "#2/29/2000#)",
         "2/28/1995|12/31/1999|2/28/2001"},
        {"P DateAdd(\"h\", 1, #12/13/2026 11:30 PM#) : P DateAdd(\"n\", 90, #10:00#) : P DateAdd(\"ww\", 1, "
         "#12/13/2026#)",
         "12/14/2026 12:30:00 AM|11:30:00 AM|12/20/2026"},
        {"P DateAdd(\"q\", 1, \"11/30/2026\") : P DateAdd(\"S\", 30, #12/13/2026 10:15:30 AM#) : "
         "P TypeName(DateAdd(\"d\", 1, \"1/1/2000\"))",
         "2/28/2027|12/13/2026 10:16:00 AM|Date"},
        {"P DateAdd(\"x\", 1, Now)", "!5"},
        {"P DateAdd(\"yyyy\", 9000, #1/1/2000#)", "!5"},
        {"P DateDiff(\"d\", #12/1/2026#, #12/13/2026#) : P DateDiff(\"yyyy\", #12/31/2025#, #1/1/2026#) : "
         "P DateDiff(\"m\", #1/31/2026#, #2/1/2026#) : P DateDiff(\"d\", #12/13/2026#, #12/1/2026#)",
         "12|1|1|-12"},
        {"P DateDiff(\"n\", #10:00#, #11:30#) : P DateDiff(\"h\", #10:59#, #11:00#) : P DateDiff(\"s\", "
         "#10:00#, "
         "#10:01:05#)",
         "90|1|65"},
        {"P DateDiff(\"w\", #12/12/2026#, #12/18/2026#) : P DateDiff(\"ww\", #12/12/2026#, #12/18/2026#) : "
         "P DateDiff(\"ww\", #12/12/2026#, #12/18/2026#, vbSaturday)",
         "0|1|0"},
        {"P IsNull(DateDiff(\"d\", Null, Now)) : P TypeName(DateDiff(\"d\", Now, Now)) : "
         "P DateDiff(\"s\", #1/1/100#, #1/1/9999#)",
         "True|Long|312382224000"},
    });
}

TEST(BuiltinsDateTime, DatePartAndSerials) {
    ExpectScripts({
        {"P DatePart(\"q\", #12/13/2026#) : P DatePart(\"y\", #2/1/2026#) : P DatePart(\"ww\", #1/1/2026#) : "
         "P DatePart(\"ww\", #1/1/2026#, vbSunday, vbFirstFullWeek) : P DatePart(\"w\", #12/13/2026#, "
         "vbMonday)",
         "4|32|1|52|7"},
        {"P DatePart(\"yyyy\", \"12/13/2026\") : P DatePart(\"h\", #3:04:05 PM#) : P DatePart(\"ww\", "
         "#12/13/2026#, 1, 4)",
         "2026|15!5"},
        {"P DateSerial(2026, 14, 1) : P DateSerial(2026, 1, 0) : P DateSerial(26, 12, 13) : P "
         "DateSerial(2026, 3, -1)",
         "2/1/2027|12/31/2025|12/13/2026|2/27/2026"},
        {"P TimeSerial(10, 75, 0) : P TimeSerial(12, 0, 0) : P TimeSerial(0, 0, -1)",
         "11:15:00 AM|12:00:00 PM|12/29/1899 11:59:59 PM"},
        {"P DateSerial(10000, 1, 1)", "!5"},
        {"P DateValue(\"12/13/2026 10:15:00 AM\") : P TimeValue(\"12/13/2026 4:35:17 PM\") : "
         "P DateValue(#1/2/2003#) : P IsNull(TimeValue(Null))",
         "12/13/2026|4:35:17 PM|1/2/2003|True"},
    });
}

TEST(BuiltinsDateTime, DateTextInTheFormsCDateReads) {
    ExpectScripts({
        {"P CDate(\"Sunday, December 13, 2026\") : P TimeValue(\"10 PM\") : P IsDate(\"10 AM\") : "
         "P DateValue(\"Dec 13\") : P Month(\"13-Dec-2026\")",
         "12/13/2026|10:00:00 PM|True|12/13/2026|12"},
        {"P IsDate(\"2/30/2026\") : P IsDate(\"25:00\") : P IsDate(\"Dec 32 2026\")", "False|False|False"},
        {"P DateValue(\"2/30/2026\")", "!13"},
    });
}

TEST(BuiltinsDateTime, NamesOfMonthsAndDays) {
    ExpectScripts({
        {"P MonthName(1) : P MonthName(9, True) : P WeekdayName(1) : P WeekdayName(1, True, vbMonday) : "
         "P WeekdayName(7, False, vbMonday)",
         "January|Sep|Sunday|Mon|Sunday"},
        {"P WeekdayName(Weekday(#12/13/2026#))", "Sunday"},
        {"P MonthName(13)", "!5"},
        {"P WeekdayName(0)", "!5"},
    });
}

TEST(BuiltinsDateTime, Constants) {
    ExpectScripts({
        {"P vbCrLf = Chr(13) & Chr(10) : P vbNewLine = vbCrLf : P vbTab = Chr(9) : P Len(vbNullChar) : "
         "P vbNullString = \"\"",
         "True|True|True|1|True"},
        {"P vbTextCompare : P vbYesNo + vbQuestion : P vbString : P VarType(\"x\") = vbString : P vbSaturday "
         ": "
         "P vbLongDate",
         "1|36|8|True|7|1"},
        {"P vbObjectError : P vbRed : P vbWhite : P vbArray + vbVariant : P vbFirstFourDays : P vbUseDefault",
         "-2147221504|255|16777215|8204|2|-2"},
        {"P vbYes & vbNo & vbCancel & vbOK", "6721"},
    });
}

} // namespace
} // namespace vbs::testing
