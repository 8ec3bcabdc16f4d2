/*
 * Reads a timed script into steps sorted by time, then runs the front end's loop pass by pass on a
 * virtual clock, applying each step once its time has come. A step becomes queued window events or
 * a direct change to the memory keyboard, relative mouse, joystick, keyboard hook, fake processes
 * or stop flag. The clock moves when the presenter shows a frame, when the event source waits, or
 * by one tick after a pass that did neither. Before each pass the event source is told the tick of
 * the next step or of the end, so a wait stops there. DriverSession owns all of these, builds them
 * so that each exists before what refers to it, and resets the front end before the subsystems and
 * game session it uses.
 */
#include "frontend/app/test_driver.h"

#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/text.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cctype>
#include <climits>
#include <sstream>

namespace quelix {

// Window events from the script. Waiting moves the virtual clock on to the next thing that can
// happen (a scripted step, or the end of the wait), as a blocked thread would see time pass.
class DriverSession::Events final : public EventSource {
public:
    // With realTime a wait also passes in real time (real processes run beside the front end), and a
    // wake from another thread (the process watcher) ends it early.
    Events(VirtualClock& clock, bool realTime) : clock_(clock), realTime_(realTime) {}
    // Events come out in the order Push queued them, one per call.
    std::optional<WindowEvent> Poll() override {
        if (queue_.empty())
            return std::nullopt;
        WindowEvent event = queue_.front();
        queue_.pop_front();
        return event;
    }
    // A wait with events queued, or with a zero timeout, returns at once and leaves the clock
    // where it is.
    void Wait(uint32_t timeoutMs) override {
        if (!queue_.empty() || timeoutMs == 0)
            return;
        uint32_t step = timeoutMs;
        if (nextDue_) {
            // For example, with the next step due at tick 1500, the clock at 1480 and a 100 ms
            // timeout, the wait covers 20 ms; at the due tick itself it still covers 1 ms, so the
            // clock always moves.
            const uint32_t untilDue = *nextDue_ - clock_.Ticks();
            step = std::min(step, std::max(1u, untilDue));
        }
        if (realTime_) {
            const auto start = std::chrono::steady_clock::now();
            std::unique_lock lock(mutex_);
            // The predicate ends the wait when Wake has set the flag, also if Wake came before the
            // wait began.
            woken_.wait_for(lock, std::chrono::milliseconds(step), [this] { return wake_; });
            // Cleared so that one wake cuts short only one wait.
            wake_ = false;
            const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            // The clock moves by the real time that passed, from 1 ms up to the planned step; a
            // wake after 3 ms of a planned 20 ms advances it by 3.
            step = std::clamp<uint32_t>(static_cast<uint32_t>(passed.count()), 1u, step);
        }
        clock_.Advance(step);
    }
    // Without real time a wait never blocks, so there is nothing to wake.
    void Wake() override {
        if (!realTime_)
            return;
        {
            std::lock_guard lock(mutex_);
            wake_ = true;
        }
        woken_.notify_one();
    }
    void ShowCursor(bool visible) override { cursorVisible = visible; }
    void Push(const WindowEvent& event) { queue_.push_back(event); }
    bool Pending() const { return !queue_.empty(); }

