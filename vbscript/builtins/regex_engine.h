#pragma once
// The regular expressions of the RegExp object: the JScript/VBScript 5.5 dialect (ECMAScript 3
// without Unicode): literals, ".", classes with ranges and \d \w \s, groups (capturing, (?:...),
// lookahead (?=...) (?!...)), alternation, greedy and lazy quantifiers * + ? {n} {n,} {n,m},
// anchors ^ $ \b \B, back references \1..\99.
//
// A backtracking matcher of our own rather than std::regex: its backtracking state lives on the heap
// and every search has a step budget, so a pathological pattern or a long text ends with a script
// error instead of overflowing the stack or freezing the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbs {

struct RegexOptions {
    bool ignoreCase = false;
    bool multiline = false; // ^ and $ also match at line ends
};

// Captures: for group g (0 = the whole match), begin at [2g] and end at [2g+1]; -1 when unset.
using RegexCaptures = std::vector<int64_t>;

class Regex {
public:
    enum class Outcome { Found, NotFound, TooComplex };

    // Nothing when the pattern is wrong; errorNumber is then the script error to raise (5017 syntax,
    // 5018 unexpected quantifier, 5019 missing "]", 5020 missing ")", 5021 bad range, 7 too large).
    static std::unique_ptr<Regex> Compile(std::string_view pattern, RegexOptions options, int& errorNumber);
    ~Regex();

    int GroupCount() const; // capturing groups, not counting the whole match
    // The leftmost match starting at or after `from`.
    Outcome Search(std::string_view text, size_t from, RegexCaptures& captures) const;

    struct Program;

private:
    explicit Regex(std::unique_ptr<Program> program);
    std::unique_ptr<Program> program_;
};

// The replacement text for one match: "$&" the match, "$`" the text before it, "$'" the text after
// it, "$1".."$99" a group (an unknown group number stays as written), "$$" a "$".
std::string ExpandReplacement(std::string_view replacement, std::string_view text,
                              const RegexCaptures& captures, int groupCount);

} // namespace vbs
