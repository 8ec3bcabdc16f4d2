// quelix: the full-screen front end.
#include "frontend/app/app_texts.h"
#include "frontend/app/check/cabinet_check.h"
#include "frontend/app/check/check_texts.h"
#include "frontend/app/command_line.h"
#include "frontend/app/display_screen.h"
#include "frontend/app/front_end.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/standard_subsystems.h"
#include "frontend/display/display_device.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/disk_file_system.h"
#include "platform/log.h"
#include "platform/power/power_control.h"
#include "platform/process.h"
#include "platform/ffmpeg/ffmpeg_video_source.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_event_source.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/sdl_keyboard_state.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_relative_mouse.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "quelix_version.h"

using namespace quelix;

namespace {

// Saves a picture of what is shown once a second, for runs under a virtual X server.
class ScreenshotPresenter final : public Presenter {
public:
    // Wraps another presenter and forwards every call to it. Present also saves a picture after
    // forwarding.
    ScreenshotPresenter(Presenter& inner, Clock& clock, std::string folder)
        : inner_(inner), clock_(clock), folder_(std::move(folder)) {}
    bool Open(const DisplayMode& mode) override { return inner_.Open(mode); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    std::string LastError() const override { return inner_.LastError(); }
    int RefreshRate() const override { return inner_.RefreshRate(); }
    bool Damaged() const override { return inner_.Damaged(); }
    void Present(const FrameView& frame, PresentTransform transform) override {
        inner_.Present(frame, transform);
        const uint32_t now = clock_.Ticks();
        // The first frame is always saved. After that, a frame is saved once 1000 ticks have
        // passed since the last save, measured with TicksSince.
        if (saved_ == 0 || TicksSince(now, lastSave_) >= 1000) {
            lastSave_ = now;
            char name[32];
            // Files are numbered screen-000.png, screen-001.png and so on. The counter advances
            // even when writing fails.
            std::snprintf(name, sizeof name, "screen-%03d.png", saved_++);
            std::vector<uint16_t> pixels;
            // Applies the presentation transform at the frame's own size into a tightly packed
            // buffer, which is why the width is also passed as the pitch.
            ScaleFrame(frame, transform, frame.width, frame.height, pixels);
            const std::string path = (std::filesystem::path(folder_) / name).string();
            if (WritePng565(path, pixels.data(), frame.width, frame.height, frame.width))
                last_ = path;
        }
    }
    // Saved counts attempts; Last holds the path of the most recent successful write only.
    int Saved() const { return saved_; }
    const std::string& Last() const { return last_; }

private:
    Presenter& inner_;
    Clock& clock_;
    std::string folder_;
    uint32_t lastSave_ = 0;
    int saved_ = 0;
    std::string last_;
};

// SIGTERM and SIGINT (Ctrl-C) ask the front end to leave as closing its window would: the signals are
// blocked in every thread and taken by one thread that sets the flag the loop and its waits look at,
// and wakes the loop. A repeated signal only wakes it again: the front end still ends its game first.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGINT);
        // Before any other thread exists (SDL makes its own), so that every one inherits the mask.
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        thread_ = std::thread([this] { Watch(); });
    }
    // ending_ is set before the signal is sent, so that the watcher returns instead of treating
    // this signal as a stop request. The signal wakes the watcher from sigwait so join can finish.
    ~StopSignals() {
        ending_ = true;
        pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }
    // A reference to the atomic is returned, so that Services sees requests as they happen.
    const std::atomic<bool>& Requested() const { return requested_; }
    // The event source to wake (nullptr: none any more).
    void SetWaker(EventSource* events) {
        // The lock keeps the watcher from calling Wake on an event source that is being cleared or
        // destroyed.
        std::lock_guard lock(mutex_);
        events_ = events;
    }

private:
    void Watch() {
        for (;;) {
            int signal = 0;
            // A failed wait is simply retried.
            if (sigwait(&signals_, &signal) != 0)
                continue;
            if (ending_)
                return;
            // The flag is set before waking, so the woken loop already sees the request.
            requested_ = true;
            std::lock_guard lock(mutex_);
            if (events_)
                events_->Wake();
        }
    }

    sigset_t signals_{};
    std::atomic<bool> requested_{false};
    std::atomic<bool> ending_{false};
    std::mutex mutex_;
    EventSource* events_ = nullptr;
    std::thread thread_;
};

} // namespace

