#pragma once
// A flag of the key "=" value files: the text exactly as the file wrote it, asked whether it is the
// word "YES" or the word "NO". A plain bool would lose the third case: "yes", "" or any other text
// is neither, and each setting decides which way such a value falls (`!flag.No()` counts it as on,
// `flag.Yes()` as off). Reading and writing a file keep the text as it was.
#include <iosfwd>
#include <string>
#include <string_view>

namespace quelix {

class YesNoFlag {
public:
    static constexpr std::string_view kYesText = "YES";
    static constexpr std::string_view kNoText = "NO";

    // The empty text: neither "YES" nor "NO" (a setting that no file and no reset has given a value).
    YesNoFlag() = default;
    explicit YesNoFlag(std::string_view text) : text_(text) {}
    static YesNoFlag FromBool(bool yes) { return YesNoFlag(yes ? kYesText : kNoText); }

    // Exactly "YES" / exactly "NO", case and blanks included.
    bool Yes() const { return text_ == kYesText; }
    bool No() const { return text_ == kNoText; }
    const std::string& Text() const { return text_; }

    bool operator==(const YesNoFlag&) const = default;

private:
    std::string text_;
};

// For test failure messages: the stored text in quotes.
std::ostream& operator<<(std::ostream& out, const YesNoFlag& flag);

} // namespace quelix
