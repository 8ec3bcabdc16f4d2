/*
 * Records script requests instead of carrying them out. The action, media, lighting and list
 * classes each append a text entry to their own journal, which tests query with Has. The list
 * class also keeps the game, custom and similar lists in memory and answers lookups from them, so
 * a script's reads see what it added before.
 */
#include "frontend/scripting/recording_script_services.h"

#include <algorithm>

namespace quelix {

namespace {

// Maps each action to its journal word; a value outside the enum's cases gives "?".
std::string ActionName(ScriptAction action) {
    switch (action) {
    case ScriptAction::Next:
        return "Next";
    case ScriptAction::Previous:
        return "Previous";
    case ScriptAction::PageDown:
        return "PageDown";
    case ScriptAction::PageUp:
        return "PageUp";
    case ScriptAction::Back:
        return "Back";
    case ScriptAction::Run:
        return "Run";
    case ScriptAction::UserListAdd:
        return "UserListAdd";
    case ScriptAction::UserListRemove:
        return "UserListRemove";
    case ScriptAction::Credit1:
        return "Credit1";
    case ScriptAction::Credit2:
        return "Credit2";
    }
    return "?";
}

std::string Number(long long value) {
    return std::to_string(value);
}

} // namespace

bool ScriptJournal::Has(std::string_view entry) const {
    // An entry must match exactly, including its arguments, e.g. "SetState 1 3 on".
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

void RecordingScriptActions::Perform(ScriptAction action) {
    journal.Note(ActionName(action));
}

void RecordingScriptActions::RunGame(std::string_view name) {
    journal.Note("RunGame " + std::string(name));
}

void RecordingScriptMedia::PlaySound(std::string_view name) {
    journal.Note("PlaySound " + std::string(name));
}

void RecordingScriptMedia::PlayMusic(std::string_view file) {
    // The flag is the only state MusicPlaying reports, so it follows the last PlayMusic or
    // StopMusic call.
    playing_ = true;
    journal.Note("PlayMusic " + std::string(file));
}

void RecordingScriptMedia::StopMusic() {
    playing_ = false;
    journal.Note("StopMusic");
}

void RecordingScriptLighting::Init(int unit) {
    journal.Note("Init " + Number(unit));
}

void RecordingScriptLighting::SetState(int unit, int output, bool on) {
    // Entries read as the word, the unit, the output and "on" or "off", e.g. "SetState 0 5 off".
    journal.Note("SetState " + Number(unit) + " " + Number(output) + (on ? " on" : " off"));
}

void RecordingScriptLighting::SetIntensity(int unit, int output, int level) {
    journal.Note("SetIntensity " + Number(unit) + " " + Number(output) + " " + Number(level));
}

void RecordingScriptLighting::ClearStates() {
    journal.Note("ClearStates");
}

void RecordingScriptLighting::ClearProfiles() {
    journal.Note("ClearProfiles");
}

void RecordingScriptLighting::Send() {
    journal.Note("Send");
}

std::string RecordingScriptLists::GameName(size_t index) const {
    // An index past the end answers an empty name rather than failing; the other index lookups
    // below do the same.
    return index < games.size() ? games[index].name : std::string();
}

std::string RecordingScriptLists::TitleOf(std::string_view name) const {
    for (const Game& game : games) {
        if (game.name == name)
            return game.title;
    }
    // An unknown name answers "NOT_FOUND" rather than an empty title.
    return "NOT_FOUND";
}

std::string RecordingScriptLists::ParentOf(std::string_view name) const {
    for (const Game& game : games) {
        // A game with no parent is its own parent, and so is a name not in the list at all.
        if (game.name == name)
            return game.parent.empty() ? game.name : game.parent;
    }
    return std::string(name);
}

size_t RecordingScriptLists::CurrentCount() const {
    // The current kind chooses the list: Custom reads the custom list and every other kind reads
    // the game list.
    return current == Kind::Custom ? custom.size() : games.size();
}

std::string RecordingScriptLists::CurrentName(size_t index) const {
    const auto& list = current == Kind::Custom ? custom : games;
    return index < list.size() ? list[index].name : std::string();
}

std::string RecordingScriptLists::CurrentExtension(size_t index) const {
    const auto& list = current == Kind::Custom ? custom : games;
    return index < list.size() ? list[index].extension : std::string();
}

std::string RecordingScriptLists::SimilarName(size_t index) const {
    return index < similar.size() ? similar[index] : std::string();
}

void RecordingScriptLists::ClearCustomList() {
    custom.clear();
}

void RecordingScriptLists::AddToCustomList(std::string_view name, std::string_view extension) {
    // Custom entries carry only a name and an extension, so their title and parent are empty.
    custom.push_back({std::string(name), std::string(extension), {}, {}});
}

void RecordingScriptLists::InsertCustomListAt(size_t index, std::string_view name, std::string_view extension) {
    // An index equal to the size appends; a larger index is ignored without a journal entry.
    if (index <= custom.size())
        custom.insert(custom.begin() + static_cast<ptrdiff_t>(index),
                      Game{std::string(name), std::string(extension), {}, {}});
}

void RecordingScriptLists::SwitchTo(Kind kind) {
    current = kind;
    // The kind is journalled as its enum number, so entries depend on the order of Kind's values.
    journal.Note("SwitchTo " + Number(static_cast<int>(kind)));
}

void RecordingScriptLists::Filter(std::string_view text, bool startsWith) {
    journal.Note("Filter " + std::string(text) + (startsWith ? " starts" : " contains"));
}

// Every name answers "NOT_FOUND".
std::string RecordingScriptLists::Translate(std::string_view) const {
    return "NOT_FOUND";
}

} // namespace quelix
