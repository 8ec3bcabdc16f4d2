#include "formats/layout/layout_reader.h"

#include "formats/layout/layout_sub_formats.h"
#include "formats/layout/trajectory_file.h"
#include "platform/text.h"

namespace quelix {

LayoutText DescrambleLayoutText(std::string_view bytes, DebugOutput* log) {
    LayoutText text;
    text.lines = SplitLines(bytes);
    if (text.lines.empty())
        return text;
    text.kind = ClassifyLayoutFirstLine(text.lines[0]);
    if (text.kind == LayoutFileKind::LegacyPlain)
        return text;
    if (text.kind == LayoutFileKind::LegacyScrambled) {
        DescrambleLayoutLines(text.lines, ScrambleRule::A, kLayoutScrambling);
        return text;
    }
    const ReadableCount ours = CountKnownLines(text.lines, kLayoutScrambling);
    if (ours.known < ours.informative) {
        if (auto other = InferLayoutScrambling(text.lines)) {
            if (CountKnownLines(text.lines, *other).known > ours.known) {
                text.scrambling = *other;
                text.inferredScrambling = true;
                if (log)
                    log->Write("Layout written with addend " + std::to_string(other->addend) +
                               " and modulus " + std::to_string(other->modulus) + "\r\n");
            }
        }
    }
    DescrambleLayoutLines(text.lines, ScrambleRule::B, text.scrambling);
    return text;
}

bool SetLayoutProperty(LayoutRecord& record, int kindIndex, std::string_view property, std::string_view value,
                       const LayoutReadContext& context) {
    record.kindIndex = kindIndex;
    const LayoutProperty* found = FindLayoutProperty(property);
    if (!found)
        return false;
    if (found->type != PropertyType::String) {
        record.*found->intField = ParseLeadingInt(value);
        if (found->intField == &LayoutRecord::trajectorystartindex)
            record.trajectoryIndex = record.trajectorystartindex;
        return true;
    }
    std::string& field = record.*found->stringField;
    field.assign(value);
    if (found->stringField == &LayoutRecord::trajectoryfile) {
        if (record.usetrajectory != 0) {
            std::optional<std::string> bytes;
            if (context.files)
                bytes = context.files->ReadFile(JoinPath(context.layoutFolder, value));
            if (bytes) {
                SetTrajectory(record, ParseTrajectory(*bytes));
            } else {
                SetTrajectory(record, {});
                record.usetrajectory = 0;
            }
        }
    } else if (found->stringField == &LayoutRecord::dynamicoffset) {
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
    const std::string key = LowerCase1252(line.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    const size_t underscore = key.find('_');
    const std::string_view name = std::string_view(key).substr(0, underscore);
    const std::string_view property = underscore == std::string::npos
                                          ? std::string_view(key)
                                          : std::string_view(key).substr(underscore + 1);
    const int kind = LayoutObjectIndex(name);
    if (kind >= 0)
        SetLayoutProperty(document.objects[kind], kind, property, value, context);
    LayoutGlobals& globals = document.globals;
    if (name == "resolutionx") {
        globals.resolutionx = ParseLeadingInt(value);
    } else if (name == "resolutiony") {
        globals.resolutiony = ParseLeadingInt(value);
    } else if (name == "transparent") {
        globals.transparent = ParseLeadingInt(value);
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
        if (line.size() >= 2 && line[0] == '/' && line[1] == '/')
            continue;
        ApplyLayoutLine(line, document, context);
    }
    document.drawList = BuildDrawList(document.objects);
}

std::vector<int> BuildDrawList(std::array<LayoutRecord, kLayoutObjectCount>& objects) {
    std::vector<int> byLayer[kLayoutLayerCount];
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        LayoutRecord& record = objects[i];
        if (record.visible >= 0)
            continue;
        if (record.gradualmask < 0)
            record.alpha = 254;
        if (record.kindIndex >= 0 && record.layer >= 0 && record.layer < kLayoutLayerCount)
            byLayer[record.layer].push_back(i);
    }
    std::vector<int> list;
    for (const std::vector<int>& layer : byLayer)
        list.insert(list.end(), layer.begin(), layer.end());
    return list;
}

} // namespace quelix
