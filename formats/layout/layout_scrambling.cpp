/*
 * Recognises the kinds of layout file and undoes the per-line byte shift of scrambled layouts.
 * Every line after the first is shifted by an amount that LineShift derives from a rule, a pair of
 * constants and a counter k. The counter starts at 1 and advances on each non-comment line.
 * DescrambleLayoutLines, CountKnownLines and InferLayoutScrambling all repeat this counting, and
 * they only agree while it stays identical. CountKnownLines measures how many lines a set of
 * constants reads as known keys. InferLayoutScrambling finds, for each line, the one shift that
 * yields a known key, then votes for an addend and a modulus.
 */
#include "formats/layout/layout_scrambling.h"

#include "formats/layout/layout_record.h"
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace quelix {

// The key is compared with "zvk" without regard to case. A value starting "01" means object
// format, and any other value means legacy scrambled. Without '=' the whole line is both key and
// value, so a bare "zvk" line is legacy scrambled.
LayoutFileKind ClassifyLayoutFirstLine(std::string_view firstLine) {
    const size_t equals = firstLine.find('=');
    const std::string_view key = firstLine.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? firstLine : firstLine.substr(equals + 1);
    if (!EqualsIgnoreCase1252(key, "zvk"))
        return LayoutFileKind::LegacyPlain;
    return value.substr(0, 2) == "01" ? LayoutFileKind::ObjectFormat : LayoutFileKind::LegacyScrambled;
}

void ShiftBytes(std::string& line, uint8_t amount) {
    // The uint8 addition wraps, so adding 256 - s takes s away modulo 256.
    for (char& c : line)
        c = static_cast<char>(static_cast<uint8_t>(c) + amount);
}

void DescrambleLayoutLines(std::vector<std::string>& lines, ScrambleRule rule, LayoutScrambling constants) {
    uint32_t k = 1;
    for (size_t i = 1; i < lines.size(); ++i) {
        ShiftBytes(lines[i], static_cast<uint8_t>(256 - LineShift(rule, constants, k)));
        // Tested after descrambling; a comment shares its k with the next line.
        if (!IsCommentLine(lines[i]))
            ++k;
    }
}

namespace {

// Longer keys are not treated as keys during the search; this also sizes the key arrays.
constexpr size_t kLongestKey = 48;

bool IsKnownKey(std::string_view lowerKey) {
    const size_t underscore = lowerKey.find('_');
    const std::string_view name = lowerKey.substr(0, underscore);
    // Layout-wide names are accepted on the name part, with or without an underscore.
    if (name == "resolutionx" || name == "resolutiony" || name == "transparent" || name == "control")
        return true;
    if (underscore == std::string_view::npos || LayoutObjectIndex(name) < 0)
        return false;
    const std::string_view property = lowerKey.substr(underscore + 1);
    // "videosound" counts as known even though the property table lacks it.
    return property == "videosound" || FindLayoutProperty(property) != nullptr;
}

// The key of a raw line descrambled by `amount`, lower-cased into `out`; false when the line has no
// "=" at that amount or the key cannot be a layout key.
bool KeyUnderShift(std::string_view raw, size_t equals, uint8_t amount, std::array<char, kLongestKey>& out,
                   size_t& length) {
    // An equals sign at 0 means an empty key, and one past 48 means a key that will not fit in
    // out.
    if (equals == std::string_view::npos || equals == 0 || equals > kLongestKey)
        return false;
    for (size_t i = 0; i < equals; ++i) {
        // Taking the amount away undoes the scramble shift; amount 0 reads the line as it is.
        const char c = static_cast<char>(static_cast<uint8_t>(raw[i]) - amount);
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // Only letters, digits and underscores can form a key, so any other byte rejects this
        // amount at once.
        if (!((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '_'))
            return false;
        out[i] = lower;
    }
    length = equals;
    return true;
}

} // namespace

// Tests a plain, unshifted line.
bool IsKnownObjectFormatLine(std::string_view line) {
    const size_t equals = line.find('=');
    std::array<char, kLongestKey> key;
    size_t length = 0;
    return KeyUnderShift(line, equals, 0, key, length) && IsKnownKey(std::string_view(key.data(), length));
}

std::vector<std::string_view> LineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // One line for each '\n', plus a last one with no line end.
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        // A "\r\n" ending loses its '\r'. A trailing '\n' adds no empty line, so "a\r\nb\n" gives
        // "a" and "b".
        if (end == std::string_view::npos)
            end = text.size();
        else if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::string_view SkipByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    // Only the UTF-8 mark is skipped; UTF-16 marks stay for LooksLikeUtf16.
    return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? bytes.substr(kUtf8Bom.size()) : bytes;
}

bool IsLegacyLayoutLine(std::string_view line) {
    static constexpr std::string_view kElements[] = {"SNAP",    "LIST",    "INFO",    "LISTTXT",
                                                     "MARQUEE", "CUSTOM0", "CUSTOM1", "CUSTOM2",
                                                     "CUSTOM3", "CUSTOM4", "BACKGROUND", "LAYOUT"};
    static constexpr std::string_view kProperties[] = {
        "TOP",   "LEFT",       "HEIGHT",     "WIDTH",    "ALPHA",     "SELECTION_ALPHA", "NBITEMS", "FONT_SIZEX",
        "FONT_SIZEY", "FONTNAME", "FONT_COLOR", "ALIGNMENT", "VISIBLE", "SCROLL",          "SPEED",   "LAYER"};
    static constexpr std::string_view kLayoutWide[] = {"RESOLUTIONX", "RESOLUTIONY", "TRANSPARENT_COLOR",
                                                       "ORIENTATION", "LAYOUT_FOREGROUND", "BACKGROUND_MUSIC"};
    const size_t equals = line.find('=');
    // Lines without '=' and comment lines never count.
    if (equals == std::string_view::npos || IsCommentLine(line))
        return false;
    const std::string_view key = line.substr(0, equals);
    for (std::string_view wide : kLayoutWide)
        if (EqualsIgnoreCase1252(key, wide))
            return true;
    // Needs the element name, then '_', then a non-empty property. "LISTTXT_TOP" fails under
    // "LIST", whose next character is 'T', and matches under "LISTTXT".
    for (std::string_view element : kElements) {
        if (key.size() <= element.size() + 1 || key[element.size()] != '_' ||
            !EqualsIgnoreCase1252(key.substr(0, element.size()), element))
            continue;
        for (std::string_view property : kProperties)
            if (EqualsIgnoreCase1252(key.substr(element.size() + 1), property))
                return true;
    }
    return false;
}

// The views point into the caller's strings and are valid only while those strings live.
static std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

ReadableCount CountKnownLines(const std::vector<std::string>& rawLines, LayoutScrambling constants) {
    return CountKnownLines(Views(rawLines), constants);
}

std::optional<LayoutScrambling> InferLayoutScrambling(const std::vector<std::string>& rawLines) {
    return InferLayoutScrambling(Views(rawLines));
}

ReadableCount CountKnownLines(const std::vector<std::string_view>& rawLines, LayoutScrambling constants) {
    ReadableCount count;
    uint32_t k = 1;
    std::array<char, kLongestKey> key;
    for (size_t i = 1; i < rawLines.size(); ++i) {
        const std::string_view raw = rawLines[i];
        const uint8_t amount = LineShift(ScrambleRule::B, constants, k);
        // A line reading "//" once the amount is taken away is a comment, skipped without
        // advancing k.
        if (raw.size() >= 2 && static_cast<uint8_t>(raw[0] - amount) == '/' &&
            static_cast<uint8_t>(raw[1] - amount) == '/')
            continue;
        ++k;
        // An empty line advances k but does not count as informative.
        if (raw.empty())
            continue;
        ++count.informative;
        // The raw byte that '=' turns into under this amount marks where the key ends.
        const char equalsByte = static_cast<char>('=' + amount);
        size_t length = 0;
        if (KeyUnderShift(raw, raw.find(equalsByte), amount, key, length) &&
            IsKnownKey(std::string_view(key.data(), length)))
            ++count.known;
    }
    return count;
}

std::optional<LayoutScrambling> InferLayoutScrambling(const std::vector<std::string_view>& rawLines) {
    struct Evidence {
        uint32_t k;
        uint8_t amount;
    };
    // Enough lines to see several wraps of any modulus worth trying, without making a huge file slow.
    constexpr size_t kMaxLinesExamined = 8192;
    constexpr uint32_t kMaxModulus = 4096;
    constexpr size_t kMaxVoters = 256;

    std::vector<Evidence> evidence;
    size_t keyLines = 0;
    uint32_t k = 1;
    std::array<char, kLongestKey> key;
    // Lines past 8192 are not examined.
    for (size_t i = 1; i < rawLines.size() && i <= kMaxLinesExamined; ++i) {
        const std::string_view raw = rawLines[i];
        // No key starts with two equal characters, so such a line can only be a comment, and it
        // tells the amount of the k it shares with the next line.
        if (raw.size() >= 2 && raw[0] == raw[1]) {
            // Comment evidence: the amount is the first byte minus '/', recorded with the current
            // k, which is not advanced.
            evidence.push_back({k, static_cast<uint8_t>(raw[0] - '/')});
            continue;
        }
        if (!raw.empty()) {
            // firstAt maps each byte value to its first position among the first 49 bytes.
            // Scanning backwards lets the earliest position win, so each of the 256 amounts finds
            // its '=' in one lookup.
            std::array<size_t, 256> firstAt;
            firstAt.fill(std::string_view::npos);
            const size_t scan = std::min(raw.size(), kLongestKey + 1);
            for (size_t j = scan; j-- > 0;)
                firstAt[static_cast<uint8_t>(raw[j])] = j;
            int found = -1;
            bool unique = true;
            // A line counts only when exactly one amount gives a known key; the loop stops at the
            // second match.
            for (int amount = 0; amount < 256 && unique; ++amount) {
                size_t length = 0;
                const size_t equals = firstAt[static_cast<uint8_t>('=' + amount)];
                if (KeyUnderShift(raw, equals, static_cast<uint8_t>(amount), key, length) &&
                    IsKnownKey(std::string_view(key.data(), length))) {
                    if (found >= 0)
                        unique = false;
                    found = amount;
                }
            }
            if (found >= 0 && unique) {
                evidence.push_back({k, static_cast<uint8_t>(found)});
                ++keyLines;
            }
        }
        // k advances for every non-comment line, empty ones included, as in CountKnownLines.
        ++k;
    }
    // Comments alone prove nothing: any line of two equal bytes looks like one.
    if (keyLines < 2)
        return std::nullopt;

    // Vote for an addend under each modulus with an even sample of the evidence; keep the smallest
    // modulus that explains the most lines. Moduli above the last k all act alike.
    std::vector<Evidence> voters;
    // With 1000 pieces of evidence the stride is 3, so indexes 0, 3, ..., 765 give 256 voters. The
    // last piece is then added, so the largest k always votes.
    const size_t stride = evidence.size() > kMaxVoters ? evidence.size() / kMaxVoters : 1;
    for (size_t i = 0; i < evidence.size() && voters.size() < kMaxVoters; i += stride)
        voters.push_back(evidence[i]);
    if (voters.back().k != evidence.back().k)
        voters.push_back(evidence.back());
    const uint32_t lastK = evidence.back().k;
    LayoutScrambling best;
    size_t bestVotes = 0;
    // The modulus is capped at both lastK + 1 and 4096.
    for (uint32_t modulus = 1; modulus <= std::min(lastK + 1, kMaxModulus); ++modulus) {
        std::array<uint16_t, 256> votes{};
        for (const Evidence& e : voters)
            ++votes[static_cast<uint8_t>(e.amount - e.k % modulus)];
        const auto top = std::max_element(votes.begin(), votes.end());
        // Strictly greater, so on a tie the smaller modulus is kept.
        if (*top > bestVotes) {
            bestVotes = *top;
            best = {static_cast<int>(top - votes.begin()), static_cast<int>(modulus)};
            if (bestVotes == voters.size())
                break; // every line agrees: no larger modulus can do better
        }
    }
    // An addend of zero is rejected.
    if (best.addend == 0)
        return std::nullopt;
    size_t agreeing = 0;
    for (const Evidence& e : evidence)
        agreeing += LineShift(ScrambleRule::B, best, e.k) == e.amount;
    // Checked against all the evidence, not only the sample: nine in ten lines must agree with
    // LineShift under the chosen constants.
    if (agreeing * 10 < evidence.size() * 9)
        return std::nullopt;
    return best;
}

} // namespace quelix
