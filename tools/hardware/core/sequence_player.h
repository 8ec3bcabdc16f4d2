#pragma once
// Plays the sequence editor's lines on the boards: every board opened first, each line in order, the
// fades stepped from the levels the last play left, every board released at the end. A board that
// was there when the play began and is gone now stops the play with word of it.
#include "platform/ledwiz/driver.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quelix::hardware {

// What persists from one play to the next for the life of the window.
struct SequenceState {
    uint32_t fadeDelay = 0;
    ledwiz::Levels levels{};
};

enum class PlayResult { Done, Stopped, BoardGone };

class SequencePlayer {
public:
    // Pauses for that many milliseconds; may return early once the play is asked to stop.
    using Sleep = std::function<void(uint32_t milliseconds)>;
    SequencePlayer(ledwiz::Driver& driver, Sleep sleep) : driver_(driver), sleep_(std::move(sleep)) {}

    // onLine(i) is called as line i starts (the window selects it). stop, when given, ends the play
    // between steps.
    PlayResult Play(const std::vector<std::string>& lines, SequenceState& state,
                    const std::function<void(size_t)>& onLine = {}, const std::atomic<bool>* stop = nullptr);
    // "Simple Test": a PBA then an SBA from the page's fields; the remembered levels do not change.
    PlayResult PlayOnce(int board, const ledwiz::Levels& levels, const ledwiz::Banks& banks, int speed);

private:
    bool BoardGone() const;
    void OpenAll();

    ledwiz::Driver& driver_;
    Sleep sleep_;
    std::array<bool, ledwiz::kBoardCount> present_{};
};

// The fade's rounds: each level one step toward its target (never past it), 53 of them.
inline constexpr int kFadeRounds = 53;
void FadeStep(ledwiz::Levels& levels, const ledwiz::Levels& targets);

} // namespace quelix::hardware
