#pragma once
// The multi-emulator list without its widgets: lines title "[:]" configuration "[/]futureuse[;]" rom
// file, built from the rom folder of another configuration (the origin) and its title list.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quelix {

// text without any "[:]", "[/]" or "[;]": in a title they would move the fields of the line, and so
// change which configuration and which rom the front end launches.
std::string WithoutListSeparators(std::string_view text);

class MultiEmuEditor {
public:
    void SetLines(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }
    // The origin configuration: its path as chosen, its rom files and its title list's text.
    void SetOrigin(std::string path, std::vector<std::string> romFiles, std::string_view titleListText);
    const std::vector<std::string>& Available() const { return available_; }
    // The title of a rom name in the origin's title list (case-sensitive, the first line wins), or the
    // rom name itself.
    std::string TitleOf(std::string_view romName) const;
    // Appends the line of each available file (rows in list order), unless an equal line (ignoring
    // case) is there. With addText, "(" + text + ")" follows the title.
    void Add(const std::vector<size_t>& availableRows, bool addText, std::string_view text);
    void AddAll(bool addText, std::string_view text);
    void Remove(std::vector<size_t> rows);
    void Clear();
    // Case-insensitive and stable.
    void Sort();
    // The title shown for a line: the text before its first "[:]".
    static std::string ShownTitle(std::string_view line);
    // Replaces the title of a line (trimmed, without separators); the other fields stay.
    void SetTitle(size_t row, std::string_view title);

private:
    void Append(const std::string& file, bool addText, std::string_view text);
    std::vector<std::string> lines_;
    std::unordered_set<std::string> lowerLines_;
    std::string originPath_;
    std::vector<std::string> available_;
    // code -> title; the first line of a code wins, as a walk of the file in order finds it. A hash
    // map, so ">>" over a 45,000-game folder looks each title up at once.
    std::unordered_map<std::string, std::string> titles_;
};

} // namespace quelix
