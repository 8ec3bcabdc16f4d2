/*
 * Supplies the engine's error texts and error raising, the default Host behaviour, ASCII case
 * helpers and the tables of BuiltinRegistry. RaiseError turns an error number into a thrown
 * ScriptError and takes the text from ErrorDescription unless one is given. The default Host shows
 * nothing: MsgBox and InputBox answer at once, and Now and Timer read the local clock. Every
 * registry table is keyed by the name folded with LowerAscii, on both the add side and the find
 * side. Lookups therefore ignore ASCII case, and adding a name again in any case replaces the
 * earlier entry.
 */
#include "vbscript/builtin_registry.h"

#include <chrono>
#include <ctime>

namespace vbs {

// Maps a number to its fixed text with a switch. Both 7 and 1001 give "Out of memory", and any
// number not listed, 0 and negatives included, falls to the default text.
std::string_view ErrorDescription(int32_t number) {
    switch (number) {
    case 3:
        return "Return without GoSub";
    case 5:
        return "Invalid procedure call or argument";
    case 6:
        return "Overflow";
    case 7:
        return "Out of memory";
    case 9:
        return "Subscript out of range";
    case 10:
        return "This array is fixed or temporarily locked";
    case 11:
        return "Division by zero";
    case 13:
        return "Type mismatch";
    case 14:
        return "Out of string space";
    case 17:
        return "Can't perform requested operation";
    case 28:
        return "Out of stack space";
    case 35:
        return "Sub or Function not defined";
    case 48:
        return "Error in loading DLL";
    case 51:
        return "Internal error";
    case 52:
        return "Bad file name or number";
    case 53:
        return "File not found";
    case 54:
        return "Bad file mode";
    case 55:
        return "File already open";
    case 57:
        return "Device I/O error";
    case 58:
        return "File already exists";
    case 61:
        return "Disk full";
    case 62:
        return "Input past end of file";
    case 67:
        return "Too many files";
    case 68:
        return "Device unavailable";
    case 70:
        return "Permission denied";
    case 71:
        return "Disk not ready";
    case 74:
        return "Can't rename with different drive";
    case 75:
        return "Path/File access error";
    case 76:
        return "Path not found";
    case 91:
        return "Object variable not set";
    case 92:
        return "For loop not initialized";
    case 94:
        return "Invalid use of Null";
    case 322:
        return "Can't create necessary temporary file";
    case 424:
        return "Object required";
    case 429:
        return "ActiveX component can't create object";
    case 430:
        return "Class doesn't support Automation";
    case 432:
        return "File name or class name not found during Automation operation";
    case 438:
        return "Object doesn't support this property or method";
    case 440:
        return "Automation error";
    case 445:
        return "Object doesn't support this action";
    case 446:
        return "Object doesn't support named arguments";
    case 447:
        return "Object doesn't support current locale setting";
    case 448:
        return "Named argument not found";
    case 449:
        return "Argument not optional";
    case 450:
        return "Wrong number of arguments or invalid property assignment";
    case 451:
        return "Object not a collection";
    case 453:
        return "Specified DLL function not found";
    case 455:
        return "Code resource lock error";
    case 457:
        return "This key is already associated with an element of this collection";
    case 458:
        return "Variable uses an Automation type not supported in VBScript";
    case 462:
        return "The remote server machine does not exist or is unavailable";
    case 481:
        return "Invalid picture";
    case 500:
        return "Variable is undefined";
    case 501:
        return "Illegal assignment";
    case 502:
        return "Object not safe for scripting";
    case 503:
        return "Object not safe for initializing";
    case 504:
        return "Object not safe for creating";
    case 505:
        return "Invalid or unqualified reference";
    case 506:
        return "Class not defined";
    case 507:
        return "An exception occurred";
    case 1001:
        return "Out of memory";
    case 1002:
        return "Syntax error";
    case 1003:
        return "Expected ':'";
    case 1005:
        return "Expected '('";
    case 1006:
        return "Expected ')'";
    case 1007:
        return "Expected ']'";
    case 1010:
        return "Expected identifier";
    case 1011:
        return "Expected '='";
    case 1012:
        return "Expected 'If'";
    case 1013:
        return "Expected 'To'";
    case 1014:
        return "Expected 'End'";
    case 1015:
        return "Expected 'Function'";
    case 1016:
        return "Expected 'Sub'";
    case 1017:
        return "Expected 'Then'";
    case 1018:
        return "Expected 'Wend'";
    case 1019:
        return "Expected 'Loop'";
    case 1020:
        return "Expected 'Next'";
    case 1021:
        return "Expected 'Case'";
    case 1022:
        return "Expected 'Select'";
    case 1023:
        return "Expected expression";
    case 1024:
        return "Expected statement";
    case 1025:
        return "Expected end of statement";
    case 1026:
        return "Expected integer constant";
    case 1027:
        return "Expected 'While' or 'Until'";
    case 1028:
        return "Expected 'While', 'Until' or end of statement";
    case 1029:
        return "Expected 'With'";
    case 1030:
        return "Identifier too long";
    case 1031:
        return "Invalid number";
    case 1032:
        return "Invalid character";
    case 1033:
        return "Unterminated string constant";
    case 1034:
        return "Unterminated comment";
    case 1037:
        return "Invalid use of 'Me' keyword";
    case 1038:
        return "'loop' without 'do'";
    case 1039:
        return "Invalid 'exit' statement";
    case 1040:
        return "Invalid 'for' loop control variable";
    case 1041:
        return "Name redefined";
    case 1042:
        return "Must be first statement on the line";
    case 1044:
        return "Cannot use parentheses when calling a Sub";
    case 1045:
        return "Expected literal constant";
    case 1046:
        return "Expected 'In'";
    case 1047:
        return "Expected 'Class'";
    case 1048:
        return "Must be defined inside a Class";
    case 1049:
        return "Expected Let or Set or Get in property declaration";
    case 1050:
        return "Expected 'Property'";
    case 1051:
        return "Number of arguments must be consistent across properties specification";
    case 1052:
        return "Cannot have multiple default property/method in a Class";
    case 1053:
        return "Class initialize or terminate do not have arguments";
    case 1054:
        return "Property set or let must have at least one argument";
    case 1055:
        return "Unexpected 'Next'";
    case 1057:
        return "'Default' specification must also specify 'Public'";
    case 1058:
        return "'Default' specification can only be on Property Get";
    case 5017:
        return "Syntax error in regular expression";
    case 5018:
        return "Unexpected quantifier";
    case 5019:
        return "Expected ']' in regular expression";
    case 5020:
        return "Expected ')' in regular expression";
    case 5021:
        return "Invalid range in character set";
    case 32811:
        return "Element not found";
    default:
        return "Unknown runtime error";
    }
}

// Never returns. The thrown ScriptError gets the standard text and the constructor's default
// source, and its line and column stay -1.
void RaiseError(int32_t number) {
    throw ScriptError(number, std::string(ErrorDescription(number)));
}
// Keeps the given description as is, even for a number that ErrorDescription knows.
void RaiseError(int32_t number, std::string description) {
    throw ScriptError(number, std::move(description));
}

// Answers 1 without showing anything, whatever buttons were asked for; the header lists 1 as vbOK.
int32_t Host::MsgBox(std::string_view, int32_t, std::string_view) {
    return 1;
}
// Answers the default text as if accepted, so this default never produces the empty optional that
// means a cancel.
std::optional<std::string> Host::InputBox(std::string_view, std::string_view, std::string_view defaultText) {
    return std::string(defaultText);
}

// localtime_r fills a zeroed tm from the current whole second, so Now has no sub-second part.
double Host::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Days from 1899-12-30 to the local date, then the time of day.
    int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    // January and February count as months of the previous year, so the leap day falls at the end
    // of the counted year.
    y -= m <= 2;
    // era is a floor division by 400 that stays correct for negative years. yoe is the year within
    // that 400-year cycle, from 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counts the day of the year from March 1: March 1 gives 0, and January 1 (m=1) gives
    // (153*10+2)/5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // Days since the start of the cycle: 365 per year plus the leap days yoe/4 - yoe/100.
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080 =
    // 719468, so days = 0 + 25569 = 25569.
    const double days = era * 146097.0 + doe - 719468.0 + 25569.0;
    // Adds the time of day as a fraction; 12:00:00 adds 43200/86400 = 0.5.
    return days + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

double Host::Timer() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The milliseconds are the epoch count modulo 1000, taken from the same reading as the local
    // fields so both describe one instant. At 13:05:07.250 the result is 47107.25.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
}

