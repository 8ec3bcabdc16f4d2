#include "vbscript/value.h"

#include "vbscript/builtin_registry.h"
#include "vbscript/internal/value_internal.h"
#include "vbscript/internal/calendar.h"
#include "vbscript/internal/date_text.h"
#include "vbscript/internal/variant_operations.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

namespace vbs {

namespace {
thread_local Context* currentContext = nullptr;
}

Context* CurrentContext() {
    return currentContext;
}
Context* SetCurrentContext(Context* context) {
    return std::exchange(currentContext, context);
}

bool Object::Enumerate(Context&, std::vector<Value>&) {
    return false;
}

namespace {
thread_local int deletionDepth = 0;
thread_local std::vector<RefCounted*> pendingDeletions;
} // namespace

void RefCounted::LastReleased() noexcept {
    if (deletionDepth > 48) {
        pendingDeletions.push_back(this);
        return;
    }
    ++deletionDepth;
    delete this;
    if (deletionDepth == 1) {
        while (!pendingDeletions.empty()) {
            RefCounted* next = pendingDeletions.back();
            pendingDeletions.pop_back();
            delete next;
        }
    }
    --deletionDepth;
}

void Value::RetainCounted() noexcept {
    switch (type_) {
    case Type::String:
        u_.str->AddRef();
        break;
    case Type::Object:
        if (u_.obj)
            u_.obj->AddRef();
        break;
    case Type::Array:
        u_.arr->AddRef();
        break;
    default:
        break;
    }
}

void Value::DropCounted() noexcept {
    switch (type_) {
    case Type::String:
        u_.str->Release();
        break;
    case Type::Object:
        if (u_.obj)
            u_.obj->Release();
        break;
    case Type::Array:
        u_.arr->Release();
        break;
    default:
        break;
    }
}

Value Value::String(std::string text) {
    Value v(Type::String);
    v.u_.str = new StringData(std::move(text));
    v.u_.str->AddRef();
    return v;
}

Value Value::Object(Ref<vbs::Object> object) {
    Value v(Type::Object);
    v.u_.obj = object.Detach();
    return v;
}

Value Value::Array(Ref<ArrayData> array) {
    if (!array)
        array = vbs::MakeRef<ArrayData>();
    Value v(Type::Array);
    v.u_.arr = array.Detach();
    return v;
}

Value Value::ArrayOf(std::vector<Value> items) {
    auto a = vbs::MakeRef<ArrayData>();
    a->counts.push_back(static_cast<int32_t>(items.size()));
    a->items = std::move(items);
    return Array(std::move(a));
}

Value Value::Number(int64_t n) {
    if (n >= -32768 && n <= 32767)
        return Integer(static_cast<int16_t>(n));
    if (n >= INT32_MIN && n <= INT32_MAX)
        return Long(static_cast<int32_t>(n));
    return Double(static_cast<double>(n));
}

bool Value::HasNumericType() const {
    switch (type_) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
    case Type::Date:
    case Type::Boolean:
        return true;
    default:
        return false;
    }
}

ArrayData* Value::MutableArray() {
    if (u_.arr->RefCount() - u_.arr->locks > 1) {
        auto copy = vbs::MakeRef<ArrayData>();
        copy->items = u_.arr->items;
        copy->counts = u_.arr->counts;
        copy->fixedSize = u_.arr->fixedSize;
        u_.arr->Release();
        u_.arr = copy.Detach();
    }
    return u_.arr;
}

std::string& Value::MutableString() {
    if (u_.str->RefCount() > 1) {
        StringData* copy = new StringData(u_.str->text);
        copy->AddRef();
        u_.str->Release();
        u_.str = copy;
    }
    return u_.str->text;
}

Value Value::Dereferenced(Context* context) const {
    if (type_ != Type::Object)
        return *this;
    if (!u_.obj)
        RaiseError(91);
    if (!context)
        context = currentContext;
    if (!context)
        RaiseError(438);
    Ref<vbs::Object> keep(u_.obj);
    Value v = u_.obj->Invoke(*context, vbs::Object::kDefaultMember, InvokeKind::PropertyGet, {});
    if (v.IsObject())
        RaiseError(438);
    return v;
}

// ---- conversions ----

namespace {

[[noreturn]] void Mismatch() {
    RaiseError(13);
}

double StringToDouble(const std::string& s) {
    double d;
    if (ParseNumber(s, d))
        return d;
    Mismatch();
}

} // namespace

