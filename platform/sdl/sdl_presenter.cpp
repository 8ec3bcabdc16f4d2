#include "platform/sdl/sdl_presenter.h"

#include "platform/sdl/sdl_window_manager.h"

#include <SDL.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <fstream>
#include <sstream>

namespace quelix {

namespace {

// Milliseconds from the process's start (as the kernel counts it, so the loading of the program and
// its libraries is included) to now; -1 when /proc cannot say.
int64_t MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The command name in brackets may hold blanks; the fields after it are plain numbers.
    size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index != 22)
            continue;
        const long ticksPerSecond = sysconf(_SC_CLK_TCK);
        timespec now{};
        if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
            return -1;
        const int64_t startMs = static_cast<int64_t>(std::stoull(field)) * 1000 / ticksPerSecond;
        const int64_t nowMs = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        return nowMs - startMs;
    }
    return -1;
}

// The 5-6-5 pixel's channels widened to 8 bits, the low bits repeating the high ones so that white
// stays white.
void Expand565(uint16_t pixel, Uint8& r, Uint8& g, Uint8& b) {
    const unsigned r5 = (pixel >> 11) & 0x1F, g6 = (pixel >> 5) & 0x3F, b5 = pixel & 0x1F;
    r = static_cast<Uint8>((r5 << 3) | (r5 >> 2));
    g = static_cast<Uint8>((g6 << 2) | (g6 >> 4));
    b = static_cast<Uint8>((b5 << 3) | (b5 >> 2));
}

// The black screen shown while the front end starts is not a picture yet.
bool IsOneColour(const FrameView& frame) {
    const uint16_t first = frame.pixels[0];
    for (int y = 0; y < frame.height; ++y) {
        const uint16_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
        for (int x = 0; x < frame.width; ++x)
            if (row[x] != first)
                return false;
    }
    return true;
}

// Where a display is on the desktop; the mode's size at (0, 0) when SDL cannot say.
SDL_Rect DisplayBounds(int display, const DisplayMode& mode) {
    SDL_Rect bounds{0, 0, mode.width, mode.height};
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
    return bounds;
}

} // namespace

SdlPresenter::SdlPresenter(DebugOutput* log, PresentPath path) : log_(log), path_(path) {}

