/*
 * Reads a layout file's bytes either into descrambled text or into parsed records. The first line
 * picks the path. Legacy files become descrambled lines in LayoutText. Object-format files are
 * descrambled line by line, and each key line is applied to the 39 records and the layout-wide
 * values; the draw list is then rebuilt from the finished records. ChooseScrambling may replace
 * our constants with inferred ones, so it must run before any line is shifted. Property assignment
 * can read trajectory files through the context, so the order of keys within a file changes the
 * result.
 */
#include "formats/layout/layout_reader.h"

#include "formats/layout/layout_sub_formats.h"
#include "formats/layout/layout_texts.h"
#include "formats/layout/trajectory_file.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

// Our constants, unless the lines read better with the ones another writer used.
void ChooseScrambling(const std::vector<std::string_view>& rawLines, LayoutText& text, DebugOutput* log) {
    // Keeps our constants when at least nine in ten informative lines read as known keys: with 100
    // informative lines, 90 known keeps them (900 >= 900), while 89 known goes on to inference.
    const ReadableCount ours = CountKnownLines(rawLines, kLayoutScrambling);
    // A file of ours with a few lines of keys we do not know (a newer editor) is still ours: other
    // constants read only the odd line by chance.
    if (ours.known * 10 >= ours.informative * 9)
        return;
    // Inferred constants win only when they read strictly more lines as known keys than ours; on a
    // tie our constants stay.
    auto other = InferLayoutScrambling(rawLines);
    if (!other || CountKnownLines(rawLines, *other).known <= ours.known)
        return;
    text.scrambling = *other;
    // Recorded so that callers can tell the constants were found from the lines rather than taken
    // as ours.
    text.inferredScrambling = true;
    if (log)
        log->Write(std::string(layout_texts::kInferredScramblingStart) + std::to_string(other->addend) +
                   std::string(layout_texts::kInferredScramblingModulus) + std::to_string(other->modulus) +
                   std::string(layout_texts::kLineEnd));
}

// Only the first two bytes are examined, so a one-byte file is never taken for UTF-16, while any
// text starting with a zero byte is.
bool LooksLikeUtf16(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return true;
    // Without a byte-order mark: ASCII text in UTF-16 has a zero byte beside every character.
    return bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0');
}

} // namespace

// The checks run in order: blank after the UTF-8 mark (only spaces, tabs and line ends), then
// UTF-16, and anything else is reported as lacking a layout key.
std::string_view NotALayoutReason(std::string_view bytes) {
    bytes = SkipByteOrderMark(bytes);
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return layout_texts::kEmptyFile;
    if (LooksLikeUtf16(bytes))
        return layout_texts::kUtf16Text;
    return layout_texts::kNoLayoutKey;
}

LayoutText DescrambleLayoutText(std::string_view bytes, DebugOutput* log) {
    bytes = SkipByteOrderMark(bytes);
    LayoutText text;
    // The views point into bytes; lines takes copies, because descrambling rewrites them.
    const std::vector<std::string_view> raw = LineViews(bytes);
    text.lines.assign(raw.begin(), raw.end());
    // A file that is empty, or holds only a UTF-8 byte-order mark, has no first line to classify.
    if (text.lines.empty()) {
        text.kind = LayoutFileKind::NotALayout;
        return text;
    }
    text.kind = ClassifyLayoutFirstLine(text.lines[0]);
    if (text.kind == LayoutFileKind::LegacyPlain) {
        // A legacy layout names at least one of its keys; anything else is not a layout at all.
        if (std::none_of(text.lines.begin(), text.lines.end(),
                         [](const std::string& line) { return IsLegacyLayoutLine(line); }))
            text.kind = LayoutFileKind::NotALayout;
        return text;
    }
    if (text.kind == LayoutFileKind::LegacyScrambled) {
        // Older scrambled files always use rule A with our constants; no inference is tried for
        // them.
        DescrambleLayoutLines(text.lines, ScrambleRule::A, kLayoutScrambling);
        return text;
    }
    // Object format read as text: constants may be inferred first, and then every line after the
    // first is shifted back by rule B.
    ChooseScrambling(raw, text, log);
    DescrambleLayoutLines(text.lines, ScrambleRule::B, text.scrambling);
    return text;
}

