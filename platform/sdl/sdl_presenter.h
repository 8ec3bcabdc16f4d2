#pragma once
// Shows 5-6-5 frames in an SDL window: full screen over the whole display, or a sizable window. The
// frame is always stretched over the whole output; mouse positions are reported in the frame's
// display coordinates (RESOLUTIONX by RESOLUTIONY, or the window size asked for).
//
// Two ways to the screen:
// - the window surface (the default): our own loop converts and scales the frame straight into the
//   window's pixels, which SDL hands to the X server through shared memory. No GL library is loaded:
//   where no GPU helps (a virtual X server, llvmpipe) a GL renderer costs about a second to start,
//   tens of megabytes, and a share of a core per frame to show a picture we already composed.
// - the renderer: a streaming RGB565 texture scaled by the GPU, with vertical sync.
#include "platform/log.h"
#include "platform/presenter.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace quelix {

// Written once, at the first picture presented (not the plain black of start-up): the milliseconds
// since the process started, so that start-up can be measured from outside ("FIRST FRAME 142\r\n").
inline constexpr std::string_view kFirstFrameLog = "FIRST FRAME ";

enum class PresentPath {
    WindowSurface,
    Renderer,
};

class SdlPresenter final : public Presenter {
public:
    explicit SdlPresenter(DebugOutput* log = nullptr, PresentPath path = PresentPath::WindowSurface);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Creates the window, or gives the kept one the new mode, brings it to the front and gives it the
    // keyboard focus.
    bool Open(const DisplayMode& mode) override;
    // Releases the screen but keeps the window (out of full screen), so that the focus can come back
    // to it when the game or the other program is gone; Open takes it up again.
    void Close() override;
    bool IsOpen() const override { return open_; }
    void Present(const FrameView& frame, PresentTransform transform) override;
    std::string LastError() const override { return lastError_; }
    // The refresh rate of the display the window is on; 60 when it is not known.
    int RefreshRate() const override;
    bool Damaged() const override { return damaged_; }
    void Raise() override;

    // The window, also while closed (nullptr before the first Open).
    SDL_Window* Window() const { return window_; }
    const DisplayMode& Mode() const { return mode_; }
    PresentPath Path() const { return path_; }
    // Frames actually put on the screen (an unchanged frame on an intact window is not shown again).
    uint64_t ShownCount() const { return shown_; }

private:
    bool Fail(const char* what);
    bool MakeWindow(const DisplayMode& mode);
    bool ApplyMode(const DisplayMode& mode);
    void PlaceWindow(int x, int y, int width, int height);
    // A part of the frame, in frame pixels (ends excluded).
    struct Band {
        int top = 0, bottom = 0, left = 0, right = 0;
    };
    // The parts of the frame that differ from the one shown (none: the same picture).
    void ChangedBands(const FrameView& frame, std::vector<Band>& bands) const;
    void KeepShown(const FrameView& frame, PresentTransform transform);
    bool PresentToSurface(const FrameView& frame, PresentTransform transform, const std::vector<Band>& bands);
    bool PresentWithRenderer(const FrameView& frame, PresentTransform transform);
    void LogFirstFrame();
    void WaitForVerticalBlank();
    static int WatchEvents(void* self, SDL_Event* event);

    DebugOutput* log_;
    PresentPath path_;
    bool videoReady_ = false;
    bool watching_ = false;
    bool open_ = false;
    DisplayMode mode_;
    SDL_Window* window_ = nullptr;
    uint32_t windowId_ = 0;
    bool windowManager_ = true; // false on a bare X server: full screen is then a borderless window
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::string lastError_;

    // The frame's size on the display, for mouse positions (read by the event watch).
    std::atomic<int> logicalWidth_{0};
    std::atomic<int> logicalHeight_{0};
    // The window was uncovered, resized or re-opened: show the next frame even when unchanged.
    std::atomic<bool> damaged_{true};

    // The last frame shown, to skip showing the same picture again.
    std::vector<uint16_t> shownPixels_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    PresentTransform shownTransform_ = PresentTransform::None;
    uint64_t shown_ = 0;
    bool firstFrameLogged_ = false;
    int refreshRate_ = 60;
    std::chrono::steady_clock::time_point lastRefresh_{};

    // Converting 5-6-5 to the window's pixel format, and the column each output column takes.
    uint32_t lutFormat_ = 0;
    std::vector<uint32_t> lut_;
    std::vector<int> columns_;
    std::vector<Band> bands_;
};

} // namespace quelix
