#include "frontend/app/check/script_check.h"

#include "frontend/app/check/check_texts.h"
#include "vbscript/syntax_check.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quelix {

namespace {

constexpr std::array<std::string_view, 5> kLayoutEvents = {"OnInitConfig", "OnInputTest", "OnControlAction",
                                                           "OnFrameDisplay", "OnLayerDisplay"};
constexpr std::array<std::string_view, 9> kPluginEvents = {
    "PluginInit",    "PluginLoadConfig", "PluginChangeListItem", "PluginRunGame", "PluginBackToQuelix",
    "PluginExit",    "PluginKeyPressed", "PluginRender",         "PluginThread"};

constexpr std::string_view kCommonName = "CommonFunctions";
constexpr std::string_view kCommonHeader = "QuelixDef CommonFunctions";
constexpr std::string_view kDefEnd = "end QuelixDef";
constexpr std::string_view kGlobalsHeader = "QuelixDef GlobalVariables";
constexpr int kMaxVariablesOfAKind = 255;
constexpr std::string_view kEventHeader = "QuelixEvent ";
constexpr std::string_view kEventEnd = "end QuelixEvent";

// Line breaks as the script engine counts them: CR LF, a lone CR and a lone LF are one each.
int LineBreaks(std::string_view text) {
    int breaks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++breaks;
    }
    return breaks;
}

// 1-based line of a byte offset.
int LineAt(std::string_view text, size_t offset) {
    return 1 + LineBreaks(text.substr(0, std::min(offset, text.size())));
}

struct Section {
    size_t start = 0; // offset of the body
    std::string_view body;
};

// The body after the header's first occurrence up to the first end marker after it; nothing when
// the header is missing; an empty optional body (found == false) when the end is missing.
std::optional<std::optional<Section>> FindSection(std::string_view text, std::string_view header,
                                                  std::string_view end) {
    const size_t at = text.find(header);
    if (at == std::string_view::npos)
        return std::nullopt;
    const size_t start = at + header.size();
    const size_t stop = text.find(end, at);
    if (stop == std::string_view::npos || stop < start)
        return std::optional<Section>();
    return std::optional<Section>(Section{start, text.substr(start, stop - start)});
}

// The global variables' declarations ("integer G_name;", "string ...", "float ..."): the first fault
// stops the host's preparation, so the script's events never run. A section without its end marker
// declares nothing.
template <typename Add> void CheckDeclarations(std::string_view text, Add&& add) {
    auto section = FindSection(text, kGlobalsHeader, kDefEnd);
    if (!section || !*section)
        return;
    const std::string_view body = (*section)->body;
    const size_t bodyStart = (*section)->start;
    const struct {
        std::string_view keyword;
        std::string_view maxReached;
    } kinds[] = {{"integer", check_texts::kMaxIntegers}, {"string", check_texts::kMaxStrings},
                 {"float", check_texts::kMaxFloats}};
    for (const auto& kind : kinds) {
        int count = 0;
        for (size_t at = body.find(kind.keyword); at != std::string_view::npos; at = body.find(kind.keyword, at + 1)) {
            const int line = LineAt(text, bodyStart + at);
            const size_t start = std::min(at + kind.keyword.size() + 1, body.size());
            const size_t semicolon = body.find(';', start);
            if (semicolon == std::string_view::npos) {
                add(line, std::string(check_texts::kMissingSemicolon));
                return;
            }
            const std::string_view name = body.substr(start, semicolon - start);
            if (name.find("G_") == std::string_view::npos) {
                add(line, std::string(check_texts::kInvalidDeclarationPrefix) + std::string(name) +
                              std::string(check_texts::kInvalidDeclarationSuffix));
                return;
            }
            if (++count > kMaxVariablesOfAKind) {
                add(line, std::string(kind.maxReached));
                return;
            }
            at = semicolon;
        }
    }
}

} // namespace

std::span<const std::string_view> LayoutScriptEvents() {
    return kLayoutEvents;
}

std::span<const std::string_view> PluginEvents() {
    return kPluginEvents;
}

std::vector<ScriptProblem> CheckScriptText(std::string_view text, std::span<const std::string_view> events) {
    std::vector<ScriptProblem> problems;
    auto add = [&problems](int line, std::string message) {
        for (const ScriptProblem& problem : problems) {
            if (problem.line == line && problem.text == message)
                return;
        }
        problems.push_back({line, std::move(message)});
    };

    CheckDeclarations(text, add);

    std::string_view common;
    size_t commonStart = 0;
    if (auto section = FindSection(text, kCommonHeader, kDefEnd)) {
        if (*section) {
            common = (*section)->body;
            commonStart = (*section)->start;
        } else {
            add(LineAt(text, text.find(kCommonHeader)), std::string(check_texts::kCommonEndNotFound));
        }
    }
    const int commonLines = LineBreaks(common) + 1; // the common text, then the line break before the body

    for (std::string_view event : events) {
        const std::string header = std::string(kEventHeader) + std::string(event);
        auto section = FindSection(text, header, kEventEnd);
        if (!section)
            continue;
        if (!*section) {
            add(LineAt(text, text.find(header)), std::string(check_texts::kEndNotFoundPrefix) + std::string(event));
            continue;
        }
        const std::string code = std::string(common) + "\r\n" + std::string((*section)->body);
        std::optional<vbs::ScriptError> error = vbs::CheckSyntax(code);
        if (!error)
            continue;
        const int errorLine = std::max(error->line, 0);
        // An error of the common functions shows in every event: it is theirs, told once.
        const bool inCommon = errorLine < commonLines;
        const int line = inCommon ? LineAt(text, commonStart) + errorLine
                                  : LineAt(text, (*section)->start) + (errorLine - commonLines);
        add(line, std::string(inCommon ? kCommonName : event) + std::string(check_texts::kDoesNotCompile) +
                      error->description);
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    return problems;
}

} // namespace quelix
