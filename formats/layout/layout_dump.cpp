#include "formats/layout/layout_dump.h"

#include "formats/layout/legacy_layout.h"
#include "platform/text.h"

namespace quelix {

namespace {

const char* KindName(LayoutFileKind kind) {
    switch (kind) {
    case LayoutFileKind::ObjectFormat:
        return "object";
    case LayoutFileKind::LegacyScrambled:
        return "legacy scrambled";
    case LayoutFileKind::LegacyPlain:
        return "legacy plain";
    case LayoutFileKind::NotALayout:
        return "not a layout";
    }
    return "?";
}

template <typename T, typename Format>
std::string JoinEntries(const std::vector<T>& entries, Format&& format) {
    std::string out;
    for (const T& entry : entries) {
        if (!out.empty())
            out += ' ';
        out += format(entry);
    }
    return out;
}

} // namespace

std::string DumpLayout(const LayoutText& text, const LayoutDocument& document) {
    std::string out;
    out += "kind=" + std::string(KindName(text.kind)) + "\n";
    if (text.kind == LayoutFileKind::ObjectFormat) {
        out += "scrambling=addend " + std::to_string(text.scrambling.addend) + " modulus " +
               std::to_string(text.scrambling.modulus) + (text.inferredScrambling ? " (inferred)" : "") +
               "\n";
    }
    if (text.kind != LayoutFileKind::ObjectFormat) {
        out += "lines=" + std::to_string(text.lines.size()) + "\n";
        for (const std::string& line : text.lines)
            out += Cp1252ToUtf8(line) + "\n";
        // The values the front end takes from those lines, every key with its default where the file
        // sets none.
        if (text.kind == LayoutFileKind::LegacyPlain || text.kind == LayoutFileKind::LegacyScrambled)
            out += "[legacy values]\n" + DumpLegacyLayout(ReadLegacyLayoutLines(text.lines));
        return out;
    }
    const LayoutGlobals& g = document.globals;
    out += "resolutionx=" + std::to_string(g.resolutionx) + "\n";
    out += "resolutiony=" + std::to_string(g.resolutiony) + "\n";
    out +=
        "transparent=" + std::to_string(g.transparent) + " key565=" + std::to_string(g.transparentKey) + "\n";
    out += "control=" + std::to_string(g.control) + "\n";
    for (int i = 0; i < kLayoutObjectCount; ++i) {
        const LayoutRecord& record = document.objects[i];
        const std::string name(kLayoutObjectNames[i]);
        out += "[" + name + "] kindindex=" + std::to_string(record.kindIndex) + "\n";
        for (const LayoutProperty& property : LayoutProperties())
            out += name + "_" + std::string(property.key) + "=" +
                   Cp1252ToUtf8(LayoutPropertyText(record, property)) + "\n";
        out += name + "_trajectoryindex=" + std::to_string(record.trajectoryIndex) + "\n";
        out += name + "_trajectorypoints=" + std::to_string(record.trajectoryPoints.size());
        for (size_t p = 0; p < record.trajectoryPoints.size(); ++p) {
            out += " " + std::to_string(record.trajectoryPoints[p].x) + "," +
                   std::to_string(record.trajectoryPoints[p].y) + "," +
                   std::to_string(record.trajectorySizes[p].width) + "," +
                   std::to_string(record.trajectorySizes[p].height) + "," +
                   std::to_string(record.trajectoryValues[p]);
        }
        out += "\n";
        out += name +
               "_rowoffsets=" + JoinEntries(record.rowOffsets, [](int v) { return std::to_string(v); }) +
               "\n";
        out += name + "_rowpositions=" +
               JoinEntries(record.rowPositions,
                           [](const ListRowPosition& r) {
                               return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                      std::to_string(r.third) + "," + std::to_string(r.fourth);
                           }) +
               "\n";
        out += name + "_rowfonts=" +
               JoinEntries(record.rowFonts,
                           [](const ListRowFont& f) {
                               return std::to_string(f.sizeX) + "," + std::to_string(f.sizeY) + "," +
                                      std::to_string(f.colour) + "," + Cp1252ToUtf8(f.face);
                           }) +
               "\n";
        out += name + "_rowalphas=" + JoinEntries(record.rowAlphas, [](int v) { return std::to_string(v); }) +
               "\n";
    }
    out += "drawlist=" + std::to_string(document.drawList.size()) + "\n";
    for (size_t i = 0; i < document.drawList.size(); ++i) {
        const int kind = document.drawList[i];
        out += std::to_string(i) + " " + std::string(kLayoutObjectNames[kind]) +
               " layer=" + std::to_string(document.objects[kind].layer) +
               " alpha=" + std::to_string(document.objects[kind].alpha) + "\n";
    }
    return out;
}

} // namespace quelix