double Value::ToDouble() const {
    switch (type_) {
    case Type::Empty:
        return 0;
    case Type::Null:
        RaiseError(94);
    case Type::Boolean:
        return u_.i16 ? -1.0 : 0.0;
    case Type::Byte:
        return u_.u8;
    case Type::Integer:
        return u_.i16;
    case Type::Long:
        return u_.i32;
    case Type::Single:
        return u_.f32;
    case Type::Double:
    case Type::Date:
        return u_.f64;
    case Type::Currency:
        return static_cast<double>(u_.i64) / 10000.0;
    case Type::String:
        return StringToDouble(u_.str->text);
    case Type::Object:
        return Dereferenced(nullptr).ToDouble();
    default:
        Mismatch();
    }
}

float Value::ToSingle() const {
    const double d = ToDouble();
    if (std::fabs(d) > std::numeric_limits<float>::max())
        RaiseError(6);
    return static_cast<float>(d);
}

double RoundHalfEven(double d) {
    double r = std::nearbyint(d); // default rounding mode is to nearest, ties to even
    return r;
}

int32_t Value::ToLong() const {
    switch (type_) {
    case Type::Long:
        return u_.i32;
    case Type::Integer:
        return u_.i16;
    case Type::Byte:
        return u_.u8;
    case Type::Boolean:
        return u_.i16 ? -1 : 0;
    case Type::Empty:
        return 0;
    default:
        break;
    }
    const double r = RoundHalfEven(ToDouble());
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        RaiseError(6);
    return static_cast<int32_t>(r);
}

int16_t Value::ToInteger() const {
    if (type_ == Type::Integer)
        return u_.i16;
    const double r = type_ == Type::Long ? u_.i32 : RoundHalfEven(ToDouble());
    if (!(r >= -32768.0 && r <= 32767.0))
        RaiseError(6);
    return static_cast<int16_t>(r);
}

uint8_t Value::ToByte() const {
    if (type_ == Type::Byte)
        return u_.u8;
    const double r = RoundHalfEven(ToDouble());
    if (!(r >= 0.0 && r <= 255.0))
        RaiseError(6);
    return static_cast<uint8_t>(r);
}

int64_t Value::ToCurrencyRaw() const {
    if (type_ == Type::Currency)
        return u_.i64;
    if (type_ == Type::Long || type_ == Type::Integer || type_ == Type::Byte || type_ == Type::Boolean)
        return static_cast<int64_t>(ToLong()) * 10000;
    const double r = RoundHalfEven(ToDouble() * 10000.0);
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        RaiseError(6);
    return static_cast<int64_t>(r);
}

bool Value::ToBool() const {
    switch (type_) {
    case Type::Boolean:
        return u_.i16 != 0;
    case Type::Empty:
        return false;
    case Type::Null:
        RaiseError(94);
    case Type::Integer:
        return u_.i16 != 0;
    case Type::Long:
        return u_.i32 != 0;
    case Type::Byte:
        return u_.u8 != 0;
    case Type::String: {
        const std::string& s = u_.str->text;
        size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
        std::string_view t =
            b == std::string::npos ? std::string_view() : std::string_view(s).substr(b, e - b + 1);
        if (EqualsNoCase(t, "true") || EqualsNoCase(t, "#true#"))
            return true;
        if (EqualsNoCase(t, "false") || EqualsNoCase(t, "#false#"))
            return false;
        return StringToDouble(s) != 0;
    }
    case Type::Object:
        return Dereferenced(nullptr).ToBool();
    case Type::Currency:
        return u_.i64 != 0;
    default:
        return ToDouble() != 0;
    }
}

double Value::ToDate() const {
    double d;
    switch (type_) {
    case Type::Date:
        return u_.f64;
    case Type::String:
        if (ParseDate(u_.str->text, d))
            return d;
        if (ParseNumber(u_.str->text, d))
            break;
        Mismatch();
    default:
        d = ToDouble();
        break;
    }
    if (!(d >= -657434.0 && d < 2958466.0))
        RaiseError(6);
    return d;
}

std::string Value::ToString() const {
    switch (type_) {
    case Type::Empty:
        return {};
    case Type::Null:
        RaiseError(94);
    case Type::Boolean:
        return u_.i16 ? "True" : "False";
    case Type::Byte:
        return std::to_string(u_.u8);
    case Type::Integer:
        return std::to_string(u_.i16);
    case Type::Long:
        return std::to_string(u_.i32);
    case Type::Single:
        return FormatSingle(u_.f32);
    case Type::Double:
        return FormatDouble(u_.f64);
    case Type::Currency:
        return FormatCurrency(u_.i64);
    case Type::Date:
        return FormatDate(u_.f64);
    case Type::String:
        return u_.str->text;
    case Type::Object:
        return Dereferenced(nullptr).ToString();
    default:
        Mismatch();
    }
}

