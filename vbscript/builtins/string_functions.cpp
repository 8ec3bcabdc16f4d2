// Len, Left, Right, Mid, InStr, InStrRev, Replace, Split, Join, Trim, LTrim, RTrim, UCase, LCase,
// Space, String, StrComp, StrReverse, Asc, AscW, Chr, ChrW, Hex, Oct, Filter.
#include <algorithm>
#include <cstring>

#include "platform/text.h"
#include "vbscript/builtins/arguments.h"
#include "vbscript/builtins/number_text.h"

namespace vbs::builtins {
namespace {

// Strings longer than this are refused (error 7, "Out of memory") rather than exhausting memory.
constexpr int64_t kMaxBuiltString = 256 * 1024 * 1024;

// Texts from this size on are long work: the budget is looked at before it, and every kPollEvery
// matches or items during it.
constexpr size_t kLargeText = 64 * 1024;
// Used by PollEvery to space budget checks within loops over large inputs.
constexpr size_t kPollEvery = 4096;

// Checks the budget once before a long operation. Inputs under 64 KiB skip the check.
void PollIfLarge(Context& context, size_t size) {
    if (size >= kLargeText)
        context.PollBudget();
}

// Polls when done is 4095, 8191 and so on, once per 4096 steps of a zero-based counter, never at
// 0.
void PollEvery(Context& context, size_t done) {
    if (done % kPollEvery == kPollEvery - 1)
        context.PollBudget();
}

// Validates a count or length argument: Null raises kInvalidUseOfNull and a negative value raises
// kInvalidCall.
int32_t NonNegative(Context& context, const Value& value) {
    if (IsNullArg(context, value))
        RaiseError(kInvalidUseOfNull);
    const int32_t n = Long(context, value);
    if (n < 0)
        RaiseError(kInvalidCall);
    return n;
}

// Null in gives Null out; anything else gives the size of its text.
Value Len(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        return Value::Null();
    return Value::Long(static_cast<int32_t>(Text(context, args[0]).size()));
}

Value Left(Context& context, std::span<Value> args) {
    // n is validated before the text's Null test, so Left(Null, -1) raises instead of returning
    // Null.
    const int32_t n = NonNegative(context, args[1]);
    if (IsNullArg(context, args[0]))
        return Value::Null();
    std::string text = Text(context, args[0]);
    // substr clamps the count, so Left("abc", 5) gives "abc".
    return Value::String(text.substr(0, static_cast<size_t>(n)));
}

Value Right(Context& context, std::span<Value> args) {
    const int32_t n = NonNegative(context, args[1]);
    if (IsNullArg(context, args[0]))
        return Value::Null();
    std::string text = Text(context, args[0]);
    // The count is clamped to the length: Right("abc", 2) takes substr(1) = "bc", and Right("abc",
    // 5) gives "abc".
    const size_t count = std::min(text.size(), static_cast<size_t>(n));
    return Value::String(text.substr(text.size() - count));
}

Value Mid(Context& context, std::span<Value> args) {
    // A Null start raises, but a Null string (checked later) returns Null.
    if (IsNullArg(context, args[1]))
        RaiseError(kInvalidUseOfNull);
    const int32_t start = Long(context, args[1]);
    if (start < 1)
        RaiseError(kInvalidCall);
    int32_t length = -1;
    if (Given(args, 2)) {
        length = NonNegative(context, args[2]);
    }
    if (IsNullArg(context, args[0]))
        return Value::Null();
    std::string text = Text(context, args[0]);
    // A start past the end gives "": Mid("abc", 4) is "".
    if (static_cast<size_t>(start) > text.size())
        return Value::String("");
    // Without a length the rest of the text is taken. Mid("abcdef", 2, 3) becomes substr(1, 3) =
    // "bcd".
    const size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
    return Value::String(text.substr(static_cast<size_t>(start - 1), count));
}

Value InStr(Context& context, std::span<Value> args) {
    // InStr(string1, string2) or InStr(start, string1, string2[, compare]).
    size_t first = 0;
    int32_t start = 1;
    // With three or more arguments the first one is start and first shifts to 1. The strings are
    // then at first and first+1 and the compare mode at first+2.
    if (args.size() >= 3) {
        if (IsNullArg(context, args[0]))
            RaiseError(kInvalidUseOfNull);
        // An omitted start, a Given test that fails, defaults to 1.
        start = Given(args, 0) ? Long(context, args[0]) : 1;
        if (start < 1)
            RaiseError(kInvalidCall);
        first = 1;
    }
    // The compare mode is read before the Null check, so a bad compare argument is reported even
    // when a string is Null.
    const bool ignoreCase = TextCompare(context, args, first + 2);
    if (IsNullArg(context, args[first]) || IsNullArg(context, args[first + 1]))
        return Value::Null();
    const std::string haystack = Text(context, args[first]);
    const std::string needle = Text(context, args[first + 1]);
    // An empty haystack gives 0 even for an empty needle, and so does a start past the end.
    if (haystack.empty() || static_cast<size_t>(start) > haystack.size())
        return Value::Long(0);
    // An empty needle is found at start: InStr(3, "abcd", "") is 3.
    if (needle.empty())
        return Value::Long(start);
    PollIfLarge(context, haystack.size());
    const size_t found = FindText(haystack, needle, static_cast<size_t>(start - 1), ignoreCase);
    // Converts the zero-based offset to a 1-based position; an offset of 0 gives 1.
    return Value::Long(found == std::string::npos ? 0 : static_cast<int32_t>(found + 1));
}

Value InStrRev(Context& context, std::span<Value> args) {
    // -1 means search from the end, whether start was omitted or passed as -1.
    int32_t start = -1;
    if (Given(args, 2)) {
        if (IsNullArg(context, args[2]))
            RaiseError(kInvalidUseOfNull);
        start = Long(context, args[2]);
        // Only -1 or positive starts are valid; 0 and anything below -1 raise kInvalidCall.
        if (start == 0 || start < -1)
            RaiseError(kInvalidCall);
    }
    const bool ignoreCase = TextCompare(context, args, 3);
    if (IsNullArg(context, args[0]) || IsNullArg(context, args[1]))
        RaiseError(kInvalidUseOfNull); // unlike InStr, InStrRev does not pass Null through
    const std::string haystack = Text(context, args[0]);
    const std::string needle = Text(context, args[1]);
    if (start == -1)
        start = static_cast<int32_t>(haystack.size());
    // A start past the end of the text gives 0 rather than being clamped.
    if (static_cast<size_t>(start) > haystack.size())
        return Value::Long(0);
    if (needle.empty())
        return Value::Long(start);
    // A needle longer than the first start characters cannot end by position start.
    if (needle.size() > static_cast<size_t>(start))
        return Value::Long(0);
    PollIfLarge(context, haystack.size());
    // The match must end at or before position start.
    const size_t found =
        FindTextBackward(haystack, needle, static_cast<size_t>(start) - needle.size(), ignoreCase);
    // For InStrRev("abcabc", "bc"), start is 6 and the backward search begins at 6 - 2 = 4. It
    // finds offset 4 and returns 5.
    return Value::Long(found == std::string::npos ? 0 : static_cast<int32_t>(found + 1));
}

Value Replace(Context& context, std::span<Value> args) {
    // Null in any of the three strings raises; start and count are then checked separately.
    for (size_t i = 0; i < 3; ++i)
        if (IsNullArg(context, args[i]))
            RaiseError(kInvalidUseOfNull);
    const int32_t start = Given(args, 3) ? Long(context, args[3]) : 1;
    const int32_t count = Given(args, 4) ? Long(context, args[4]) : -1;
    // A count of -1 replaces every occurrence. A count of 0 replaces none, but the result is still
    // cut at start.
    if (start < 1 || count < -1)
        RaiseError(kInvalidCall);
    const bool ignoreCase = TextCompare(context, args, 5);
    const std::string text = Text(context, args[0]);
    const std::string find = Text(context, args[1]);
    const std::string with = Text(context, args[2]);
    // The result starts at position start.
    if (static_cast<size_t>(start) > text.size())
        return Value::String("");
    // The result holds only the text from start on. Replace("abcabc", "b", "X", 3) begins at
    // offset 2, finds "b" at 4, appends "ca", "X" and then "c", giving "caXc".
    std::string result;
    size_t position = static_cast<size_t>(start - 1);
    int32_t done = 0;
    PollIfLarge(context, text.size());
    // An empty find string replaces nothing and returns the text from start unchanged.
    if (!find.empty()) {
        while (count == -1 || done < count) {
            PollEvery(context, static_cast<size_t>(done));
            const size_t found = FindText(text, find, position, ignoreCase);
            if (found == std::string::npos)
                break;
            result.append(text, position, found - position);
            result += with;
            // Raises error 7 once the result passes kMaxBuiltString.
            if (static_cast<int64_t>(result.size()) > kMaxBuiltString)
                RaiseError(7);
            // The search resumes after the replaced occurrence, so inserted text is never searched
            // again. Replace("aa", "a", "aa") gives "aaaa".
            position = found + find.size();
            ++done;
        }
    }
    result.append(text, position, std::string::npos);
    return Value::String(std::move(result));
}

Value Split(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        RaiseError(kInvalidUseOfNull);
    const std::string text = Text(context, args[0]);
    // An omitted delimiter means one space.
    std::string delimiter = " ";
    if (Given(args, 1)) {
        if (IsNullArg(context, args[1]))
            RaiseError(kInvalidUseOfNull);
        delimiter = Text(context, args[1]);
    }
    const int32_t count = Given(args, 2) ? Long(context, args[2]) : -1;
    if (count < -1)
        RaiseError(kInvalidCall);
    const bool ignoreCase = TextCompare(context, args, 3);
    std::vector<Value> items;
    // An empty text or a count of 0 gives an empty array.
    if (text.empty() || count == 0)
        return Value::ArrayOf(std::move(items));
    // An empty delimiter gives a one-element array holding the whole text.
    if (delimiter.empty()) {
        items.push_back(Value::String(text));
        return Value::ArrayOf(std::move(items));
    }
    size_t position = 0;
    PollIfLarge(context, text.size());
    // Where the text could hold more pieces than the cap, they are counted before any is made.
    if (text.size() / delimiter.size() + 1 > kMaxArrayElements &&
        (count == -1 || static_cast<size_t>(count) > kMaxArrayElements)) {
        // text.size() / delimiter.size() + 1 is the most pieces the text could hold. This counting
        // pass raises error 7 before any string is allocated when the real count would pass the
        // cap.
        size_t pieces = 1;
        for (size_t at = FindText(text, delimiter, 0, ignoreCase); at != std::string::npos;
             at = FindText(text, delimiter, at + delimiter.size(), ignoreCase)) {
            PollEvery(context, pieces);
            if (++pieces > kMaxArrayElements)
                RaiseError(7);
        }
    }
    // At most count - 1 pieces are split off here, and the last piece keeps the rest.
    // Split("a,b,c", ",", 2) gives "a" and "b,c".
    while (count == -1 || static_cast<int32_t>(items.size()) < count - 1) {
        PollEvery(context, items.size());
        // The array cap holds here as it does for ReDim: a text of one-character pieces would
        // otherwise make tens of millions of strings.
        if (items.size() >= kMaxArrayElements)
            RaiseError(7);
        const size_t found = FindText(text, delimiter, position, ignoreCase);
        if (found == std::string::npos)
            break;
        items.push_back(Value::String(text.substr(position, found - position)));
        position = found + delimiter.size();
    }
    // The final piece is always added, so a trailing delimiter gives a last empty item: "a," gives
    // "a" and "".
    items.push_back(Value::String(text.substr(position)));
    return Value::ArrayOf(std::move(items));
}

// The value must be an array of at most one dimension. A non-array or an array with no data raises
// kTypeMismatch.
const ArrayData& OneDimensionalArray(Context& context, const Value& value) {
    const Value plain = Scalar(context, value);
    if (!plain.IsArray() || plain.RawArray() == nullptr)
        RaiseError(kTypeMismatch);
    const ArrayData& array = *plain.RawArray();
    if (array.Dimensions() > 1)
        RaiseError(kTypeMismatch);
    return array;
}

Value Join(Context& context, std::span<Value> args) {
    const Value list = Scalar(context, args[0]);
    // A Null list raises kInvalidUseOfNull before the array check would report a type mismatch.
    if (list.IsNull())
        RaiseError(kInvalidUseOfNull);
    const ArrayData& array = OneDimensionalArray(context, list);
    std::string delimiter = " ";
    if (Given(args, 1)) {
        if (IsNullArg(context, args[1]))
            RaiseError(kInvalidUseOfNull);
        delimiter = Text(context, args[1]);
    }
    std::string result;
    // For Join the budget check goes by item count, not by text size.
    PollIfLarge(context, array.items.size());
    for (size_t i = 0; i < array.items.size(); ++i) {
        PollEvery(context, i);
        if (i > 0)
            result += delimiter;
        const Value item = Scalar(context, array.items[i]);
        // Any Null element raises, even in the middle of the list.
        if (item.IsNull())
            RaiseError(kInvalidUseOfNull);
        result += item.ToString();
        if (static_cast<int64_t>(result.size()) > kMaxBuiltString)
            RaiseError(7);
    }
    return Value::String(std::move(result));
}

Value Filter(Context& context, std::span<Value> args) {
    const Value list = Scalar(context, args[0]);
    if (list.IsNull())
        RaiseError(kInvalidUseOfNull);
    const ArrayData& array = OneDimensionalArray(context, list);
    if (IsNullArg(context, args[1]))
        RaiseError(kInvalidUseOfNull);
    const std::string match = Text(context, args[1]);
    // Include defaults to true. When it is false, the elements that do not contain match are kept.
    const bool include = Given(args, 2) ? Scalar(context, args[2]).ToBool() : true;
    const bool ignoreCase = TextCompare(context, args, 3);
    std::vector<Value> items;
    PollIfLarge(context, array.items.size());
    for (const Value& element : array.items) {
        PollEvery(context, items.size());
        const Value item = Scalar(context, element);
        // A Null element raises kTypeMismatch here, whereas Join raises kInvalidUseOfNull.
        if (item.IsNull())
            RaiseError(kTypeMismatch);
        std::string text = item.ToString();
        const bool found = FindText(text, match, 0, ignoreCase) != std::string::npos;
        // Kept elements are returned as strings, whatever their original type.
        if (found == include)
            items.push_back(Value::String(std::move(text)));
    }
    return Value::ArrayOf(std::move(items));
}

// Only the space character (0x20) is removed. Tabs and other whitespace stay.
template <bool Left, bool Right> Value TrimSpaces(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        return Value::Null();
    const std::string text = Text(context, args[0]);
    size_t begin = 0;
    size_t end = text.size();
    if (Left)
        while (begin < end && text[begin] == ' ')
            ++begin;
    if (Right)
        while (end > begin && text[end - 1] == ' ')
            --end;
    return Value::String(text.substr(begin, end - begin));
}

// Null in gives Null out; other values are converted to text first.
Value UCase(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        return Value::Null();
    return Value::String(quelix::UpperCase1252(Text(context, args[0])));
}

Value LCase(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        return Value::Null();
    return Value::String(quelix::LowerCase1252(Text(context, args[0])));
}

Value Space(Context& context, std::span<Value> args) {
    // NonNegative rejects Null and negative counts before the size cap is checked.
    const int32_t n = NonNegative(context, args[0]);
    if (n > kMaxBuiltString)
        RaiseError(7);
    return Value::String(std::string(static_cast<size_t>(n), ' '));
}

// Backs the script's String function: repeats one character n times.
Value StringOf(Context& context, std::span<Value> args) {
    const int32_t n = NonNegative(context, args[0]);
    if (IsNullArg(context, args[1]))
        return Value::Null();
    const Value character = Scalar(context, args[1]);
    char c = 0;
    // A string argument uses its first byte, and an empty string raises kInvalidCall.
    if (character.IsString()) {
        if (character.RawString().empty())
            RaiseError(kInvalidCall);
        c = character.RawString()[0];
    } else {
        // A character code above 255 counts modulo 256.
        const int32_t code = character.ToLong();
        // Only the low 8 bits count: a code of 321 repeats the character with code 65.
        c = static_cast<char>(static_cast<uint32_t>(code) & 0xFF);
    }
    if (n > kMaxBuiltString)
        RaiseError(7);
    return Value::String(std::string(static_cast<size_t>(n), c));
}

Value StrComp(Context& context, std::span<Value> args) {
    // The compare mode is read before the Null test; a Null in either string gives Null.
    const bool ignoreCase = TextCompare(context, args, 2);
    if (IsNullArg(context, args[0]) || IsNullArg(context, args[1]))
        return Value::Null();
    return Value::Integer(
        static_cast<int16_t>(CompareText(Text(context, args[0]), Text(context, args[1]), ignoreCase)));
}

Value StrReverse(Context& context, std::span<Value> args) {
    // Unlike Len or UCase, a Null here raises. Reversal is byte by byte.
    if (IsNullArg(context, args[0]))
        RaiseError(kInvalidUseOfNull);
    std::string text = Text(context, args[0]);
    std::reverse(text.begin(), text.end());
    return Value::String(std::move(text));
}

// Shared by Asc and AscW. Null raises kInvalidUseOfNull and an empty text raises kInvalidCall.
std::string FirstCharacter(Context& context, const Value& value) {
    if (IsNullArg(context, value))
        RaiseError(kInvalidUseOfNull);
    std::string text = Text(context, value);
    if (text.empty())
        RaiseError(kInvalidCall);
    return text.substr(0, 1);
}

Value Asc(Context& context, std::span<Value> args) {
    const std::string first = FirstCharacter(context, args[0]);
    // Going through unsigned char keeps bytes 128 to 255 positive.
    return Value::Integer(static_cast<int16_t>(static_cast<unsigned char>(first[0])));
}

// The Unicode code point of a Windows-1252 byte.
uint32_t CodePointOf(char c) {
    // Converts the single byte to UTF-8 and decodes the resulting one-, two- or three-byte
    // sequence.
    const std::string utf8 = quelix::Cp1252ToUtf8(std::string(1, c));
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1)
        return b[0];
    // A two-byte sequence holds 5 bits from the lead byte and 6 from the continuation byte.
    if (utf8.size() == 2)
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    if (utf8.size() == 3)
        return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    // For any other length the byte value itself is returned.
    return static_cast<unsigned char>(c);
}

Value AscW(Context& context, std::span<Value> args) {
    const std::string first = FirstCharacter(context, args[0]);
    // AscW answers an Integer: code points above 32767 show as negative numbers.
    return Value::Integer(static_cast<int16_t>(static_cast<uint16_t>(CodePointOf(first[0]))));
}

Value Chr(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        RaiseError(kInvalidUseOfNull);
    const int32_t code = Long(context, args[0]);
    // Only 0 to 255 are accepted; the code is stored as a single byte.
    if (code < 0 || code > 255)
        RaiseError(kInvalidCall);
    return Value::String(std::string(1, static_cast<char>(code)));
}

Value ChrW(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        RaiseError(kInvalidUseOfNull);
    int32_t code = Long(context, args[0]);
    // Accepts -32768 to 65535. A negative value wraps into the upper half: -1 becomes 65535.
    if (code < -32768 || code > 65535)
        RaiseError(kInvalidCall);
    if (code < 0)
        code += 65536;
    // Text is Windows-1252 inside the engine: a character it cannot hold becomes "?".
    if (code < 0x80)
        return Value::String(std::string(1, static_cast<char>(code)));
    // Tries each of the 128 high bytes until one maps to the requested code point.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        if (CodePointOf(static_cast<char>(byte)) == static_cast<uint32_t>(code))
            return Value::String(std::string(1, static_cast<char>(byte)));
    return Value::String("?");
}

template <bool IsHex> Value Radix(Context& context, std::span<Value> args) {
    if (IsNullArg(context, args[0]))
        return Value::Null();
    const Value value = Scalar(context, args[0]);
    // An Empty value gives "0".
    if (value.IsEmpty())
        return Value::String("0");
    const Type type = value.GetType();
    // Integer, Byte and Boolean values are passed to HexText and OctText as 16-bit.
    const bool sixteenBit = type == Type::Integer || type == Type::Byte || type == Type::Boolean;
    const int32_t n = value.ToLong();
    return Value::String(IsHex ? HexText(n, sixteenBit) : OctText(n, sixteenBit));
}

} // namespace

