#include "platform/sdl/sdl_presenter.h"

#include <SDL.h>

namespace quelix {

SdlPresenter::SdlPresenter() = default;

SdlPresenter::~SdlPresenter() {
    Close();
    if (videoReady_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPresenter::Fail(const char* what) {
    lastError_ = std::string(what) + ": " + SDL_GetError();
    Close();
    return false;
}

bool SdlPresenter::Open(const DisplayMode& mode) {
    lastError_.clear();
    if (!videoReady_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            lastError_ = std::string("SDL_InitSubSystem: ") + SDL_GetError();
            return false;
        }
        videoReady_ = true;
    }
    // Stretching a 640 by 480 layout over a large screen looks smoother filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const int width = mode.windowed ? mode.windowWidth : mode.width;
    const int height = mode.windowed ? mode.windowHeight : mode.height;
    if (width <= 0 || height <= 0) {
        lastError_ = "Invalid display size";
        return false;
    }
    if (window_ != nullptr && renderer_ != nullptr) {
        // A new mode on the open window: destroying it would tell the front end it lost the focus.
        SDL_SetWindowTitle(window_, mode.title.c_str());
        if (SDL_SetWindowFullscreen(window_, mode.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            return Fail("SDL_SetWindowFullscreen");
        if (mode.windowed) {
            SDL_SetWindowResizable(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, width, height);
        }
        SDL_RenderSetVSync(renderer_, mode.vsync ? 1 : 0);
        SDL_RenderSetLogicalSize(renderer_, width, height);
        mode_ = mode;
        return true;
    }
    Close();
    Uint32 flags =
        mode.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    window_ = SDL_CreateWindow(mode.title.c_str(), mode.windowed ? SDL_WINDOWPOS_CENTERED : 0,
                               mode.windowed ? SDL_WINDOWPOS_CENTERED : 0, width, height, flags);
    if (window_ == nullptr)
        return Fail("SDL_CreateWindow");
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (mode.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (renderer_ == nullptr) // no GPU (virtual X server, dummy driver): the software renderer will do
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr)
        return Fail("SDL_CreateRenderer");
    // The renderer keeps the display's proportions and reports mouse positions in display pixels.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    mode_ = mode;
    return true;
}

int SdlPresenter::RefreshRate() const {
    constexpr int kUnknownRate = 60;
    if (!videoReady_)
        return kUnknownRate;
    int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0)
        display = 0;
    SDL_DisplayMode current{};
    if (SDL_GetCurrentDisplayMode(display, &current) != 0 || current.refresh_rate <= 0)
        return kUnknownRate;
    return current.refresh_rate;
}

void SdlPresenter::Close() {
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

void SdlPresenter::Present(const FrameView& frame, PresentTransform transform) {
    if (renderer_ == nullptr || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0)
        return;
    if (texture_ == nullptr || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (texture_ == nullptr) {
            lastError_ = std::string("SDL_CreateTexture: ") + SDL_GetError();
            textureWidth_ = textureHeight_ = 0;
            return;
        }
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch * static_cast<int>(sizeof(uint16_t)));
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (transform == PresentTransform::Mirror)
        flip = SDL_FLIP_HORIZONTAL;
    else if (transform == PresentTransform::Rotate180)
        flip = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    SDL_RenderClear(renderer_);
    SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0.0, nullptr, flip);
    SDL_RenderPresent(renderer_);
}

} // namespace quelix