int main(int argc, char** argv) {
    // Constructed first so the mask is in place before SDL starts threads. It is also destroyed
    // last, which is why the waker is cleared before the event source goes out of scope.
    StopSignals stop;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ProgramOptions options = ParseProgramOptions(arguments);
    // Usage errors exit with 2; help and version exit with 0.
    if (!options.error.empty()) {
        std::cerr << "quelix: " << options.error << "\n" << ProgramUsage();
        return 2;
    }
    if (options.help) {
        std::cout << ProgramUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "quelix (" << kQuelixProductName << ") " << kQuelixVersion << "\n";
        return 0;
    }
    std::error_code error;
    // Without a cabinet option, the current folder is the cabinet.
    std::filesystem::path cabinet = options.cabinet.empty()
                                        ? std::filesystem::current_path(error)
                                        : std::filesystem::absolute(options.cabinet, error);
    if (error || !std::filesystem::is_directory(cabinet)) {
        std::cerr << "quelix: the cabinet folder " << cabinet << " does not exist\n";
        return 2;
    }
    if (options.check) {
        // No window, no sound, nothing written: only the files are read.
        DiskFileSystem files(cabinet.string());
        SdlPictureDecoder pictures;
        HostProgramProbe programs;
        std::cout << check_texts::kHeaderPrefix << cabinet.string() << "\n";
        const std::vector<CheckProblem> problems = CheckCabinet(files, pictures, programs);
        std::cout << FormatCheckReport(problems);
        // The check exits with 1 when any problem is found.
        return problems.empty() ? 0 : 1;
    }
    // The error is ignored. A missing folder only makes the screenshot writes fail.
    if (!options.screenshots.empty())
        std::filesystem::create_directories(options.screenshots, error);

    DiskFileSystem files(cabinet.string());
    RealClock clock;
    StandardDebugOutput log(options.logFile);
    SdlMessageBoxes messages(log);
    PosixProcessRunner processes;
    SdlEventSource events;
    SdlPresenter sdlPresenter(&log);
    messages.SetPresenter(&sdlPresenter); // boxes belong to the front end's window while it is open
    ScreenshotPresenter screenshots(sdlPresenter, clock, options.screenshots);
    // The screenshot wrapper is always built but is only used when a folder was given. Everything
    // after this point shares the chosen presenter.
    Presenter& presenter = options.screenshots.empty() ? static_cast<Presenter&>(sdlPresenter) : screenshots;
    SdlTextRenderer text(&log);
    DisplayDevice device(files, log, presenter, messages, text);

    SdlPictureDecoder pictures;
    SdlAudioOutput audio(&log);
    FfmpegVideoSource video(&audio);
    DisplayScreen screen(device, presenter);
    std::unique_ptr<KeyboardHook> hook = MakeSystemKeyboardHook(log);
    // Set only now that the event source exists, so a signal from here on wakes the loop.
    stop.SetWaker(&events);
    SdlJoystick joystick;
    SdlRelativeMouse mouse;
    SdlKeyboardState keyboard;
    SdBusSystemBus systemBus;
    LogindPowerControl power(systemBus);

    Services services{.files = files,
                      .clock = clock,
                      .log = log,
                      .messages = messages,
                      .processes = processes,
                      .events = events,
                      .screen = screen,
                      .hook = *hook,
                      .display = device,
                      .pictures = pictures,
                      .text = text,
                      .stopRequested = stop.Requested(),
                      .currentFolder = cabinet.string(),
                      .forceWindowed = options.window,
                      .joystick = &joystick,
                      .mouse = &mouse,
                      .keyboard = &keyboard,
                      .audio = &audio,
                      .video = &video,
                      .power = &power};
    if (!options.screenshots.empty())
        messages.SetInteractive(false); // nobody is there to press OK

    FrontEndState state(ParseCommandLine(options.wholeLine));
    GameSession game(processes, clock);
    StandardSubsystems subsystems(services, state, game);
    // Decoding is enabled on background threads because SDL_image can decode on any thread.
    subsystems.frame.Pictures().DecodeInBackground(); // SDL_image decodes on any thread
    FrontEnd frontEnd(services, state, game, subsystems.Wire());
    if (!frontEnd.StartFrontEnd()) {
        // The waker is cleared before leaving, since the event source is destroyed before the
        // signal thread stops.
        stop.SetWaker(nullptr);
        if (stop.Requested())
            return 0; // asked to stop while it was starting (a display that never came, say)
        std::cerr << "quelix: start-up failed (see the messages above)\n";
        return 1;
    }
    log.Write(texts::kPluginInit);

    const uint32_t started = clock.Ticks();
    bool closing = false;
    // A timed run asks to close once only, through the closing flag, and keeps looping until
    // LoopPass returns false, so the front end shuts down the usual way.
    while (frontEnd.LoopPass()) {
        if (options.runForMs > 0 && !closing &&
            TicksSince(clock.Ticks(), started) >= static_cast<uint32_t>(options.runForMs)) {
            closing = true;
            frontEnd.RequestClose();
        }
    }
    // Cleared before the locals are destroyed, as at start-up failure.
    stop.SetWaker(nullptr);
    if (!options.screenshots.empty())
        std::cout << "quelix: saved " << screenshots.Saved() << " screenshots in "
                  << std::filesystem::absolute(options.screenshots, error).string()
                  << " (last: " << screenshots.Last() << ")\n";
    return frontEnd.ExitCode();
}
