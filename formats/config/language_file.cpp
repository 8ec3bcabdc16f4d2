#include "formats/config/language_file.h"

#include "platform/text.h"

namespace quelix {

LanguageTexts ParseLanguageFile(std::string_view text) {
    LanguageTexts texts;
    ForEachLine(text, [&](std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        texts.insert_or_assign(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    });
    return texts;
}

std::string FirstLineOf(std::string_view text) {
    std::string line;
    ForEachLine(text, [&](std::string_view each) {
        if (line.empty())
            line.assign(each);
    });
    return line;
}

} // namespace quelix
