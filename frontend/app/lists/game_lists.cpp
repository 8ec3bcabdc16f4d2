/*
 * Reads and edits the parallel game lists together, treating a list shorter than the game list as
 * empty at the missing positions. A side list that was never filled therefore breaks neither
 * reading an entry nor removing one.
 */
#include "frontend/app/lists/game_lists.h"

namespace quelix {

namespace {

const std::string& At(const StringList& list, size_t position) {
    // Positions past the end read as this one shared empty string.
    static const std::string empty;
    return position < list.size() ? list[position] : empty;
}

void EraseAt(StringList& list, size_t position) {
    if (position < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
}

} // namespace

bool IsPlaceholderEntry(std::string_view romName) {
    // An entry counts when it equals the no-roms text or starts with the extension prefix. substr
    // clamps its length, so a shorter name is compared whole.
    return romName == kNoRomsFoundEntry || romName.substr(0, kExtensionEntryPrefix.size()) == kExtensionEntryPrefix;
}

GameEntry GameLists::Entry(size_t position) const {
    return {At(gameList, position),  At(extensionList, position),     At(fileNameList, position),
            At(titleList, position), At(configurationList, position), At(reservedList, position)};
}

void GameLists::ClearGames() {
    // The placeholder flag is cleared along with the lists, since the placeholders it describes
    // are cleared too.
    gameListPlaceholders = false;
    for (StringList* list : {&gameList, &extensionList, &fileNameList, &titleList, &configurationList,
                             &reservedList, &displayTexts})
        list->clear();
}

void GameLists::RemoveGameAt(size_t position) {
    for (StringList* list : {&gameList, &extensionList, &fileNameList, &titleList, &configurationList,
                             &reservedList, &displayTexts})
        EraseAt(*list, position);
}

} // namespace quelix
