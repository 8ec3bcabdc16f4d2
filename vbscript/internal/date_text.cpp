#include "vbscript/internal/date_text.h"

#include <cstdio>
#include <vector>

#include "platform/text.h"
#include "vbscript/internal/calendar.h"

namespace vbs {
namespace {

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
const char* const kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

std::string ShortDate(const CivilDateTime& c) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d", c.month, c.day, c.year);
    return buffer;
}

std::string LongTime(const CivilDateTime& c) {
    char buffer[32];
    const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour12, c.minute, c.second,
                  c.hour < 12 ? "AM" : "PM");
    return buffer;
}

std::string LongDate(double date, const CivilDateTime& c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %s %d, %d", kWeekdayNames[WeekdayOf(date, 1) - 1],
                  kMonthNames[c.month - 1], c.day, c.year);
    return buffer;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Token {
    enum Kind { Number, Word, Colon, DateSeparator };
    explicit Token(Kind k) : kind(k) {}
    Kind kind;
    long value = 0; // Number
    int digits = 0; // Number
    std::string text;
};

// Splits the text into numbers, words and separators; spaces and commas only separate tokens.
bool Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
        } else if (IsDigit(c)) {
            Token token(Token::Number);
            while (i < text.size() && IsDigit(text[i])) {
                if (token.digits < 9)
                    token.value = token.value * 10 + (text[i] - '0');
                ++token.digits;
                ++i;
            }
            if (token.digits > 6)
                return false;
            tokens.push_back(token);
        } else if (IsLetter(c)) {
            Token token(Token::Word);
            while (i < text.size() && (IsLetter(text[i]) || text[i] == '.')) {
                if (text[i] != '.')
                    token.text += quelix::UpperChar1252(text[i]);
                ++i;
                if (token.text.size() > 16)
                    return false;
            }
            tokens.push_back(token);
        } else if (c == ':') {
            tokens.push_back(Token(Token::Colon));
            ++i;
        } else if (c == '/' || c == '-' || c == '.') {
            tokens.push_back(Token(Token::DateSeparator));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Month number for a full or three-letter English month name, 0 otherwise.
int MonthFromWord(const std::string& word) {
    for (int m = 0; m < 12; ++m) {
        const std::string name = quelix::UpperCase1252(kMonthNames[m]);
        if (word == name || (word.size() == 3 && name.compare(0, 3, word) == 0) || (m == 8 && word == "SEPT"))
            return m + 1;
    }
    return 0;
}

bool IsWeekdayWord(const std::string& word) {
    for (const char* name : kWeekdayNames) {
        const std::string upper = quelix::UpperCase1252(name);
        if (word == upper || (word.size() == 3 && upper.compare(0, 3, word) == 0))
            return true;
    }
    return false;
}

int FullYear(const Token& token) {
    if (token.digits <= 2)
        return token.value < 30 ? 2000 + static_cast<int>(token.value) : 1900 + static_cast<int>(token.value);
    return static_cast<int>(token.value);
}

bool IsYearLike(const Token& token) {
    return token.digits >= 3 || token.value > 31;
}


} // namespace

std::string FormatGeneralDate(double date) {
    int64_t dayNumber = 0;
    int second = 0;
    SplitDate(date, dayNumber, second);
    const CivilDateTime civil = CivilFromDate(date);
    if (dayNumber == 0)
        return LongTime(civil);
    if (second == 0)
        return ShortDate(civil);
    return ShortDate(civil) + " " + LongTime(civil);
}