SdlPresenter::~SdlPresenter() {
    if (watching_)
        SDL_DelEventWatch(&SdlPresenter::WatchEvents, this);
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (videoReady_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPresenter::Fail(const char* what) {
    lastError_ = std::string(what) + ": " + SDL_GetError();
    open_ = false;
    return false;
}

bool SdlPresenter::Open(const DisplayMode& mode) {
    lastError_.clear();
    const int width = mode.windowed ? mode.windowWidth : mode.width;
    const int height = mode.windowed ? mode.windowHeight : mode.height;
    if (width <= 0 || height <= 0) {
        lastError_ = "Invalid display size";
        return false;
    }
    if (!videoReady_) {
        if (path_ == PresentPath::WindowSurface) {
            // Without this SDL backs the window surface with a GL texture where it can, which is the
            // very cost the window surface is here to avoid. Set in the environment, it still wins.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            lastError_ = std::string("SDL_InitSubSystem: ") + SDL_GetError();
            return false;
        }
        videoReady_ = true;
    }
    logicalWidth_ = width;
    logicalHeight_ = height;
    const bool ok = window_ == nullptr ? MakeWindow(mode) : ApplyMode(mode);
    if (!ok)
        return false;
    SDL_ShowWindow(window_);
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
    if (renderer_ != nullptr)
        SDL_RenderSetVSync(renderer_, mode.vsync ? 1 : 0);
    mode_ = mode;
    open_ = true;
    damaged_ = true;
    refreshRate_ = RefreshRate();
    return true;
}

bool SdlPresenter::MakeWindow(const DisplayMode& mode) {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = mode.windowWidth;
    int height = mode.windowHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (!mode.windowed) {
        // Made at the size of the display, so that the window covers it even where nobody honours the
        // full-screen request (an X server without a window manager: a cabinet's usual session).
        const SDL_Rect bounds = DisplayBounds(0, mode);
        x = bounds.x;
        y = bounds.y;
        width = bounds.w;
        height = bounds.h;
        flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(mode.title.c_str(), x, y, width, height, flags);
    if (window_ == nullptr)
        return Fail("SDL_CreateWindow");
    windowId_ = SDL_GetWindowID(window_);
    windowManager_ = HasWindowManager(window_);
    if (!mode.windowed && windowManager_ &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return Fail("SDL_SetWindowFullscreen");
    if (!watching_) {
        SDL_AddEventWatch(&SdlPresenter::WatchEvents, this);
        watching_ = true;
    }
    if (path_ == PresentPath::Renderer) {
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (mode.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr)
            return Fail("SDL_CreateRenderer");
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    }
    return true;
}

void SdlPresenter::PlaceWindow(int x, int y, int width, int height) {
    // Each change waits for the window system's answer (up to 100 ms where nobody answers): only
    // what differs is asked for.
    int nowX = 0, nowY = 0, nowWidth = 0, nowHeight = 0;
    SDL_GetWindowPosition(window_, &nowX, &nowY);
    SDL_GetWindowSize(window_, &nowWidth, &nowHeight);
    if (x != nowX || y != nowY)
        SDL_SetWindowPosition(window_, x, y);
    if (width != nowWidth || height != nowHeight)
        SDL_SetWindowSize(window_, width, height);
}

bool SdlPresenter::ApplyMode(const DisplayMode& mode) {
    // The kept window takes the new mode: a new window would tell the front end it lost the focus.
    SDL_SetWindowTitle(window_, mode.title.c_str());
    const bool fullScreenNow = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (mode.windowed) {
        if (fullScreenNow && SDL_SetWindowFullscreen(window_, 0) != 0)
            return Fail("SDL_SetWindowFullscreen");
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, SDL_TRUE);
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        if (width != mode.windowWidth || height != mode.windowHeight) {
            SDL_SetWindowSize(window_, mode.windowWidth, mode.windowHeight);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        return true;
    }
    const SDL_Rect bounds = DisplayBounds(SDL_GetWindowDisplayIndex(window_), mode);
    if (fullScreenNow)
        return true; // already over the whole display
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    PlaceWindow(bounds.x, bounds.y, bounds.w, bounds.h);
    if (windowManager_ && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return Fail("SDL_SetWindowFullscreen");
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
    if (!open_)
        return;
    open_ = false;
    // Out of full screen so that the game's window can have the screen; the window itself stays, so
    // that there is something for the focus to come back to. (Without a window manager it never was
    // in full screen: a game's window simply opens over it.)
    if (window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        SDL_SetWindowFullscreen(window_, 0);
}

int SdlPresenter::WatchEvents(void* self, SDL_Event* event) {
    auto* presenter = static_cast<SdlPresenter*>(self);
    switch (event->type) {
    case SDL_WINDOWEVENT:
        if (event->window.windowID == presenter->windowId_ &&
            (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
             event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event->window.event == SDL_WINDOWEVENT_RESTORED))
            presenter->damaged_ = true;
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Positions in the frame's display coordinates, whatever the size the window really has.
        const bool motion = event->type == SDL_MOUSEMOTION;
        const Uint32 windowId = motion ? event->motion.windowID : event->button.windowID;
        SDL_Window* window = SDL_GetWindowFromID(windowId);
        if (windowId != presenter->windowId_ || window == nullptr)
            break;
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const int logicalWidth = presenter->logicalWidth_, logicalHeight = presenter->logicalHeight_;
        if (width <= 0 || height <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
            break;
        Sint32& x = motion ? event->motion.x : event->button.x;
        Sint32& y = motion ? event->motion.y : event->button.y;
        x = static_cast<Sint32>(static_cast<int64_t>(x) * logicalWidth / width);
        y = static_cast<Sint32>(static_cast<int64_t>(y) * logicalHeight / height);
        break;
    }
    default:
        break;
    }
    return 1;
}

void SdlPresenter::ChangedBands(const FrameView& frame, std::vector<Band>& bands) const {
    bands.clear();
    // Rows a few apart are sent as one part: each part is one request to the window system.
    constexpr int kJoinGap = 8;
    constexpr size_t kMostBands = 16;
    const size_t rowBytes = sizeof(uint16_t) * static_cast<size_t>(frame.width);
    for (int y = 0; y < frame.height; ++y) {
        const uint16_t* now = frame.pixels + static_cast<size_t>(y) * frame.pitch;
        const uint16_t* was = shownPixels_.data() + static_cast<size_t>(y) * frame.width;
        if (std::memcmp(now, was, rowBytes) == 0)
            continue;
        int left = 0;
        while (now[left] == was[left])
            ++left;
        int right = frame.width;
        while (now[right - 1] == was[right - 1])
            --right;
        if (!bands.empty() && (y - bands.back().bottom < kJoinGap || bands.size() >= kMostBands)) {
            Band& band = bands.back();
            band.bottom = y + 1;
            band.left = std::min(band.left, left);
            band.right = std::max(band.right, right);
        } else {
            bands.push_back({y, y + 1, left, right});
        }
    }
}

void SdlPresenter::KeepShown(const FrameView& frame, PresentTransform transform) {
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
    shownTransform_ = transform;
    shownPixels_.resize(static_cast<size_t>(frame.width) * frame.height);
    // Rows outside the parts just sent are the same as those kept from the frame before.
    for (const Band& band : bands_) {
        for (int y = band.top; y < band.bottom; ++y)
            std::memcpy(shownPixels_.data() + static_cast<size_t>(y) * frame.width,
                        frame.pixels + static_cast<size_t>(y) * frame.pitch,
                        sizeof(uint16_t) * static_cast<size_t>(frame.width));
    }
}

void SdlPresenter::Present(const FrameView& frame, PresentTransform transform) {
    if (!open_ || window_ == nullptr || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 ||
        frame.pitch < frame.width)
        return;
    WaitForVerticalBlank();
    // A menu that stands still presents the same frame again and again: showing it once is enough,
    // until the window is uncovered or changes size. Of a frame that changed, only the parts that
    // changed are converted and sent.
    const bool sameShape =
        frame.width == shownWidth_ && frame.height == shownHeight_ && transform == shownTransform_;
    if (!damaged_.exchange(false) && sameShape) {
        ChangedBands(frame, bands_);
        if (bands_.empty())
            return;
    } else {
        bands_.assign(1, {0, frame.height, 0, frame.width});
    }
    const bool shown = path_ == PresentPath::Renderer ? PresentWithRenderer(frame, transform)
                                                      : PresentToSurface(frame, transform, bands_);
    if (!shown) {
        damaged_ = true;
        return;
    }
    KeepShown(frame, transform);
    ++shown_;
    if (!firstFrameLogged_ && !IsOneColour(frame)) {
        firstFrameLogged_ = true;
        LogFirstFrame();
    }
}

void SdlPresenter::WaitForVerticalBlank() {
    // The window surface has no vertical sync of its own: a frame waits for the next refresh of the
    // display, as a flip would, so that the loop runs at the display's pace and not as fast as it can.
    if (!mode_.vsync || path_ == PresentPath::Renderer)
        return;
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(1000000 / std::max(1, refreshRate_));
    const auto now = Clock::now();
    if (now - lastRefresh_ > 4 * period) { // after a pause the grid starts again from now
        lastRefresh_ = now;
        return;
    }
    const auto next = lastRefresh_ + period;
    if (next > now)
        std::this_thread::sleep_until(next);
    lastRefresh_ = next;
}

void SdlPresenter::LogFirstFrame() {
    if (log_ == nullptr)
        return;
    log_->Write(std::string(kFirstFrameLog) + std::to_string(MillisecondsSinceProcessStart()) + "\r\n");
}

bool SdlPresenter::PresentToSurface(const FrameView& frame, PresentTransform transform,
                                    const std::vector<Band>& bands) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        lastError_ = std::string("SDL_GetWindowSurface: ") + SDL_GetError();
        return false;
    }
    const int outWidth = surface->w;
    const int outHeight = surface->h;
    if (outWidth <= 0 || outHeight <= 0)
        return false;
    const SDL_PixelFormat* format = surface->format;
    const int bytesPerPixel = format->BytesPerPixel;
    if (bytesPerPixel < 2 || bytesPerPixel > 4) {
        lastError_ = "Unsupported window pixel format";
        return false;
    }
    if (lutFormat_ != format->format || lut_.empty()) {
        lut_.resize(65536);
        for (uint32_t pixel = 0; pixel < 65536; ++pixel) {
            Uint8 r, g, b;
            Expand565(static_cast<uint16_t>(pixel), r, g, b);
            lut_[pixel] = SDL_MapRGB(format, r, g, b);
        }
        lutFormat_ = format->format;
    }
    const bool mirrorX = transform != PresentTransform::None;
    const bool mirrorY = transform == PresentTransform::Rotate180;
    columns_.resize(static_cast<size_t>(outWidth));
    for (int x = 0; x < outWidth; ++x) {
        const int sx = static_cast<int>(static_cast<int64_t>(x) * frame.width / outWidth);
        columns_[static_cast<size_t>(mirrorX ? outWidth - 1 - x : x)] = sx;
    }
    // The first output pixel that shows source pixel `s` or a later one: ceil(s * out / in).
    auto firstOut = [](int s, int out, int in) {
        return static_cast<int>((static_cast<int64_t>(s) * out + in - 1) / in);
    };
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        lastError_ = std::string("SDL_LockSurface: ") + SDL_GetError();
        return false;
    }
    auto* base = static_cast<uint8_t*>(surface->pixels);
    std::vector<SDL_Rect> rects;
    for (const Band& band : bands) {
        int top = firstOut(band.top, outHeight, frame.height);
        int bottom = firstOut(band.bottom, outHeight, frame.height);
        int left = firstOut(band.left, outWidth, frame.width);
        int right = firstOut(band.right, outWidth, frame.width);
        if (mirrorX) {
            const int mirroredLeft = outWidth - right;
            right = outWidth - left;
            left = mirroredLeft;
        }
        if (top >= bottom || left >= right)
            continue;
        const size_t spanBytes = static_cast<size_t>(right - left) * bytesPerPixel;
        int lastSourceRow = -1;
        const uint8_t* lastRow = nullptr;
        for (int y = top; y < bottom; ++y) {
            const int sy = static_cast<int>(static_cast<int64_t>(y) * frame.height / outHeight);
            uint8_t* dst = base + static_cast<size_t>(mirrorY ? outHeight - 1 - y : y) * surface->pitch +
                           static_cast<size_t>(left) * bytesPerPixel;
            if (sy == lastSourceRow) { // enlarged: the row is the one just made
                std::memcpy(dst, lastRow, spanBytes);
                continue;
            }
            const uint16_t* src = frame.pixels + static_cast<size_t>(sy) * frame.pitch;
            const int* column = columns_.data() + left;
            const int count = right - left;
            if (bytesPerPixel == 4) {
                auto* out = reinterpret_cast<uint32_t*>(dst);
                for (int x = 0; x < count; ++x)
                    out[x] = lut_[src[column[x]]];
            } else if (bytesPerPixel == 2) {
                auto* out = reinterpret_cast<uint16_t*>(dst);
                for (int x = 0; x < count; ++x)
                    out[x] = static_cast<uint16_t>(lut_[src[column[x]]]);
            } else {
                for (int x = 0; x < count; ++x) {
                    const uint32_t value = lut_[src[column[x]]];
                    std::memcpy(dst + static_cast<size_t>(x) * 3,
                                reinterpret_cast<const uint8_t*>(&value) + (SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0),
                                3);
                }
            }
            lastSourceRow = sy;
            lastRow = dst;
        }
        const int rectTop = mirrorY ? outHeight - bottom : top;
        rects.push_back({left, rectTop, right - left, bottom - top});
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (!rects.empty() &&
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
        lastError_ = std::string("SDL_UpdateWindowSurfaceRects: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlPresenter::PresentWithRenderer(const FrameView& frame, PresentTransform transform) {
    if (renderer_ == nullptr)
        return false;
    if (texture_ == nullptr || textureWidth_ != frame.width || textureHeight_ != frame.height) {
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        if (texture_ == nullptr) {
            lastError_ = std::string("SDL_CreateTexture: ") + SDL_GetError();
            textureWidth_ = textureHeight_ = 0;
            return false;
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
    return true;
}

void SdlPresenter::Raise() {
    if (window_ == nullptr)
        return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

} // namespace quelix