std::string Value::ToText() const {
    if (type_ == Type::Null || type_ == Type::Empty)
        return {};
    if (type_ == Type::String)
        return u_.str->text;
    return ToString();
}

Value Value::ToNumeric() const {
    switch (type_) {
    case Type::Empty:
        return Integer(0);
    case Type::String:
        return Double(StringToDouble(u_.str->text));
    case Type::Object:
        return Dereferenced(nullptr).ToNumeric();
    case Type::Array:
    case Type::Error:
        Mismatch();
    default:
        return *this;
    }
}

std::string Value::TypeName() const {
    switch (type_) {
    case Type::Empty:
        return "Empty";
    case Type::Null:
        return "Null";
    case Type::Boolean:
        return "Boolean";
    case Type::Byte:
        return "Byte";
    case Type::Integer:
        return "Integer";
    case Type::Long:
        return "Long";
    case Type::Single:
        return "Single";
    case Type::Double:
        return "Double";
    case Type::Currency:
        return "Currency";
    case Type::Date:
        return "Date";
    case Type::String:
        return "String";
    case Type::Object:
        return u_.obj ? u_.obj->TypeName() : "Nothing";
    case Type::Array:
        return "Variant()";
    case Type::Error:
        return "Error";
    default:
        return "Unknown";
    }
}

int Value::VarType() const {
    if (type_ == Type::Array)
        return 8192 + 12;
    return static_cast<int>(type_);
}

// ---- text forms ----

namespace {

// Digits and decimal exponent of d rounded to `digits` significant digits.
std::string FormatFloat(double d, int digits) {
    if (std::isnan(d))
        return "-1.#IND";
    if (std::isinf(d))
        return d > 0 ? "1.#INF" : "-1.#INF";
    if (d == 0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, d);
    // buf: [-]D.DDDDE[+-]XX
    std::string s(buf);
    const size_t ePos = s.find('E');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string mantissa;
    bool negative = s[0] == '-';
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (s[i] != '.')
            mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= digits || exponent < -4) {
        out += mantissa[0];
        if (mantissa.size() > 1) {
            out += '.';
            out += mantissa.substr(1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        out += e;
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += mantissa;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (mantissa.size() <= intDigits) {
            out += mantissa;
            out.append(intDigits - mantissa.size(), '0');
        } else {
            out += mantissa.substr(0, intDigits);
            out += '.';
            out += mantissa.substr(intDigits);
        }
    }
    return out;
}

} // namespace

std::string FormatDouble(double d) {
    return FormatFloat(d, 15);
}
std::string FormatSingle(float f) {
    return FormatFloat(f, 7);
}

std::string FormatCurrency(int64_t v) {
    const bool negative = v < 0;
    uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string out = std::to_string(u / 10000);
    uint64_t frac = u % 10000;
    if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(frac));
        std::string f(buf);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += '.';
        out += f;
    }
    return negative ? "-" + out : out;
}

std::string FormatDate(double date) {
    if (!(date > -1e7 && date < 1e7))
        return FormatDouble(date); // outside any calendar: show the number rather than guess
    return FormatGeneralDate(date);
}