// Folds only A to Z and copies every other byte unchanged.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strings of different lengths are unequal without a byte being read. Otherwise each pair of bytes
// is compared after the same A-to-Z folding as LowerAscii, so only ASCII letters match across
// case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Scans in order and returns the first matching index, so a duplicate name later in the table is
// never found. A miss gives Object::kNoMember.
int FindMemberName(std::span<const std::string_view> names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(names[i], name))
            return static_cast<int>(i);
    return Object::kNoMember;
}

void BuiltinRegistry::AddFunction(std::string_view name, BuiltinFn function, int minArgs, int maxArgs) {
    // Assignment replaces any entry with the same folded name. The counts are narrowed to int16_t,
    // so they must fit that range; the header uses -1 as maxArgs to mean any number.
    functions_[LowerAscii(name)] = {function, static_cast<int16_t>(minArgs), static_cast<int16_t>(maxArgs)};
}
void BuiltinRegistry::AddConstant(std::string_view name, Value value) {
    constants_[LowerAscii(name)] = std::move(value);
}
void BuiltinRegistry::AddCreatable(std::string_view progId, ObjectFactory factory) {
    creatables_[LowerAscii(progId)] = factory;
}
void BuiltinRegistry::AddClass(std::string_view className, ObjectFactory factory) {
    classes_[LowerAscii(className)] = factory;
}
// The pointer refers to the element inside functions_, so it is tied to this registry; it is
// nullptr for an unknown name.
const BuiltinFunction* BuiltinRegistry::FindFunction(std::string_view name) const {
    auto it = functions_.find(LowerAscii(name));
    return it == functions_.end() ? nullptr : &it->second;
}
const Value* BuiltinRegistry::FindConstant(std::string_view name) const {
    auto it = constants_.find(LowerAscii(name));
    return it == constants_.end() ? nullptr : &it->second;
}
// Returns the factory by value, or a null factory for an unknown progId, which callers must check
// before calling.
ObjectFactory BuiltinRegistry::FindCreatable(std::string_view progId) const {
    auto it = creatables_.find(LowerAscii(progId));
    return it == creatables_.end() ? nullptr : it->second;
}
// Looks in a table separate from the CreateObject one, so a factory registered with AddCreatable
// is not found here, and the reverse also holds.
ObjectFactory BuiltinRegistry::FindClass(std::string_view className) const {
    auto it = classes_.find(LowerAscii(className));
    return it == classes_.end() ? nullptr : it->second;
}

} // namespace vbs
