#pragma once
// Key "=" value lines for the system's files, each ended by CR LF. A CR or LF inside a key or a value
// would end the line there and make the rest a line of its own, which a reader takes as another
// setting; so they are taken out, and the writer remembers that it had to.
#include <string>
#include <string_view>

namespace quelix {

// text without its CR and LF bytes.
std::string StripLineBreaks(std::string_view text);

class ValuesWriter {
public:
    void Add(std::string_view key, std::string_view value);
    // A line kept as it was read (a comment, a line the tool did not understand).
    void AddLine(std::string_view line);
    const std::string& Text() const { return text_; }
    // True when some key, value or line held a CR or LF that was taken out.
    bool StrippedLineBreaks() const { return stripped_; }

private:
    void Append(std::string_view part);
    std::string text_;
    bool stripped_ = false;
};

} // namespace quelix