bool ParseNumber(std::string_view t, double& out) {
    size_t i = 0, n = t.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n && blank(t[i]))
        ++i;
    while (n > i && blank(t[n - 1]))
        --n;
    if (i == n)
        return false;
    if (t[i] == '&' && i + 1 < n) {
        const char k = t[i + 1];
        int base = (k == 'h' || k == 'H') ? 16 : (k == 'o' || k == 'O') ? 8 : 0;
        size_t j = i + 2;
        if (base == 0) {
            base = 8;
            j = i + 1;
        }
        if (j >= n)
            return false;
        uint64_t v = 0;
        for (; j < n; ++j) {
            char c = t[j];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            if (digit >= base)
                return false;
            v = v * base + digit;
            if (v > 0xFFFFFFFFull)
                return false;
        }
        if (v <= 0xFFFF && (base == 16 ? n - i - 2 <= 4 : v <= 0xFFFF))
            out = static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
        else
            out = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
        return true;
    }
    std::string buf;
    size_t j = i;
    if (t[j] == '+' || t[j] == '-')
        buf += t[j++];
    while (j < n && blank(t[j]))
        ++j;
    bool digits = false;
    while (j < n && ((t[j] >= '0' && t[j] <= '9') || (t[j] == ',' && digits))) {
        if (t[j] != ',')
            buf += t[j];
        digits = true;
        ++j;
    }
    if (j < n && t[j] == '.') {
        buf += t[j++];
        while (j < n && t[j] >= '0' && t[j] <= '9') {
            buf += t[j++];
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (j < n && (t[j] == 'e' || t[j] == 'E' || t[j] == 'd' || t[j] == 'D')) {
        buf += 'e';
        ++j;
        if (j < n && (t[j] == '+' || t[j] == '-'))
            buf += t[j++];
        bool expDigits = false;
        while (j < n && t[j] >= '0' && t[j] <= '9') {
            buf += t[j++];
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    if (j != n)
        return false;
    out = std::strtod(buf.c_str(), nullptr);
    return !std::isinf(out);
}

bool ParseDate(std::string_view t, double& out) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    std::vector<int> nums;          // date numbers in order
    std::vector<char> numSeparator; // separator after each date number
    int month = 0;
    int timeParts[3] = {0, 0, 0};
    int timeCount = 0;
    int half = 0; // 1 AM, 2 PM
    bool any = false;
    size_t i = 0;
    const size_t n = t.size();
    while (i < n) {
        char c = t[i];
        if (c == ' ' || c == ',' || c == '\t') {
            ++i;
            continue;
        }
        if (c >= '0' && c <= '9') {
            size_t j = i;
            int64_t v = 0;
            while (j < n && t[j] >= '0' && t[j] <= '9' && v < 100000)
                v = v * 10 + (t[j++] - '0');
            if (j < n && t[j] >= '0' && t[j] <= '9')
                return false;
            if (j < n && t[j] == ':') {
                // time: h:mm[:ss]
                timeCount = 0;
                timeParts[timeCount++] = static_cast<int>(v);
                while (j < n && t[j] == ':' && timeCount < 3) {
                    ++j;
                    size_t k = j;
                    int64_t p = 0;
                    while (k < n && t[k] >= '0' && t[k] <= '9' && p < 1000)
                        p = p * 10 + (t[k++] - '0');
                    if (k == j)
                        return false;
                    timeParts[timeCount++] = static_cast<int>(p);
                    j = k;
                }
                i = j;
                any = true;
                continue;
            }
            nums.push_back(static_cast<int>(v));
            numSeparator.push_back(j < n ? t[j] : 0);
            if (j < n && (t[j] == '/' || t[j] == '-' || t[j] == '.'))
                ++j;
            i = j;
            any = true;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            size_t j = i;
            while (j < n && ((t[j] >= 'a' && t[j] <= 'z') || (t[j] >= 'A' && t[j] <= 'Z')))
                ++j;
            std::string word = LowerAscii(t.substr(i, j - i));
            if (word == "am" || word == "a")
                half = 1;
            else if (word == "pm" || word == "p")
                half = 2;
            else {
                int found = 0;
                for (int k = 0; k < 12; ++k)
                    if (word.size() >= 3 && word.compare(0, 3, months[k]) == 0)
                        found = k + 1;
                if (!found || month)
                    return false;
                month = found;
            }
            if (j < n && (t[j] == '/' || t[j] == '-' || t[j] == '.'))
                ++j;
            i = j;
            continue;
        }
        return false;
    }
    if (!any)
        return false;
    int y = 1899, m = 12, d = 30;
    bool hasDate = false;
    auto fixYear = [](int year) { return year < 30 ? 2000 + year : year < 100 ? 1900 + year : year; };
    if (month) {
        if (nums.size() == 2) {
            // "January 2, 2003" or "2 January 2003"
            d = nums[0];
            y = nums[1];
            if (d > 31) {
                std::swap(d, y);
            }
            y = fixYear(y);
        } else if (nums.size() == 1) {
            d = nums[0];
            y = 1899; // day and month only: this year in the Windows engine; keep it simple
            return false;
        } else {
            return false;
        }
        m = month;
        hasDate = true;
    } else if (nums.size() == 3) {
        if (nums[0] > 31 || (numSeparator[0] == '-' && nums[0] > 12)) {
            y = nums[0];
            m = nums[1];
            d = nums[2];
        } else {
            m = nums[0];
            d = nums[1];
            y = fixYear(nums[2]);
            if (m > 12 && d <= 12)
                std::swap(m, d);
        }
        hasDate = true;
    } else if (nums.size() == 2) {
        m = nums[0];
        d = nums[1];
        if (m > 12 && d <= 12)
            std::swap(m, d);
        // month/day of the current year; without a clock here, take year-month forms instead
        if (m > 12)
            return false;
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        y = local.tm_year + 1900;
        hasDate = true;
    } else if (!nums.empty()) {
        return false;
    }
    if (hasDate) {
        if (m < 1 || m > 12 || d < 1 || y < 100 || y > 9999)
            return false;
        if (d > DaysInMonth(y, m))
            return false;
    }
    if (timeCount == 0 && half == 0 && !hasDate)
        return false;
    int h = timeParts[0], mi = timeParts[1], s = timeParts[2];
    if (half) {
        if (h < 1 || h > 12)
            return false;
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    const double days = static_cast<double>(hasDate ? DayNumberFromCivil(y, m, d) : 0);
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    out = days >= 0 ? days + time : days - time;
    return true;
}

// ---- operators ----

namespace {

// Rank of numeric types for arithmetic results.
enum Rank { RByte = 1, RInteger = 2, RLong = 3, RSingle = 4, RDouble = 5, RCurrency = 6, RDate = 7 };

int RankOf(const Value& v) {
    switch (v.GetType()) {
    case Type::Byte:
        return RByte;
    case Type::Integer:
    case Type::Boolean:
    case Type::Empty:
        return RInteger;
    case Type::Long:
        return RLong;
    case Type::Single:
        return RSingle;
    case Type::Double:
    case Type::String:
        return RDouble;
    case Type::Currency:
        return RCurrency;
    case Type::Date:
        return RDate;
    default:
        return 0;
    }
}

Value FromDoubleRank(double r, int rank) {
    switch (rank) {
    case RSingle:
        if (std::fabs(r) <= std::numeric_limits<float>::max())
            return Value::Single(static_cast<float>(r));
        [[fallthrough]];
    case RDouble:
        if (std::isinf(r) || std::isnan(r))
            RaiseError(6);
        return Value::Double(r);
    case RDate:
        if (!(r >= -657434.0 && r < 2958466.0))
            RaiseError(6);
        return Value::Date(r);
    default:
        return Value::Double(r);
    }
}

Value FromIntRank(int64_t r, int rank) {
    if (rank == RByte && r >= 0 && r <= 255)
        return Value::Byte(static_cast<uint8_t>(r));
    if (rank <= RInteger && r >= -32768 && r <= 32767)
        return Value::Integer(static_cast<int16_t>(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Value::Long(static_cast<int32_t>(r));
    return Value::Double(static_cast<double>(r));
}

int64_t IntOf(const Value& v) {
    switch (v.GetType()) {
    case Type::Byte:
        return v.RawByte();
    case Type::Integer:
        return v.RawInteger();
    case Type::Boolean:
        return v.RawBool() ? -1 : 0;
    case Type::Long:
        return v.RawLong();
    default:
        return 0;
    }
}

enum class ArithOp { Add, Sub, Mul };

Value Arith(const Value& a0, const Value& b0, ArithOp op) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    Value a = a0.ToNumeric(), b = b0.ToNumeric();
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    int ra = RankOf(a), rb = RankOf(b);
    int rank = ra > rb ? ra : rb;
    if ((ra == RSingle && rb == RLong) || (ra == RLong && rb == RSingle))
        rank = RDouble;
    if (rank <= RLong) {
        int64_t x = IntOf(a), y = IntOf(b);
        int64_t r = op == ArithOp::Add ? x + y : op == ArithOp::Sub ? x - y : x * y;
        if (a.GetType() == Type::Boolean && b.GetType() == Type::Boolean && op != ArithOp::Mul)
            rank = RInteger;
        return FromIntRank(r, rank);
    }
    if (rank == RCurrency) {
        if (a.GetType() == Type::Currency && b.GetType() == Type::Currency && op != ArithOp::Mul) {
            int64_t r;
            bool overflow = op == ArithOp::Add ? __builtin_add_overflow(a.RawCurrency(), b.RawCurrency(), &r)
                                               : __builtin_sub_overflow(a.RawCurrency(), b.RawCurrency(), &r);
            if (overflow)
                RaiseError(6);
            return Value::CurrencyRaw(r);
        }
        double x = a.ToDouble(), y = b.ToDouble();
        double r = op == ArithOp::Add ? x + y : op == ArithOp::Sub ? x - y : x * y;
        return Value::CurrencyRaw(Value::Double(r).ToCurrencyRaw());
    }
    double x = a.ToDouble(), y = b.ToDouble();
    double r = op == ArithOp::Add ? x + y : op == ArithOp::Sub ? x - y : x * y;
    if (rank == RDate) {
        if (op == ArithOp::Mul || (op == ArithOp::Sub && ra == RDate && rb == RDate))
            rank = RDouble;
    }
    return FromDoubleRank(r, rank);
}

} // namespace

Value Add(const Value& a, const Value& b) {
    if (a.GetType() == Type::Integer && b.GetType() == Type::Integer)
        return FromIntRank(int64_t(a.RawInteger()) + b.RawInteger(), RInteger);
    if (a.GetType() == Type::Long && b.GetType() == Type::Long)
        return FromIntRank(int64_t(a.RawLong()) + b.RawLong(), RLong);
    if (a.GetType() == Type::Double && b.GetType() == Type::Double)
        return FromDoubleRank(a.RawDouble() + b.RawDouble(), RDouble);
    if (a.IsString() && (b.IsString() || b.IsEmpty()))
        return Concat(a, b);
    if (a.IsEmpty() && b.IsString())
        return b;
    if (a.IsObject() || b.IsObject())
        return Add(a.Dereferenced(nullptr), b.Dereferenced(nullptr));
    return Arith(a, b, ArithOp::Add);
}

Value Subtract(const Value& a, const Value& b) {
    if (a.IsObject() || b.IsObject())
        return Subtract(a.Dereferenced(nullptr), b.Dereferenced(nullptr));
    return Arith(a, b, ArithOp::Sub);
}

Value Multiply(const Value& a, const Value& b) {
    if (a.IsObject() || b.IsObject())
        return Multiply(a.Dereferenced(nullptr), b.Dereferenced(nullptr));
    return Arith(a, b, ArithOp::Mul);
}

Value Divide(const Value& a0, const Value& b0) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    Value a = a0.ToNumeric(), b = b0.ToNumeric();
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    double x = a.ToDouble(), y = b.ToDouble();
    if (y == 0)
        RaiseError(x == 0 ? 6 : 11);
    int ra = RankOf(a), rb = RankOf(b);
    if (ra == RCurrency || rb == RCurrency)
        return Value::CurrencyRaw(Value::Double(x / y).ToCurrencyRaw());
    int rank = RDouble;
    if ((ra == RSingle && rb <= RSingle && rb != RLong) || (rb == RSingle && ra <= RSingle && ra != RLong))
        rank = RSingle;
    return FromDoubleRank(x / y, rank);
}

namespace {
// Operands of \ and Mod: Byte when both are Byte, Integer when both fit the small types, else Long.
int IntegerRank(const Value& a, const Value& b) {
    auto small = [](const Value& v) {
        Type t = v.GetType();
        return t == Type::Byte || t == Type::Integer || t == Type::Boolean || t == Type::Empty;
    };
    if (a.GetType() == Type::Byte && b.GetType() == Type::Byte)
        return RByte;
    if (small(a) && small(b))
        return RInteger;
    return RLong;
}
} // namespace

Value IntDivide(const Value& a0, const Value& b0) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    Value a = a0.ToNumeric(), b = b0.ToNumeric();
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    int64_t x = a.ToLong(), y = b.ToLong();
    if (y == 0)
        RaiseError(11);
    return FromIntRank(x / y, IntegerRank(a, b));
}

Value Modulo(const Value& a0, const Value& b0) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    Value a = a0.ToNumeric(), b = b0.ToNumeric();
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    int64_t x = a.ToLong(), y = b.ToLong();
    if (y == 0)
        RaiseError(11);
    return FromIntRank(x % y, IntegerRank(a, b));
}

Value Power(const Value& a0, const Value& b0) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    double x = a0.ToNumeric().ToDouble(), y = b0.ToNumeric().ToDouble();
    if (x == 0 && y < 0)
        RaiseError(5);
    if (x < 0 && y != std::floor(y))
        RaiseError(5);
    double r = std::pow(x, y);
    if (std::isinf(r) || std::isnan(r))
        RaiseError(6);
    return Value::Double(r);
}