    // Set by RunUntil before each loop pass; Wait never waits past it.
    std::optional<uint32_t> nextDue_; // absolute tick of the next step or of the end
    bool cursorVisible = false;

private:
    VirtualClock& clock_;
    bool realTime_;
    std::deque<WindowEvent> queue_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_ = false;
};

// The memory presenter, with the time a presented frame takes on a display that waits for the
// vertical blank.
class DriverSession::ClockedPresenter final : public Presenter {
public:
    ClockedPresenter(VirtualClock& clock, uint32_t frameMs) : clock_(clock), frameMs_(frameMs) {
        // Asks the memory presenter to keep one frame, the one LastFrame and the shots read.
        inner.KeepLast(1);
    }
    bool Open(const DisplayMode& mode) override { return inner.Open(mode); }
    void Close() override { inner.Close(); }
    bool IsOpen() const override { return inner.IsOpen(); }
    bool Damaged() const override { return inner.Damaged(); }
    // Raising the window is only counted, for Raises.
    void Raise() override { ++raises; }
    int raises = 0;
    void Present(const FrameView& frame, PresentTransform transform) override {
        inner.Present(frame, transform);
        // Each presented frame moves the clock by frameMs, so a loop that presents every pass
        // gains 16 ms per pass with the default options.
        clock_.Advance(frameMs_);
    }
    MemoryPresenter inner;

private:
    VirtualClock& clock_;
    uint32_t frameMs_;
};

// Notes each action the controls hand on, then passes it on.
class DriverSession::ActionTee final : public ActionSink {
public:
    ActionTee(DriverSession& session, ActionSink* next) : session_(session), next_(next) {}
    void DoAction(Action action) override {
        // The time is taken before the action is passed on, so it is the moment the controls
        // handed it over.
        session_.handedActions.push_back({session_.Elapsed(), action});
        if (next_)
            next_->DoAction(action);
    }
    // Lets the constructor point the tee at the front end's own sink, which exists only after the
    // front end is built.
    void SetNext(ActionSink* next) { next_ = next; }

private:
    DriverSession& session_;
    ActionSink* next_;
};

namespace {

// Accepts an optional leading minus followed by at least one digit, and nothing else: "-5" passes,
// while "-", "+5" and "1e3" fail. The 12-character limit keeps the value well inside long long, so
// stoll cannot throw.
bool ParseNumber(const std::string& word, long long& out) {
    if (word.empty())
        return false;
    size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size())
        return false;
    for (size_t k = i; k < word.size(); ++k) {
        if (word[k] < '0' || word[k] > '9')
            return false;
    }
    if (word.size() > 12)
        return false;
    out = std::stoll(word);
    return true;
}

} // namespace

