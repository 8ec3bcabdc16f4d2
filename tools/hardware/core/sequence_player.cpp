/*
 * Plays sequence lines on the boards through the driver: Play opens every board, runs each parsed
 * line in order and releases all boards when it ends, whatever the result. Before each line and
 * each fade round it checks the stop flag and whether a board seen at open has gone. SequenceState
 * carries the fade delay and the last levels from one play to the next, and fades start from those
 * levels.
 */
#include "tools/hardware/core/sequence_player.h"

#include "formats/lighting/sequence_file.h"

namespace quelix::hardware {

namespace {

// Boards are numbered from 1, so board 1 is device 240.
constexpr int DeviceId(int board) {
    return 239 + board;
}

bool Stopping(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load();
}

} // namespace

// Each level moves one step toward its target and never past it: 10 toward 13 becomes 11, 13 stays
// 13.
void FadeStep(ledwiz::Levels& levels, const ledwiz::Levels& targets) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] > targets[i])
            --levels[i];
        else if (levels[i] < targets[i])
            ++levels[i];
    }
}

void SequencePlayer::OpenAll() {
    for (int board = 1; board <= ledwiz::kBoardCount; ++board) {
        driver_.Init(DeviceId(board));
        // Only boards that answered here are watched; one absent at open never ends a play.
        present_[static_cast<size_t>(board - 1)] = driver_.GetDeviceStatus(DeviceId(board)) != 0;
    }
}

bool SequencePlayer::BoardGone() const {
    for (int board = 1; board <= ledwiz::kBoardCount; ++board)
        if (present_[static_cast<size_t>(board - 1)] && driver_.GetDeviceStatus(DeviceId(board)) == 0)
            return true;
    return false;
}

PlayResult SequencePlayer::Play(const std::vector<std::string>& lines, SequenceState& state,
                                const std::function<void(size_t)>& onLine, const std::atomic<bool>* stop) {
    OpenAll();
    PlayResult result = PlayResult::Done;
    for (size_t i = 0; i < lines.size() && result == PlayResult::Done; ++i) {
        if (Stopping(stop)) {
            result = PlayResult::Stopped;
            break;
        }
        if (BoardGone()) {
            result = PlayResult::BoardGone;
            break;
        }
        if (onLine)
            onLine(i);
        const SequenceStep step = ParseSequenceLine(lines[i]);
        switch (step.kind) {
        case SequenceStep::Kind::Wait:
            sleep_(step.milliseconds);
            break;
        case SequenceStep::Kind::FadeDelay:
            state.fadeDelay = step.milliseconds;
            break;
        case SequenceStep::Kind::Sba:
            driver_.Sba(DeviceId(step.board), step.banks, step.speed);
            break;
        case SequenceStep::Kind::Pba:
            driver_.Pba(DeviceId(step.board), step.levels);
            // Remembered so a later fade, in this play or the next, starts from these levels.
            state.levels = step.levels;
            break;
        case SequenceStep::Kind::Fade:
            for (int round = 0; round < kFadeRounds; ++round) {
                if (Stopping(stop)) {
                    result = PlayResult::Stopped;
                    break;
                }
                if (BoardGone()) {
                    result = PlayResult::BoardGone;
                    break;
                }
                FadeStep(state.levels, step.levels);
                driver_.Pba(DeviceId(step.board), state.levels);
                sleep_(state.fadeDelay);
            }
            // A level further than kFadeRounds steps from its target is set exactly here; a
            // stopped or broken fade leaves state.levels at the last round's values.
            if (result == PlayResult::Done) {
                driver_.Pba(DeviceId(step.board), step.levels);
                state.levels = step.levels;
            }
            break;
        case SequenceStep::Kind::Other:
            break;
        }
    }
    // Reached for every result, so boards are released after a stop too.
    driver_.FreeAll();
    return result;
}

PlayResult SequencePlayer::PlayOnce(int board, const ledwiz::Levels& levels, const ledwiz::Banks& banks, int speed) {
    OpenAll();
    // Leaves SequenceState untouched and always reports Done.
    driver_.Pba(DeviceId(board), levels);
    driver_.Sba(DeviceId(board), banks, speed);
    driver_.FreeAll();
    return PlayResult::Done;
}

} // namespace quelix::hardware