Value Negate(const Value& a0) {
    if (a0.IsNull())
        return Value::Null();
    Value a = a0.ToNumeric();
    switch (a.GetType()) {
    case Type::Byte:
    case Type::Integer:
    case Type::Boolean:
    case Type::Empty:
        return FromIntRank(-IntOf(a), RInteger);
    case Type::Long:
        return FromIntRank(-IntOf(a), RLong);
    case Type::Single:
        return Value::Single(-a.RawSingle());
    case Type::Double:
        return Value::Double(-a.RawDouble());
    case Type::Date:
        return Value::Date(-a.RawDate());
    case Type::Currency:
        if (a.RawCurrency() == INT64_MIN)
            RaiseError(6);
        return Value::CurrencyRaw(-a.RawCurrency());
    default:
        return Value::Double(-a.ToDouble());
    }
}

Value Concat(const Value& a, const Value& b) {
    if (a.IsNull() && b.IsNull())
        return Value::Null();
    if (a.IsString() && b.IsString()) {
        if (a.RawString().size() + b.RawString().size() > kMaxStringLength)
            RaiseError(14);
        std::string s;
        s.reserve(a.RawString().size() + b.RawString().size());
        s += a.RawString();
        s += b.RawString();
        return Value::String(std::move(s));
    }
    std::string s = a.ToText();
    std::string t = b.ToText();
    if (s.size() + t.size() > kMaxStringLength)
        RaiseError(14);
    return Value::String(s + t);
}