// Parses line by line and stops at the first bad line, naming it with its 1-based number; lines
// that are blank or only a comment are skipped but still counted. Text from "#" to the end of a
// line is dropped.
std::optional<DriverScript> ParseDriverScript(std::string_view text, std::string& error) {
    DriverScript script;
    int lineNumber = 0;
    bool failed = false;
    ForEachLine(text, [&](std::string_view rawLine) {
        ++lineNumber;
        // After a failure the remaining lines are read but ignored, so the error names the first
        // bad line.
        if (failed)
            return;
        std::string line(rawLine.substr(0, rawLine.find('#')));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.empty())
            return;
        // fail returns nothing, so "return fail(...)" both records the error and leaves this
        // line's handler.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            failed = true;
        };
        long long number = 0;
        // A second "end" line replaces the first.
        if (words[0] == "end") {
            if (words.size() != 2 || !ParseNumber(words[1], number) || number < 0)
                return fail("end needs a time in milliseconds");
            script.end = static_cast<uint32_t>(number);
            return;
        }
        // Step times run from 0 to UINT32_MAX / 2.
        if (words[0] != "at" || words.size() < 3 || !ParseNumber(words[1], number) || number < 0 ||
            number > UINT32_MAX / 2)
            return fail("expected 'at TIME ACTION ...' or 'end TIME'");
        DriverStep step;
        step.at = static_cast<uint32_t>(number);
        const std::string& action = words[2];
        // The count is of words after the action; any extra word makes the line fail.
        auto args = [&](size_t count) { return words.size() == 3 + count; };
        // The index counts from the first word after the action; values outside int are refused.
        auto integer = [&](size_t index, int& into) {
            long long value = 0;
            if (!ParseNumber(words[3 + index], value) || value < INT_MIN || value > INT_MAX)
                return false;
            into = static_cast<int>(value);
            return true;
        };
        using Kind = DriverStep::Kind;
        if (action == "key" || action == "keydown" || action == "keyup") {
            step.kind = action == "key" ? Kind::Key : action == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            if (!args(1) || !integer(0, step.value) || step.value < 0)
                return fail(action + " needs a virtual-key code");
        } else if (action == "mouse" || action == "click" || action == "rclick") {
            step.kind = action == "mouse" ? Kind::Mouse : action == "click" ? Kind::Click : Kind::RightClick;
            if (!args(2) || !integer(0, step.x) || !integer(1, step.y))
                return fail(action + " needs X and Y");
        } else if (action == "motion") {
            step.kind = Kind::Motion;
            if (!args(2) || !integer(0, step.x) || !integer(1, step.y))
                return fail("motion needs DX and DY");
        } else if (action == "joy") {
            step.kind = Kind::JoyAxis;
            if (!args(2) || (words[3] != "x" && words[3] != "y") || !integer(1, step.value) || step.value < 0 ||
                step.value > 65535)
                return fail("joy needs x or y and a value from 0 to 65535");
            step.axis = words[3] == "y";
        } else if (action == "joybutton") {
            step.kind = Kind::JoyButton;
            // words[4] is read only after args(2) has held, so the index exists.
            if (!args(2) || !integer(0, step.value) || step.value < 1 || step.value > 32 ||
                (words[4] != "down" && words[4] != "up"))
                return fail("joybutton needs a button from 1 to 32 and 'down' or 'up'");
            step.down = words[4] == "down";
        } else if (action == "joystick") {
            step.kind = Kind::JoyPlug;
            if (!args(1) || (words[3] != "plugged" && words[3] != "unplugged"))
                return fail("joystick needs 'plugged' or 'unplugged'");
            // Stored as 1 for plugged and 0 for unplugged, as DriverStep.value documents.
            step.value = words[3] == "plugged";
        } else if (action == "coin") {
            step.kind = Kind::Coin;
            if (!args(1) || !integer(0, step.value) || (step.value != 1 && step.value != 2))
                return fail("coin needs 1 or 2");
        } else if (action == "escape") {
            step.kind = Kind::Escape;
            if (!args(0))
                return fail("escape takes nothing");
        } else if (action == "focus") {
            step.kind = Kind::Focus;
            if (!args(1) || (words[3] != "lost" && words[3] != "gained"))
                return fail("focus needs 'lost' or 'gained'");
            step.value = words[3] == "gained";
        } else if (action == "exit") {
            step.kind = Kind::Exit;
            if (!args(1) || !integer(0, step.value))
                return fail("exit needs an exit code");
        } else if (action == "shot") {
            step.kind = Kind::Shot;
            if (!args(1))
                return fail("shot needs a name");
            step.name = words[3];
            // Limits the name to characters that can stand in the NAME.png file name the header
            // describes.
            for (char c : step.name) {
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'))
                    return fail("a shot's name is letters, digits, '-' and '_'");
            }
        } else if (action == "terminate") {
            step.kind = Kind::Terminate;
            if (!args(0))
                return fail("terminate takes nothing");
        } else if (action == "close") {
            step.kind = Kind::Close;
            if (!args(0))
                return fail("close takes nothing");
        } else {
            return fail("unknown action '" + action + "'");
        }
        script.steps.push_back(step);
    });
    if (failed)
        return std::nullopt;
    // A stable sort keeps steps with equal times in file order, so "at 100 keydown 13" before "at
    // 100 keyup 13" is applied in that order.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const DriverStep& a, const DriverStep& b) { return a.at < b.at; });
    return script;
}