std::optional<std::string> FormatNamedDate(double date, int namedFormat) {
    const CivilDateTime civil = CivilFromDate(date);
    switch (namedFormat) {
    case 0:
        return FormatGeneralDate(date);
    case 1:
        return LongDate(date, civil);
    case 2:
        return ShortDate(civil);
    case 3:
        return LongTime(civil);
    case 4: {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", civil.hour, civil.minute);
        return std::string(buffer);
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> MonthNameText(int month, bool abbreviate) {
    if (month < 1 || month > 12)
        return std::nullopt;
    std::string name = kMonthNames[month - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::optional<std::string> WeekdayNameText(int weekday, bool abbreviate, int firstDayOfWeek) {
    if (weekday < 1 || weekday > 7 || firstDayOfWeek < 0 || firstDayOfWeek > 7)
        return std::nullopt;
    if (firstDayOfWeek == 0)
        firstDayOfWeek = 1;
    std::string name = kWeekdayNames[(weekday - 1 + firstDayOfWeek - 1) % 7];
    return abbreviate ? name.substr(0, 3) : name;
}

std::optional<double> ParseDateText(std::string_view text, int currentYear) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens) || tokens.empty())
        return std::nullopt;

    // The time: "h:m[:s]" and/or an AM/PM word; the numbers it uses are taken out of the list.
    std::vector<bool> used(tokens.size(), false);
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    int meridiem = 0; // 1 AM, 2 PM
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Word && (tokens[i].text == "AM" || tokens[i].text == "PM" ||
                                              tokens[i].text == "A" || tokens[i].text == "P")) {
            if (meridiem != 0)
                return std::nullopt;
            meridiem = tokens[i].text[0] == 'A' ? 1 : 2;
            used[i] = true;
        }
    }
    for (size_t i = 0; i + 2 < tokens.size() + 0 && !hasTime; ++i) {
        if (tokens[i].kind == Token::Number && tokens[i + 1].kind == Token::Colon &&
            tokens[i + 2].kind == Token::Number) {
            hasTime = true;
            hour = static_cast<int>(tokens[i].value);
            minute = static_cast<int>(tokens[i + 2].value);
            used[i] = used[i + 1] = used[i + 2] = true;
            if (i + 4 < tokens.size() && tokens[i + 3].kind == Token::Colon &&
                tokens[i + 4].kind == Token::Number) {
                second = static_cast<int>(tokens[i + 4].value);
                used[i + 3] = used[i + 4] = true;
            }
        }
    }
    if (meridiem != 0 && !hasTime) {
        // "10 AM": the number right before the AM/PM word is the hour.
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (tokens[i].kind == Token::Number && tokens[i + 1].kind == Token::Word && used[i + 1]) {
                hasTime = true;
                hour = static_cast<int>(tokens[i].value);
                used[i] = true;
                break;
            }
        }
        if (!hasTime)
            return std::nullopt;
    }
    if (hasTime) {
        if (meridiem != 0) {
            if (hour < 0 || hour > 12)
                return std::nullopt;
            if (meridiem == 1 && hour == 12)
                hour = 0;
            else if (meridiem == 2 && hour < 12)
                hour += 12;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    // The date: the remaining numbers and at most one month name; a weekday name is ignored.
    std::vector<Token> numbers;
    int monthByName = 0;
    int separators = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (used[i])
            continue;
        const Token& token = tokens[i];
        if (token.kind == Token::Number) {
            numbers.push_back(token);
        } else if (token.kind == Token::Word) {
            const int month = MonthFromWord(token.text);
            if (month != 0 && monthByName == 0)
                monthByName = month;
            else if (!IsWeekdayWord(token.text))
                return std::nullopt;
        } else if (token.kind == Token::DateSeparator) {
            ++separators;
        } else {
            return std::nullopt; // a stray ":"
        }
    }
    const bool hasDate = !numbers.empty() || monthByName != 0;
    if (!hasDate && !hasTime)
        return std::nullopt;

    int year = currentYear, month = 1, day = 1;
    if (hasDate) {
        if (monthByName != 0) {
            month = monthByName;
            if (numbers.size() == 1) {
                if (IsYearLike(numbers[0]))
                    year = FullYear(numbers[0]);
                else
                    day = static_cast<int>(numbers[0].value);
            } else if (numbers.size() == 2) {
                const bool yearFirst = IsYearLike(numbers[0]) && !IsYearLike(numbers[1]);
                day = static_cast<int>(numbers[yearFirst ? 1 : 0].value);
                year = FullYear(numbers[yearFirst ? 0 : 1]);
            } else {
                return std::nullopt;
            }
        } else {
            // Numbers alone need a separator between them: "12" or "12 13" is no date.
            if (numbers.size() < 2 || separators == 0)
                return std::nullopt;
            if (numbers.size() == 3) {
                if (IsYearLike(numbers[0])) {
                    year = FullYear(numbers[0]);
                    month = static_cast<int>(numbers[1].value);
                    day = static_cast<int>(numbers[2].value);
                } else {
                    month = static_cast<int>(numbers[0].value);
                    day = static_cast<int>(numbers[1].value);
                    year = FullYear(numbers[2]);
                }
            } else if (numbers.size() == 2) {
                if (IsYearLike(numbers[1])) {
                    month = static_cast<int>(numbers[0].value);
                    year = FullYear(numbers[1]);
                } else {
                    month = static_cast<int>(numbers[0].value);
                    day = static_cast<int>(numbers[1].value);
                }
            } else {
                return std::nullopt;
            }
            // "13/12/2026" cannot be month 13, so it is read day first.
            if (month > 12 && day <= 12)
                std::swap(month, day);
        }
        if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
            day > DaysInMonth(year, month))
            return std::nullopt;
    }
    const int64_t dayNumber = hasDate ? DayNumberFromCivil(year, month, day) : 0;
    return JoinDate(dayNumber, hour * 3600.0 + minute * 60.0 + second);
}

} // namespace vbs