namespace {

// Bitwise operand: Boolean/Byte/Integer/Long kept as integer, others rounded to Long.
int64_t BitsOf(const Value& v) {
    switch (v.GetType()) {
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return IntOf(v);
    case Type::Empty:
        return 0;
    case Type::String: {
        Value t = v;
        try {
            return t.ToBool() ? (t.ToDouble() == 0 ? 0 : t.ToLong()) : 0;
        } catch (const ScriptError&) {
            RaiseError(13);
        }
    }
    default:
        return v.ToLong();
    }
}

Value LogicalResult(int64_t r, const Value& a, const Value& b) {
    if (a.GetType() == Type::Boolean && b.GetType() == Type::Boolean)
        return Value::Boolean(r != 0);
    Type ta = a.GetType(), tb = b.GetType();
    if (ta == Type::Byte && tb == Type::Byte)
        return Value::Byte(static_cast<uint8_t>(r));
    auto small = [](Type t) {
        return t == Type::Byte || t == Type::Integer || t == Type::Boolean || t == Type::Empty ||
               t == Type::Null;
    };
    if (small(ta) && small(tb))
        return Value::Integer(static_cast<int16_t>(r));
    return Value::Long(static_cast<int32_t>(r));
}

Value Deref(const Value& v) {
    return v.IsObject() ? v.Dereferenced(nullptr) : v;
}

} // namespace

