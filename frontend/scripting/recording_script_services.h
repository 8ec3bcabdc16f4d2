#pragma once
// Stand-ins for the subsystems scripts act on that are not wired yet: each call is written to a
// journal (and the lists keep what they are given), so the front end runs and tests can read what a
// script asked for.
#include "frontend/scripting/script_front_end.h"

#include <string>
#include <vector>

namespace quelix {

class ScriptJournal {
public:
    void Note(std::string entry) { entries.push_back(std::move(entry)); }
    bool Has(std::string_view entry) const;
    std::vector<std::string> entries;
};

class RecordingScriptActions final : public ScriptActions {
public:
    void Perform(ScriptAction action) override;
    void RunGame(std::string_view name) override;
    ScriptJournal journal;
};

class RecordingScriptMedia final : public ScriptMedia {
public:
    void PlaySound(std::string_view name) override;
    void PlayMusic(std::string_view file) override;
    void StopMusic() override;
    bool MusicPlaying() const override { return playing_; }
    ScriptJournal journal;

private:
    bool playing_ = false;
};

class RecordingScriptLighting final : public ScriptLighting {
public:
    void Init(int unit) override;
    void SetState(int unit, int output, bool on) override;
    void SetIntensity(int unit, int output, int level) override;
    void ClearStates() override;
    void ClearProfiles() override;
    void Send() override;
    ScriptJournal journal;
};

// Lists held in memory: the game list with titles, parents and extensions, and the custom list.
class RecordingScriptLists final : public ScriptLists {
public:
    struct Game {
        std::string name;
        std::string extension;
        std::string title;
        std::string parent;
    };
    size_t GameCount() const override { return games.size(); }
    std::string GameName(size_t index) const override;
    size_t SelectedIndex() const override { return selected; }
    std::string TitleOf(std::string_view name) const override;
    std::string ParentOf(std::string_view name) const override;
    size_t CurrentCount() const override;
    std::string CurrentName(size_t index) const override;
    std::string CurrentExtension(size_t index) const override;
    size_t SimilarCount() const override { return similar.size(); }
    std::string SimilarName(size_t index) const override;
    void ClearCustomList() override;
    void AddToCustomList(std::string_view name, std::string_view extension) override;
    void InsertCustomListAt(size_t index, std::string_view name, std::string_view extension) override;
    size_t CustomCount() const override { return custom.size(); }
    void SwitchTo(Kind kind) override;
    void Filter(std::string_view text, bool startsWith) override;
    std::string Translate(std::string_view rom) const override;

    std::vector<Game> games;
    std::vector<Game> custom;
    std::vector<std::string> similar;
    size_t selected = 0;
    Kind current = Kind::Game;
    ScriptJournal journal;
};

} // namespace quelix
