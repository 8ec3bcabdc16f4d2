#pragma once
// The language's operations on values, and values as text, as the Windows engine does them: the
// interpreter and the built-in library share these; embedding programs convert with the Value
// members (ToString, ToLong, ...) instead.
#include "vbscript/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

// ---- Text and numbers as the Windows engine prints and reads them ----

// 15 significant digits, "1E+20" / "1E-05" forms outside 1E-04 .. 1E+15, "." as decimal point.
std::string FormatDouble(double d);
// 7 significant digits, same forms.
std::string FormatSingle(float f);
std::string FormatCurrency(int64_t tenThousandths);
// "1/2/2003 3:04:05 PM"; date only when there is no time, time only when the day is 1899-12-30.
std::string FormatDate(double oleDate);
// A numeric string as IsNumeric accepts it: blanks around, sign, digits, ".", exponent, "&H" / "&O".
bool ParseNumber(std::string_view text, double& out);
// Dates as CDate and #...# literals accept them ("m/d/yyyy", "yyyy-mm-dd", "h:mm[:ss] [AM|PM]", ...).
bool ParseDate(std::string_view text, double& out);

// Banker's rounding of a double to the nearest integer (half to even).
double RoundHalfEven(double d);

// ---- Operators (Value semantics of the language) ----
Value Add(const Value& a, const Value& b);
Value Subtract(const Value& a, const Value& b);
Value Multiply(const Value& a, const Value& b);
Value Divide(const Value& a, const Value& b);    // "/"
Value IntDivide(const Value& a, const Value& b); // "\"
Value Modulo(const Value& a, const Value& b);    // Mod
Value Power(const Value& a, const Value& b);     // "^"
Value Negate(const Value& a);
Value Concat(const Value& a, const Value& b); // "&"
Value Not(const Value& a);
Value And(const Value& a, const Value& b);
Value Or(const Value& a, const Value& b);
Value Xor(const Value& a, const Value& b);
Value Eqv(const Value& a, const Value& b);
Value Imp(const Value& a, const Value& b);

enum class CompareOp : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };
// Comparison with the language's rules. aIsLiteral/bIsLiteral tell that an operand is a literal or
// constant: a string compared with a numeric literal is converted to a number (and the other way).
// The result is Boolean, or Null when either side is Null.
Value Compare(const Value& a, const Value& b, CompareOp op, bool aIsLiteral = false, bool bIsLiteral = false);
// -1, 0, 1 for sorting-like uses (binary text comparison); Null counts as less than everything.
int CompareValues(const Value& a, const Value& b, bool textIgnoreCase = false);

} // namespace vbs