Value Not(const Value& a0) {
    Value a = Deref(a0);
    switch (a.GetType()) {
    case Type::Null:
        return Value::Null();
    case Type::Boolean:
        return Value::Boolean(!a.RawBool());
    case Type::Byte:
        return Value::Byte(static_cast<uint8_t>(~a.RawByte()));
    case Type::Integer:
    case Type::Empty:
        return Value::Integer(static_cast<int16_t>(~IntOf(a)));
    case Type::String: {
        // A text that reads as a number is negated bitwise as a Long; one that reads only as a
        // truth value ("True", "#FALSE#") is negated as a Boolean.
        double d;
        if (ParseNumber(a.RawString(), d))
            return Value::Long(~a.ToLong());
        return Value::Boolean(!a.ToBool());
    }
    default:
        return Value::Long(~a.ToLong());
    }
}

Value And(const Value& a0, const Value& b0) {
    Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull() || b.IsNull()) {
        const Value& other = a.IsNull() ? b : a;
        if (!other.IsNull() && BitsOf(other) == 0)
            return LogicalResult(0, other, other);
        return Value::Null();
    }
    return LogicalResult(BitsOf(a) & BitsOf(b), a, b);
}

Value Or(const Value& a0, const Value& b0) {
    Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull() || b.IsNull()) {
        const Value& other = a.IsNull() ? b : a;
        if (!other.IsNull() && BitsOf(other) == -1)
            return LogicalResult(-1, other, other);
        return Value::Null();
    }
    return LogicalResult(BitsOf(a) | BitsOf(b), a, b);
}

Value Xor(const Value& a0, const Value& b0) {
    Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    return LogicalResult(BitsOf(a) ^ BitsOf(b), a, b);
}

