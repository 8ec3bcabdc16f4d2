#pragma once
// Shows 5-6-5 frames in an SDL window: desktop full screen or a sizable window, with vsync. The frame
// goes through a streaming RGB565 texture and is scaled to the display size by the renderer; mirror
// and the cocktail turn are done by the renderer too.
#include "platform/presenter.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace quelix {

class SdlPresenter final : public Presenter {
public:
    SdlPresenter();
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    bool Open(const DisplayMode& mode) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }
    void Present(const FrameView& frame, PresentTransform transform) override;
    std::string LastError() const override { return lastError_; }
    // The refresh rate of the display the window is on; 60 when it is not known.
    int RefreshRate() const override;

    SDL_Window* Window() const { return window_; }
    const DisplayMode& Mode() const { return mode_; }

private:
    bool Fail(const char* what);

    bool videoReady_ = false;
    DisplayMode mode_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    std::string lastError_;
};

} // namespace quelix