DriverSession::DriverSession(FileSystem& files, DriverOptions options)
    : clock(options.clockStart), files_(files), options_(std::move(options)) {
    events = std::make_unique<Events>(clock, options_.realProcesses);
    presenter = std::make_unique<ClockedPresenter>(clock, options_.frameMs);
    TextRenderer* text = options_.text;
    if (!text) {
        ownText = std::make_unique<BlockTextRenderer>();
        text = ownText.get();
    }
    ownPictures = std::make_unique<SdlPictureDecoder>();
    device = std::make_unique<DisplayDevice>(files_, log, *presenter, messages, *text);
    screen = std::make_unique<DisplayScreen>(*device, *presenter);
    // The process runner is the real one with realProcesses and the recording one otherwise;
    // GameSession below gets the same runner from the services.
    services = std::make_unique<Services>(Services{.files = files_,
                                                   .clock = clock,
                                                   .log = log,
                                                   .messages = messages,
                                                   .processes = options_.realProcesses
                                                                    ? static_cast<ProcessRunner&>(realProcesses)
                                                                    : processes,
                                                   .events = *events,
                                                   .screen = *screen,
                                                   .hook = hook,
                                                   .display = *device,
                                                   .pictures = *ownPictures,
                                                   .text = *text,
                                                   .stopRequested = stopRequested,
                                                   .currentFolder = options_.currentFolder,
                                                   .displayStartAttempts = options_.displayStartAttempts,
                                                   .joystick = &joystick,
                                                   .mouse = &mouse,
                                                   .keyboard = &keyboard,
                                                   .power = &power});
    state = std::make_unique<FrontEndState>(options_.commandLine);
    game = std::make_unique<GameSession>(services->processes, clock);
    Hooks hooks = options_.hooks;
    // With the standard subsystems, the hooks they wire replace the options' hooks entirely.
    if (options_.standardSubsystems) {
        standard = std::make_unique<StandardSubsystems>(*services, *state, *game, options_.lightingTransport);
        hooks = standard->Wire();
    }
    // The tee goes in front of whatever sink the hooks carry, so every action is noted before it
    // goes on.
    actionTee = std::make_unique<ActionTee>(*this, hooks.actions);
    // Read before the next line replaces the sink; with no sink of its own, the tee is pointed at
    // the front end's sink once the front end exists.
    const bool ownActions = hooks.actions == nullptr;
    hooks.actions = actionTee.get();
    frontEnd = std::make_unique<FrontEnd>(*services, *state, *game, hooks);
    if (ownActions)
        actionTee->SetNext(&frontEnd->OwnActions());
}

DriverSession::~DriverSession() {
    // The front end and its subsystems go before the game session and the services they use.
    frontEnd.reset();
    standard.reset();
    game.reset();
}

MemoryPresenter& DriverSession::Presented() {
    return presenter->inner;
}

int DriverSession::Raises() const {
    return presenter->raises;
}

// Null until the first frame is presented.
const MemoryPresenter::Frame* DriverSession::LastFrame() const {
    const auto& frames = presenter->inner.Frames();
    return frames.empty() ? nullptr : &frames.back();
}

bool DriverSession::Start() {
    return frontEnd->StartFrontEnd();
}