Value Eqv(const Value& a0, const Value& b0) {
    Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    return LogicalResult(~(BitsOf(a) ^ BitsOf(b)), a, b);
}

Value Imp(const Value& a0, const Value& b0) {
    Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull()) {
        if (!b.IsNull() && BitsOf(b) == -1)
            return LogicalResult(-1, b, b);
        return Value::Null();
    }
    if (b.IsNull()) {
        if (BitsOf(a) == 0)
            return LogicalResult(-1, a, a);
        return Value::Null();
    }
    return LogicalResult(~BitsOf(a) | BitsOf(b), a, b);
}

namespace {

int Sign3(double x, double y) {
    return x < y ? -1 : x > y ? 1 : 0;
}

int CompareText(const std::string& x, const std::string& y, bool ignoreCase) {
    if (ignoreCase) {
        std::string lx = LowerAscii(x), ly = LowerAscii(y);
        int c = lx.compare(ly);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    int c = x.compare(y); // std::string compares as unsigned char
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool CompareResult(int c, CompareOp op) {
    switch (op) {
    case CompareOp::Eq:
        return c == 0;
    case CompareOp::Ne:
        return c != 0;
    case CompareOp::Lt:
        return c < 0;
    case CompareOp::Le:
        return c <= 0;
    case CompareOp::Gt:
        return c > 0;
    case CompareOp::Ge:
        return c >= 0;
    }
    return false;
}

int CompareNumbers(const Value& a, const Value& b) {
    if (a.GetType() == Type::Currency && b.GetType() == Type::Currency)
        return a.RawCurrency() < b.RawCurrency() ? -1 : a.RawCurrency() > b.RawCurrency() ? 1 : 0;
    if (a.IsIntegral() && b.IsIntegral()) {
        int64_t x = IntOf(a), y = IntOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A Single against a Double is compared at single precision: CSng(0.1) = 0.1 holds.
    const Type ta = a.GetType(), tb = b.GetType();
    if ((ta == Type::Single && tb == Type::Double) || (ta == Type::Double && tb == Type::Single)) {
        const double x = static_cast<float>(a.ToDouble()), y = static_cast<float>(b.ToDouble());
        return Sign3(x, y);
    }
    return Sign3(a.ToDouble(), b.ToDouble());
}

} // namespace

Value Compare(const Value& a0, const Value& b0, CompareOp op, bool aLiteral, bool bLiteral) {
    if (a0.IsNull() || b0.IsNull())
        return Value::Null();
    const Value a = Deref(a0), b = Deref(b0);
    if (a.IsNull() || b.IsNull())
        return Value::Null();
    if (a.IsArray() || b.IsArray() || a.IsMissing() || b.IsMissing())
        RaiseError(13);
    int c;
    const bool as = a.IsString(), bs = b.IsString();
    if (as && bs) {
        c = CompareText(a.RawString(), b.RawString(), false);
    } else if (as || bs) {
        const Value& s = as ? a : b;
        const Value& other = as ? b : a;
        const bool otherLiteral = as ? bLiteral : aLiteral;
        const bool stringLiteral = as ? aLiteral : bLiteral;
        if (other.IsEmpty()) {
            c = CompareText(s.RawString(), std::string(), false);
        } else if (otherLiteral) {
            // A numeric literal converts the string to a number.
            double d;
            if (ParseNumber(s.RawString(), d))
                c = Sign3(d, other.ToDouble());
            else
                c = 1; // not a number: a string stays greater than any number
        } else if (stringLiteral) {
            c = CompareText(s.RawString(), other.ToString(), false);
        } else {
            c = 1; // a string is greater than any number
        }
        if (!as)
            c = -c;
    } else {
        c = CompareNumbers(a, b);
    }
    return Value::Boolean(CompareResult(c, op));
}

int CompareValues(const Value& a, const Value& b, bool ignoreCase) {
    if (a.IsNull() || b.IsNull())
        return a.IsNull() ? (b.IsNull() ? 0 : -1) : 1;
    if (a.IsString() && b.IsString())
        return CompareText(a.RawString(), b.RawString(), ignoreCase);
    if (a.IsString() || b.IsString()) {
        if (a.IsEmpty() || b.IsEmpty())
            return CompareText(a.ToText(), b.ToText(), ignoreCase);
        return a.IsString() ? 1 : -1;
    }
    return CompareNumbers(Deref(a), Deref(b));
}

} // namespace vbs
