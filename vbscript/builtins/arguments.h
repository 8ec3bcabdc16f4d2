#pragma once
// Argument handling shared by the built-in functions: optional arguments, compare modes, text and
// number conversions with the script engine's errors.
#include <cstdint>
#include <span>
#include <string>

#include "vbscript/builtin_registry.h"

namespace vbs::builtins {

inline constexpr int32_t kInvalidCall = 5;   // "Invalid procedure call or argument"
inline constexpr int32_t kOverflow = 6;      // "Overflow"
inline constexpr int32_t kTypeMismatch = 13; // "Type mismatch"
inline constexpr int32_t kInvalidUseOfNull = 94;

// True when argument i was given (present and not left empty in the middle of the call).
inline bool Given(std::span<Value> args, size_t i) {
    return i < args.size() && !args[i].IsMissing();
}

// The argument as a plain value: an object gives its default property.
Value Scalar(Context& context, const Value& value);
// CStr of the argument (Null raises 94).
std::string Text(Context& context, const Value& value);
// CLng of the argument (Null raises 94, non-numbers 13, too big 6).
int32_t Long(Context& context, const Value& value);
double Double(Context& context, const Value& value);
// An optional whole-number argument; fallback when not given.
int32_t OptionalLong(Context& context, std::span<Value> args, size_t i, int32_t fallback);
// An optional compare argument: 0 binary, 1 text (2, database, counts as text); others raise 5.
bool TextCompare(Context& context, std::span<Value> args, size_t i);
// A date written as text: the Variant's own reading first, then the wider forms of ParseDateText
// ("Sunday, December 13, 2026", "10 PM"), with the host's current year for dates without one.
bool ReadDateText(Context& context, std::string_view text, double& date);
// CDate of the argument with ReadDateText for text (13 when it is not a date).
double DateValueOf(Context& context, const Value& value);
// True when the (dereferenced) argument is Null.
bool IsNullArg(Context& context, const Value& value);

// Text search helpers for binary or text comparison (Windows-1252 case folding). Positions 0-based;
// std::string::npos when not found.
size_t FindText(const std::string& haystack, const std::string& needle, size_t from, bool ignoreCase);
size_t FindTextBackward(const std::string& haystack, const std::string& needle, size_t lastStart,
                        bool ignoreCase);
int CompareText(const std::string& a, const std::string& b, bool ignoreCase);

// Registration of each group of built-ins (one file each).
void RegisterStringFunctions(BuiltinRegistry& registry);
void RegisterFormatFunctions(BuiltinRegistry& registry);
void RegisterConversionFunctions(BuiltinRegistry& registry);
void RegisterMathFunctions(BuiltinRegistry& registry);
void RegisterDateFunctions(BuiltinRegistry& registry);
void RegisterInteractionFunctions(BuiltinRegistry& registry);
void RegisterConstants(BuiltinRegistry& registry);
void RegisterRegExp(BuiltinRegistry& registry);
void RegisterDictionary(BuiltinRegistry& registry);
void RegisterFileSystemObject(BuiltinRegistry& registry);
void RegisterMiscFunctions(BuiltinRegistry& registry);

} // namespace vbs::builtins