// Each entry gives the minimum and maximum argument counts, which the functions above rely on when
// they index args.
void RegisterStringFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("Len", Len, 1, 1);
    registry.AddFunction("Left", Left, 2, 2);
    registry.AddFunction("Right", Right, 2, 2);
    registry.AddFunction("Mid", Mid, 2, 3);
    registry.AddFunction("InStr", InStr, 2, 4);
    registry.AddFunction("InStrRev", InStrRev, 2, 4);
    registry.AddFunction("Replace", Replace, 3, 6);
    registry.AddFunction("Split", Split, 1, 4);
    registry.AddFunction("Join", Join, 1, 2);
    registry.AddFunction("Filter", Filter, 2, 4);
    registry.AddFunction("Trim", TrimSpaces<true, true>, 1, 1);
    registry.AddFunction("LTrim", TrimSpaces<true, false>, 1, 1);
    registry.AddFunction("RTrim", TrimSpaces<false, true>, 1, 1);
    registry.AddFunction("UCase", UCase, 1, 1);
    registry.AddFunction("LCase", LCase, 1, 1);
    registry.AddFunction("Space", Space, 1, 1);
    registry.AddFunction("String", StringOf, 2, 2);
    registry.AddFunction("StrComp", StrComp, 2, 3);
    registry.AddFunction("StrReverse", StrReverse, 1, 1);
    registry.AddFunction("Asc", Asc, 1, 1);
    // AscB and ChrB share Asc and Chr, since text here is one byte per character.
    registry.AddFunction("AscB", Asc, 1, 1);
    registry.AddFunction("AscW", AscW, 1, 1);
    registry.AddFunction("Chr", Chr, 1, 1);
    registry.AddFunction("ChrB", Chr, 1, 1);
    registry.AddFunction("ChrW", ChrW, 1, 1);
    registry.AddFunction("Hex", Radix<true>, 1, 1);
    registry.AddFunction("Oct", Radix<false>, 1, 1);
}

} // namespace vbs::builtins
