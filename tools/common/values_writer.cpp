#include "tools/common/values_writer.h"

namespace quelix {

std::string StripLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

void ValuesWriter::Append(std::string_view part) {
    const std::string clean = StripLineBreaks(part);
    if (clean.size() != part.size())
        stripped_ = true;
    text_ += clean;
}

void ValuesWriter::Add(std::string_view key, std::string_view value) {
    Append(key);
    text_ += '=';
    Append(value);
    text_ += "\r\n";
}

void ValuesWriter::AddLine(std::string_view line) {
    Append(line);
    text_ += "\r\n";
}

} // namespace quelix
