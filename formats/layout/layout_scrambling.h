#pragma once
// Line scrambling of layout files. The first line may be the marker line (key "ZVK"); every later
// line is stored with each byte raised, modulo 256, by an amount that depends on its number k:
//   rule A (legacy scrambled layouts): k + addend;
//   rule B (object-format layouts):    (k modulo modulus) + addend.
// k counts the lines that are not comments, the marker line being 1; a comment ("//" after
// descrambling) keeps the k of the line that follows it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct LayoutScrambling {
    int addend = 0;
    int modulus = 1;
    bool operator==(const LayoutScrambling&) const = default;
};

// Our constants. With amounts from 78 to 96 no printable ASCII character, TAB or accented letter
// becomes CR, LF or NUL: printable ASCII and TAB stay below 0x100, the accented letters from 0xC0 up
// land at 0x0E or above after the wrap, and Š Œ Ž š œ ž Ÿ stay below 0x100. Only some symbols of
// 0xA0..0xBF can meet a line end, and the writer works around those.
inline constexpr LayoutScrambling kLayoutScrambling{78, 19};

enum class ScrambleRule { A, B };

enum class LayoutFileKind {
    ObjectFormat,    // marker line whose value begins with "01": rule B
    LegacyScrambled, // marker line with another value: rule A
    LegacyPlain,     // no marker: the first line is itself a setting
    NotALayout,      // neither: empty, another encoding, or no line with a layout key
};

// The kind decided by the first line of a layout file.
LayoutFileKind ClassifyLayoutFirstLine(std::string_view firstLine);

inline uint8_t LineShift(ScrambleRule rule, LayoutScrambling constants, uint32_t k) {
    const uint32_t modulus = constants.modulus > 0 ? static_cast<uint32_t>(constants.modulus) : 1u;
    const uint32_t step = rule == ScrambleRule::A ? k : k % modulus;
    return static_cast<uint8_t>(step + static_cast<uint32_t>(constants.addend));
}
void ShiftBytes(std::string& line, uint8_t amount); // adds amount to every byte

// Descrambles the lines after the marker in place, with the comment rule for k. lines[0] is the
// marker and is left as it is.
void DescrambleLayoutLines(std::vector<std::string>& lines, ScrambleRule rule, LayoutScrambling constants);

// Whether a descrambled line is a key "=" value line of the object format whose key names a known
// object property or a layout-wide value.
bool IsKnownObjectFormatLine(std::string_view line);

// How many of the informative lines (not comments, not empty) read as known key lines when the raw
// lines (marker first) are descrambled with rule B and these constants.
struct ReadableCount {
    size_t known = 0;
    size_t informative = 0;
};
ReadableCount CountKnownLines(const std::vector<std::string_view>& rawLines, LayoutScrambling constants);
ReadableCount CountKnownLines(const std::vector<std::string>& rawLines, LayoutScrambling constants);

// The rule-B constants another writer used, found from the file's own lines (marker first), or
// nothing when the lines do not reveal a consistent pair with a non-zero addend.
std::optional<LayoutScrambling> InferLayoutScrambling(const std::vector<std::string_view>& rawLines);
std::optional<LayoutScrambling> InferLayoutScrambling(const std::vector<std::string>& rawLines);

// Views of the lines of a layout file, without copying them. Lines end at LF only, and a CR just
// before the LF is dropped: a scrambled byte may well be CR, and is data like any other.
std::vector<std::string_view> LineViews(std::string_view text);

// The bytes of a layout file without a UTF-8 byte-order mark (some text editors put one first).
std::string_view SkipByteOrderMark(std::string_view bytes);

// Whether a plain legacy layout line sets a legacy key ("SNAP_TOP", "RESOLUTIONX", ...), compared
// without regard to case.
bool IsLegacyLayoutLine(std::string_view line);

} // namespace quelix