void ReadLayoutBytes(std::string_view bytes, LayoutText& text, LayoutDocument& document,
                     const LayoutReadContext& context) {
    // Resetting text keeps the lines and inferred constants of an earlier read from leaking in.
    // Only the object-format path resets the records; the globals are never reset here.
    text = LayoutText{};
    bytes = SkipByteOrderMark(bytes);
    const std::vector<std::string_view> raw = LineViews(bytes);
    // Anything that is not object format, an empty file included, is handled as plain text, and
    // document is left untouched.
    if (raw.empty() || ClassifyLayoutFirstLine(raw[0]) != LayoutFileKind::ObjectFormat) {
        text = DescrambleLayoutText(bytes, context.log);
        return;
    }
    text.kind = LayoutFileKind::ObjectFormat;
    ChooseScrambling(raw, text, context.log);
    for (LayoutRecord& record : document.objects)
        ResetLayoutRecord(record);
    // One mutable copy of the bytes. Each raw view is mapped into it by its offset from
    // bytes.data(), so the lines are descrambled in place without one string per line.
    std::string buffer(bytes);
    uint32_t k = 1;
    for (size_t i = 0; i < raw.size(); ++i) {
        std::string_view line(buffer.data() + (raw[i].data() - bytes.data()), raw[i].size());
        if (i > 0) {
            const uint8_t amount = static_cast<uint8_t>(256 - LineShift(ScrambleRule::B, text.scrambling, k));
            char* data = buffer.data() + (raw[i].data() - bytes.data());
            for (size_t j = 0; j < line.size(); ++j)
                data[j] = static_cast<char>(static_cast<uint8_t>(data[j]) + amount);
        }
        // The comment test needs descrambled text, so it comes after the shift. A comment does not
        // advance k and so shares its shift with the next key line, exactly as in
        // DescrambleLayoutLines.
        if (IsCommentLine(line))
            continue;
        if (i > 0)
            ++k;
        ApplyLayoutLine(line, document, context);
    }
    // Built only after every line, because visible, layer and gradualmask may come in any order.
    document.drawList = BuildDrawList(document.objects);
}

bool SetLayoutProperty(LayoutRecord& record, int kindIndex, std::string_view property, std::string_view value,
                       const LayoutReadContext& context) {
    // Stored before the lookup, so even an unknown property marks the object as named and lets
    // BuildDrawList include it.
    record.kindIndex = kindIndex;
    const LayoutProperty* found = FindLayoutProperty(property);
    if (!found)
        return false;
    // Int and Flag both take the leading integer. A pixel property is clamped, so top=40000 is
    // stored as 32767.
    if (found->type != PropertyType::String) {
        const int32_t number = ParseLeadingInt(value);
        record.*found->intField = found->pixels ? BoundLayoutPixels(number) : number;
        // Setting the start index also moves the current trajectory point to it.
        if (found->intField == &LayoutRecord::trajectorystartindex)
            record.trajectoryIndex = record.trajectorystartindex;
        return true;
    }
    std::string& field = record.*found->stringField;
    field.assign(value);
    if (found->stringField == &LayoutRecord::trajectoryfile) {
        // The file loads only if usetrajectory is already non-zero, so usetrajectory must come
        // before trajectoryfile in the layout. With no FileSystem, or when the read fails, the
        // trajectory is emptied and usetrajectory is switched off.
        if (record.usetrajectory != 0) {
            std::optional<std::string> bytes;
            if (context.files)
                bytes = context.files->ReadFile(JoinPath(context.layoutFolder, value), ReadLimit::kLayout);
            if (bytes) {
                SetTrajectory(record, ParseTrajectory(*bytes));
            } else {
                SetTrajectory(record, {});
                record.usetrajectory = 0;
            }
        }
    } else if (found->stringField == &LayoutRecord::dynamicoffset) {
        // Each occurrence of a list-valued key reparses the whole new string, so a later line
        // replaces the parsed rows of an earlier one.
        record.rowOffsets = ParseDynamicOffset(field, context.log);
    } else if (found->stringField == &LayoutRecord::listitemspositions) {
        record.rowPositions = ParseListItemsPositions(field, context.log);
    } else if (found->stringField == &LayoutRecord::listfontdefinitions) {
        record.rowFonts = ParseListFontDefinitions(field, context.log);
    } else if (found->stringField == &LayoutRecord::listalphadefinitions) {
        record.rowAlphas = ParseListAlphaDefinitions(field, context.log);
    }
    return true;
}

