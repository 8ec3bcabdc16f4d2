#include "frontend/scripting/script_preparation.h"

#include "frontend/scripting/script_texts.h"
#include "platform/log.h"
#include "platform/message_box.h"

namespace quelix {

std::string ShowMessageStatement(std::string_view text) {
    std::string statement = "ShowMessage \"";
    for (char c : text) {
        statement += c;
        if (c == '"')
            statement += '"';
    }
    return statement + "\"\r\n";
}

ScriptPreparation::ScriptPreparation(MessageBoxes& messages, DebugOutput& log, std::string_view source)
    : messages_(messages), log_(log), source_(source) {}

bool ScriptPreparation::ReadVariables(Declarations& out) {
    const Section section = FindSection(source_, kGlobalVariablesHeader, kDefinitionEnd);
    if (section.state != Section::State::Found)
        return true;
    const std::optional<DeclarationError> error = ReadDeclarations(section.body, out);
    if (!error)
        return true;
    std::string text;
    switch (error->kind) {
    case DeclarationError::Kind::MissingSemicolon:
        text = texts::kMissingSemicolon;
        break;
    case DeclarationError::Kind::MissingPrefix:
        text = std::string(texts::kInvalidDeclarationPrefix) + error->text + std::string(texts::kInvalidDeclarationSuffix);
        break;
    case DeclarationError::Kind::TooManyIntegers:
        text = texts::kMostIntegers;
        break;
    case DeclarationError::Kind::TooManyStrings:
        text = texts::kMostStrings;
        break;
    case DeclarationError::Kind::TooManyFloats:
        text = texts::kMostFloats;
        break;
    }
    messages_.Show(text, texts::kMessageBoxCaption);
    out = Declarations{};
    return false;
}

std::string ScriptPreparation::Rewrite(std::string_view code, const Declarations& variables) {
    std::vector<SpacedAssignment> spaced;
    std::string rewritten = RewriteVariables(code, variables, &spaced);
    for (const SpacedAssignment& assignment : spaced)
        log_.Write(std::string(texts::kSpacedAssignment) + assignment.name + "\r\n");
    return rewritten;
}

void ScriptPreparation::ReadCommonFunctions(const Declarations& variables) {
    const Section section = FindSection(source_, kCommonFunctionsHeader, kDefinitionEnd);
    switch (section.state) {
    case Section::State::Missing:
        common_.clear();
        break;
    case Section::State::Unterminated:
        common_ = ShowMessageStatement(texts::kCommonFunctionsNoEnd);
        break;
    case Section::State::Found:
        // Rewritten once: every event's code starts with them.
        common_ = Rewrite(section.body, variables);
        break;
    }
}

std::string ScriptPreparation::EventCode(std::string_view eventName, const Declarations& variables, bool* present) {
    const std::string header = std::string(kEventHeaderPrefix) + std::string(eventName);
    const Section section = FindSection(source_, header, kEventEnd);
    if (present)
        *present = section.state != Section::State::Missing;
    switch (section.state) {
    case Section::State::Missing:
        return {};
    case Section::State::Unterminated:
        return ShowMessageStatement(std::string(texts::kEventNoEndPrefix) + std::string(eventName));
    case Section::State::Found:
        break;
    }
    return common_ + "\r\n" + Rewrite(section.body, variables);
}

} // namespace quelix