void DriverSession::Apply(const DriverStep& step) {
    using Kind = DriverStep::Kind;
    auto push = [&](WindowEventType type, uint32_t key = 0, int x = 0, int y = 0) {
        events->Push(WindowEvent{type, key, x, y});
    };
    switch (step.kind) {
    case Kind::Key:
        // A key press queues both its down and its up at once and leaves the keyboard snapshot
        // untouched.
        push(WindowEventType::KeyDown, static_cast<uint32_t>(step.value));
        push(WindowEventType::KeyUp, static_cast<uint32_t>(step.value));
        break;
    case Kind::KeyDown:
        // The snapshot is ahead of the queue, as a real keyboard's is of the window's messages.
        keyboard.Set(step.value, true);
        push(WindowEventType::KeyDown, static_cast<uint32_t>(step.value));
        break;
    case Kind::KeyUp:
        keyboard.Set(step.value, false);
        push(WindowEventType::KeyUp, static_cast<uint32_t>(step.value));
        break;
    case Kind::Mouse:
        push(WindowEventType::MouseMove, 0, step.x, step.y);
        break;
    case Kind::Click:
        push(WindowEventType::LeftButtonDown, 0, step.x, step.y);
        push(WindowEventType::LeftButtonUp, 0, step.x, step.y);
        break;
    case Kind::RightClick:
        push(WindowEventType::RightButtonDown, 0, step.x, step.y);
        push(WindowEventType::RightButtonUp, 0, step.x, step.y);
        break;
    case Kind::Motion:
        // Relative motion goes straight to the memory mouse; no window event is queued.
        mouse.Move(step.x, step.y);
        break;
    case Kind::JoyAxis:
        (step.axis == 0 ? joystick.reading.x : joystick.reading.y) = static_cast<uint16_t>(step.value);
        break;
    case Kind::JoyButton:
        joystick.SetButton(step.value, step.down);
        break;
    case Kind::JoyPlug:
        joystick.plugged = step.value != 0;
        break;
    case Kind::Coin:
        if (step.value == 1)
            hook.PressCoin1();
        else
            hook.PressCoin2();
        break;
    case Kind::Escape:
        hook.PressEscape();
        break;
    case Kind::Focus:
        push(step.value ? WindowEventType::FocusGained : WindowEventType::FocusLost);
        break;
    case Kind::Exit:
        // Only a recorded game process can be ended; with real processes, or with no game running,
        // the step does nothing.
        if (auto process = game->Process(); process && !options_.realProcesses)
            processes.End(*process, step.value);
        break;
    case Kind::Shot:
        // Keeps a copy of the frame shown last; before any frame, the shot is not recorded.
        if (const auto* frame = LastFrame())
            shots.push_back({step.name, *frame});
        break;
    case Kind::Close:
        push(WindowEventType::Close);
        break;
    case Kind::Terminate:
        // Only sets the flag; the front end sees it on a later loop pass.
        stopRequested = true;
        break;
    }
}

// until and step times are milliseconds since clockStart; next is the index of the first step not
// yet applied and is moved on past every step applied.
void DriverSession::RunUntil(uint32_t until, const std::vector<DriverStep>& steps, size_t& next) {
    const uint32_t origin = options_.clockStart;
    while (!quit_) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        const uint32_t elapsed = clock.Ticks() - origin;
        while (next < steps.size() && steps[next].at <= elapsed)
            Apply(steps[next++]);
        if (elapsed >= until)
            break;
        // For example, at 40 ms elapsed with the next step at 100 and until at 500, the due time
        // is 100, which is tick 1100 with the default clockStart of 1000.
        const uint32_t due = next < steps.size() ? std::min(steps[next].at, until) : until;
        events->nextDue_ = origin + due;
        const uint32_t before = clock.Ticks();
        ++passes_;
        // A pass returning false means the front end quit; the exit code is kept, and because
        // quit_ stays set, later runs do nothing.
        if (!frontEnd->LoopPass()) {
            quit_ = true;
            exitCode_ = frontEnd->ExitCode();
            break;
        }
        if (clock.Ticks() == before)
            clock.Advance(1); // a pass that neither presented nor waited still takes time
    }
    // Steps due at the very end (a final shot) still happen, and the window handles what they sent.
    const uint32_t elapsed = clock.Ticks() - origin;
    while (next < steps.size() && steps[next].at <= elapsed)
        Apply(steps[next++]);
    // One more pass runs only when the final steps left events queued and the front end has not
    // quit.
    if (!quit_ && events->Pending()) {
        ++passes_;
        if (!frontEnd->LoopPass()) {
            quit_ = true;
            exitCode_ = frontEnd->ExitCode();
        }
    }
}

void DriverSession::Run(const DriverScript& script) {
    // Without "end", the run stops 10 ms after the last step, which is the latest since the steps
    // are sorted: a last step at 2000 runs until 2010, and an empty script runs for 10 ms.
    uint32_t until = script.end ? *script.end : (script.steps.empty() ? 10 : script.steps.back().at + 10);
    size_t next = 0;
    RunUntil(until, script.steps, next);
}

void DriverSession::RunFor(uint32_t milliseconds) {
    size_t next = 0;
    // Runs the loop for the given time from now, with no script steps.
    RunUntil(Elapsed() + milliseconds, {}, next);
}

} // namespace quelix