void ApplyLayoutLine(std::string_view line, LayoutDocument& document, const LayoutReadContext& context) {
    const size_t equals = line.find('=');
    const std::string_view rawKey = line.substr(0, equals);
    // With no '=', the whole line serves as both the key and the value.
    const std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    // Keys are short: lower them on the stack, and only a long one on the heap.
    char buffer[64];
    std::string longKey;
    std::string_view key;
    // A key of up to 64 bytes is lowered into the stack buffer: A to Z are shifted down, other
    // ASCII is kept, and bytes from 0x80 up go through LowerChar1252.
    if (rawKey.size() <= sizeof(buffer)) {
        for (size_t i = 0; i < rawKey.size(); ++i) {
            const char c = rawKey[i];
            buffer[i] = c >= 'A' && c <= 'Z'                   ? static_cast<char>(c + ('a' - 'A'))
                        : static_cast<unsigned char>(c) < 0x80 ? c
                                                               : LowerChar1252(c);
        }
        key = std::string_view(buffer, rawKey.size());
    } else {
        longKey = LowerCase1252(rawKey);
        key = longKey;
    }
    // Split at the first underscore only: "list_font_sizex" gives object "list" and property
    // "font_sizex". A key with no underscore is both the name and the property.
    const size_t underscore = key.find('_');
    const std::string_view name = key.substr(0, underscore);
    const std::string_view property = underscore == std::string_view::npos ? key : key.substr(underscore + 1);
    const int kind = LayoutObjectIndex(name);
    // Unknown object names are ignored; the layout-wide checks below run either way.
    if (kind >= 0)
        SetLayoutProperty(document.objects[kind], kind, property, value, context);
    LayoutGlobals& globals = document.globals;
    // Layout-wide values match on the name part, so both "resolutionx" and a key such as
    // "resolutionx_a" set the width.
    if (name == "resolutionx") {
        globals.resolutionx = BoundLayoutPixels(ParseLeadingInt(value));
    } else if (name == "resolutiony") {
        globals.resolutiony = BoundLayoutPixels(ParseLeadingInt(value));
    } else if (name == "transparent") {
        globals.transparent = ParseLeadingInt(value);
        // The 5-6-5 key is recomputed at every transparent line, so the two values stay in step.
        globals.transparentKey = ColourKey565(globals.transparent);
    } else if (name == "control") {
        globals.control = ParseLeadingInt(value);
    }
}

void ReadObjectLayoutLines(const std::vector<std::string>& lines, LayoutDocument& document,
                           const LayoutReadContext& context) {
    for (LayoutRecord& record : document.objects)
        ResetLayoutRecord(record);
    for (const std::string& line : lines) {
        if (IsCommentLine(line))
            continue;
        ApplyLayoutLine(line, document, context);
    }
    document.drawList = BuildDrawList(document.objects);
}

// One bucket per layer, joined in ascending layer order; within a layer, records keep kind-index
// order.
std::vector<int> BuildDrawList(std::array<LayoutRecord, kLayoutObjectCount>& objects) {
    std::vector<int> byLayer[kLayoutLayerCount];
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        LayoutRecord& record = objects[i];
        // A negative visible means shown. A zero or positive value skips the record and leaves its
        // alpha untouched.
        if (record.visible >= 0)
            continue;
        // The alpha change is written into the record itself, not only into the list.
        if (record.gradualmask < 0)
            record.alpha = 254;
        // Objects the file never named (kindIndex -1), and layers outside 0 to 38, stay out of the
        // list.
        if (record.kindIndex >= 0 && record.layer >= 0 && record.layer < kLayoutLayerCount)
            byLayer[record.layer].push_back(i);
    }
    std::vector<int> list;
    for (const std::vector<int>& layer : byLayer)
        list.insert(list.end(), layer.begin(), layer.end());
    return list;
}

} // namespace quelix
