#pragma once
// The "Game List" page without its widgets: the predefined game list (rom file names in the file's
// order), the roms of the rom folder that are not in it (always sorted), and moves between the two,
// by hand or by category. Names are compared without regard to case through hash sets, so lists of
// tens of thousands of games move at once.
#include "tools/manager/progress.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quelix {

struct CategoryCount {
    int total = 0; // lines inside the category's section
    int found = 0; // entries moved
};

class GameListEditor {
public:
    // Follows the long walks: the rom folder's files while the non-selected roms are refreshed, the
    // category lines while a category moves.
    ProgressFunction progress;

    void SetGameList(std::vector<std::string> names);
    // The rom folder's files that match the rom extension.
    void SetFolderListing(std::vector<std::string> files);
    const std::vector<std::string>& GameList() const { return gameList_; }
    const std::vector<std::string>& NotSelected() const { return notSelected_; }
    const std::vector<std::string>& FolderListing() const { return folder_; }
    bool InGameList(std::string_view name) const;

    // Every rom of the folder that is not in the game list is in the non-selected list, and none that is.
    void RefreshNotSelected();
    // Moves rows of the non-selected list to the end of the game list, in their order.
    void Add(std::vector<size_t> rows);
    // Moves rows of the game list to the non-selected list.
    void Remove(std::vector<size_t> rows);
    void AddAll();
    void RemoveAll();
    // Case-insensitive and stable (the first of equal names stays first, as the front end reads the
    // list); comment lines ("//") keep their places.
    void SortGameList();

    // The category lines of a category file: trimmed, without empty lines and the two folder lines.
    static std::vector<std::string> CategoryLines(std::string_view text);
    // The section names of the category lines.
    static std::vector<std::string> Categories(const std::vector<std::string>& lines);
    // "Transfert categorie >>": the category's roms + "." + extension (lower case) appended to the
    // game list; with onlyPresent, only those in the rom folder and not yet in the list.
    CategoryCount TransferCategory(const std::vector<std::string>& lines, std::string_view category,
                                   std::string_view romExtension, bool onlyPresent);
    // "<< Enlever categorie": the category's roms leave the game list for the non-selected list.
    CategoryCount RemoveCategory(const std::vector<std::string>& lines, std::string_view category,
                                 std::string_view romExtension);

private:
    void RebuildGameListSet();
    void InsertNotSelected(const std::string& name);
    std::vector<std::string> gameList_;
    std::vector<std::string> notSelected_;
    std::vector<std::string> folder_;
    std::unordered_multiset<std::string> gameListSet_; // lower-cased
};

// Case-insensitive order of rom file names (Windows-1252).
bool NameLess(const std::string& a, const std::string& b);

} // namespace quelix
