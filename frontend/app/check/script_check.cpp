#include "frontend/app/check/script_check.h"

#include "formats/plugins/sectioned_script.h"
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

// Where a section's body starts in the file (the body is a view into it).
size_t OffsetOf(std::string_view text, std::string_view body) {
    return static_cast<size_t>(body.data() - text.data());
}

// The global variables' declarations, read as the script host reads them: the first fault stops the
// host's preparation, so the script's events never run. A section without its end marker declares
// nothing.
template <typename Add> void CheckDeclarations(std::string_view text, Add&& add) {
    const Section section = FindSection(text, kGlobalVariablesHeader, kDefinitionEnd);
    if (section.state != Section::State::Found)
        return;
    Declarations declared;
    const std::optional<DeclarationError> error = ReadDeclarations(section.body, declared);
    if (!error)
        return;
    std::string message;
    switch (error->kind) {
    case DeclarationError::Kind::MissingSemicolon:
        message = check_texts::kMissingSemicolon;
        break;
    case DeclarationError::Kind::MissingPrefix:
        message = std::string(check_texts::kInvalidDeclarationPrefix) + error->text +
                  std::string(check_texts::kInvalidDeclarationSuffix);
        break;
    case DeclarationError::Kind::TooManyIntegers:
        message = check_texts::kMaxIntegers;
        break;
    case DeclarationError::Kind::TooManyStrings:
        message = check_texts::kMaxStrings;
        break;
    case DeclarationError::Kind::TooManyFloats:
        message = check_texts::kMaxFloats;
        break;
    }
    add(LineAt(text, OffsetOf(text, section.body) + error->at), std::move(message));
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
    const Section commonSection = FindSection(text, kCommonFunctionsHeader, kDefinitionEnd);
    if (commonSection.state == Section::State::Found) {
        common = commonSection.body;
        commonStart = OffsetOf(text, common);
    } else if (commonSection.state == Section::State::Unterminated) {
        add(LineAt(text, text.find(kCommonFunctionsHeader)), std::string(check_texts::kCommonEndNotFound));
    }
    const int commonLines = LineBreaks(common) + 1; // the common text, then the line break before the body

    for (std::string_view event : events) {
        const std::string header = std::string(kEventHeaderPrefix) + std::string(event);
        const Section section = FindSection(text, header, kEventEnd);
        if (section.state == Section::State::Missing)
            continue;
        if (section.state == Section::State::Unterminated) {
            add(LineAt(text, text.find(header)), std::string(check_texts::kEndNotFoundPrefix) + std::string(event));
            continue;
        }
        const std::string code = std::string(common) + "\r\n" + std::string(section.body);
        std::optional<vbs::ScriptError> error = vbs::CheckSyntax(code);
        if (!error)
            continue;
        const int errorLine = std::max(error->line, 0);
        // An error of the common functions shows in every event: it is theirs, told once.
        const bool inCommon = errorLine < commonLines;
        const int line = inCommon ? LineAt(text, commonStart) + errorLine
                                  : LineAt(text, OffsetOf(text, section.body)) + (errorLine - commonLines);
        add(line, std::string(inCommon ? kCommonName : event) + std::string(check_texts::kDoesNotCompile) +
                      error->description);
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    return problems;
}

} // namespace quelix
