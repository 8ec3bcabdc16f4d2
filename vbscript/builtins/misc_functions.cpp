// RGB, Escape, Unescape, GetLocale, SetLocale and the ScriptEngine* identity functions.
#include "vbscript/builtins/arguments.h"

namespace vbs::builtins {
namespace {

constexpr int32_t kUnitedStatesLocale = 1033; // the only regional settings the engine has

// Each of the three parts must be non-Null and non-negative, and parts above 255 are cut to 255.
// Red lands in the low byte: RGB(255, 128, 0) is 255 | 128 << 8 = 33023.
Value Rgb(Context& c, std::span<Value> a) {
    int32_t parts[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        if (IsNullArg(c, a[i]))
            RaiseError(kInvalidUseOfNull);
        parts[i] = Long(c, a[i]);
        if (parts[i] < 0)
            RaiseError(kInvalidCall);
        if (parts[i] > 255)
            parts[i] = 255; // as the Windows engine does
    }
    return Value::Long(parts[0] | parts[1] << 8 | parts[2] << 16);
}

// ASCII letters, digits and the characters @*_+-./ pass through Escape unchanged.
bool KeptByEscape(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("@*_+-./").find(static_cast<char>(c)) != std::string_view::npos;
}

// Null in, Null out. Works on bytes: each byte not kept becomes %XX with uppercase hex, so a space
// becomes "%20" and each byte of a multi-byte character is escaped on its own.
Value Escape(Context& c, std::span<Value> a) {
    if (IsNullArg(c, a[0]))
        return Value::Null();
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : Text(c, a[0])) {
        const auto b = static_cast<unsigned char>(ch);
        if (KeptByEscape(b)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    return Value::String(std::move(out));
}

// The value of one hexadecimal digit in either case, or -1 for anything else.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

Value Unescape(Context& c, std::span<Value> a) {
    if (IsNullArg(c, a[0]))
        return Value::Null();
    const std::string text = Text(c, a[0]);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%XX" and "%uXXXX"; anything else, a malformed escape included, stays as it is.
        if (text[i] == '%' && i + 5 < text.size() && text[i + 1] == 'u') {
            int value = 0;
            bool ok = true;
            for (size_t k = 2; k < 6 && ok; ++k) {
                const int d = HexDigit(text[i + k]);
                ok = d >= 0;
                value = value * 16 + d;
            }
            if (ok) {
                out.push_back(value <= 0xFF ? static_cast<char>(value) : '?');
                i += 5;
                continue;
            }
        }
        // A %u form that failed falls through to here, where the u is no hex digit, so it is
        // copied as text. "%41" gives "A", while "%zz", or "%4" at the end, stays as it is.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            i += 2;
            continue;
        }
        out.push_back(text[i]);
    }
    return Value::String(std::move(out));
}

Value GetLocale(Context&, std::span<Value>) {
    return Value::Long(kUnitedStatesLocale);
}
// Answers the locale in force before; other locales are not available, so it stays in force.
Value SetLocale(Context&, std::span<Value>) {
    // Accepts zero or one argument and never reads it.
    return Value::Long(kUnitedStatesLocale);
}

// Fixed identity answers that read neither the context nor the host.
Value ScriptEngine(Context&, std::span<Value>) {
    return Value::String("VBScript");
}
Value ScriptEngineMajorVersion(Context&, std::span<Value>) {
    return Value::Long(5);
}
Value ScriptEngineMinorVersion(Context&, std::span<Value>) {
    return Value::Long(8);
}
Value ScriptEngineBuildVersion(Context&, std::span<Value>) {
    return Value::Long(16384);
}

} // namespace

void RegisterMiscFunctions(BuiltinRegistry& registry) {
    registry.AddFunction("RGB", Rgb, 3, 3);
    registry.AddFunction("Escape", Escape, 1, 1);
    registry.AddFunction("Unescape", Unescape, 1, 1);
    registry.AddFunction("GetLocale", GetLocale, 0, 0);
    registry.AddFunction("SetLocale", SetLocale, 0, 1);
    registry.AddFunction("ScriptEngine", ScriptEngine, 0, 0);
    registry.AddFunction("ScriptEngineMajorVersion", ScriptEngineMajorVersion, 0, 0);
    registry.AddFunction("ScriptEngineMinorVersion", ScriptEngineMinorVersion, 0, 0);
    registry.AddFunction("ScriptEngineBuildVersion", ScriptEngineBuildVersion, 0, 0);
}

} // namespace vbs::builtins
