#include "frontend/display/display_device.h"

#include "frontend/display/display_texts.h"
#include "platform/picture_decoder.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace quelix {

namespace {

using namespace display_texts;

// GDI takes a negative height as the character height without the internal leading; the cell is a
// little taller, but the absolute value is the closest a cell-height font gets.
int CellHeight(int height) {
    if (height == 0)
        return 16;
    return height < 0 ? -height : height;
}

} // namespace

DisplayDevice::DisplayDevice(FileSystem& files, DebugOutput& debug, Presenter& presenter,
                             MessageBoxes& messages, TextRenderer& text)
    : files_(files), debug_(debug), presenter_(presenter), messages_(messages), text_(text) {}

// The presenter may be gone by now; it closes its output itself.
DisplayDevice::~DisplayDevice() = default;

void DisplayDevice::SetBufferSize(int width, int height) {
    bufferSizeSet_ = width > 0 && height > 0;
    bufferWidth_ = bufferSizeSet_ ? width : -1;
    bufferHeight_ = bufferSizeSet_ ? height : -1;
}

bool DisplayDevice::Start(int displayWidth, int displayHeight, int bitsPerPixel,
                          const DisplayStartOptions& options) {
    try {
        displayWidth_ = displayWidth;
        displayHeight_ = displayHeight;
        bitsPerPixel_ = bitsPerPixel;
        options_ = options;
        if (!bufferSizeSet_) {
            bufferWidth_ = displayWidth;
            bufferHeight_ = displayHeight;
        }

        std::string log;
        auto errorText = [&] {
            std::string reason = presenter_.LastError();
            return (reason.empty() ? std::string(kUnknownError) : reason) + std::string(kLineEnd);
        };
        // The log is rewritten whole at each start; a start that fails leaves the reason in it.
        auto finish = [&](bool ok) {
            files_.WriteFile(kLogFile, log);
            return ok;
        };
        files_.WriteFile(kLogFile, "");

        DisplayMode mode;
        mode.width = displayWidth;
        mode.height = displayHeight;
        mode.windowed = options.windowed;
        mode.windowWidth = options.windowWidth;
        mode.windowHeight = options.windowHeight;
        mode.vsync = options.vsync;
        if (displayWidth <= 0 || displayHeight <= 0 || !presenter_.Open(mode)) {
            if (options.windowed) {
                log += kCreateSurface;
            } else {
                log += kSetDisplayMode;
                log += "\r\n";
                log += std::to_string(displayWidth) + "\r\n";
                log += std::to_string(displayHeight) + "\r\n";
                log += std::to_string(bitsPerPixel) + "\r\n";
            }
            log += errorText();
            return finish(false);
        }

        int width = options.flipMode ? displayWidth : bufferWidth_;
        int height = options.flipMode ? displayHeight : bufferHeight_;
        bool made = width > 0 && height > 0 && backBuffer_.Create(width, height);
        // A layout's coordinate space too large for any surface would fail the same way at every
        // retry (and start-up retries without end): frames are composed at the display's size instead.
        if (!made && width > 0 && height > 0 && (width != displayWidth || height != displayHeight)) {
            const std::string line = std::string(kLayoutBufferTooLarge) + std::to_string(width) + " by " +
                                     std::to_string(height) + std::string(kLayoutBufferFallback) +
                                     std::to_string(displayWidth) + " by " + std::to_string(displayHeight) +
                                     std::string(kLineEnd);
            log += line;
            debug_.Write(line);
            width = displayWidth;
            height = displayHeight;
            made = backBuffer_.Create(width, height);
        }
        if (!made) {
            log += options.flipMode ? kCreateSurface : kCreateSurface2;
            log += "Back buffer of " + std::to_string(width) + " by " + std::to_string(height) +
                   " pixels could not be made\r\n";
            presenter_.Close();
            return finish(false);
        }
        // The back buffer's clip rectangle is its own size (set by Create).
        log += kInitOk;
        initialised_ = true;
        return finish(true);
    } catch (const std::exception&) {
        backBuffer_.Release();
        messages_.Show(kInitError, kWindowTitle);
        debug_.Write(std::string(kInitError) + std::string(kLineEnd));
        return false;
    }
}

void DisplayDevice::Stop() {
    backBuffer_.Release();
    turned_.Release();
    presenter_.Close();
    initialised_ = false;
}

PresentTransform DisplayDevice::CurrentTransform() const {
    // Flipping and the windowed blit show the frame as it is; only the full-screen blit mirrors or
    // turns it, and mirroring wins over the cocktail turn.
    if (options_.flipMode || options_.windowed)
        return PresentTransform::None;
    if (mirror_)
        return PresentTransform::Mirror;
    if (cocktail_)
        return PresentTransform::Rotate180;
    return PresentTransform::None;
}

void DisplayDevice::Present(int orientation) {
    if (!initialised_)
        return;
    const Surface& target = drawTarget_ != nullptr ? *drawTarget_ : backBuffer_;
    FrameView view = target.View();
    if (orientation != LayoutOrientation::Horizontal) {
        if (orientation == LayoutOrientation::Right)
            RotateClockwise(view, turned_);
        else
            RotateCounterClockwise(view, turned_);
        view = turned_.View();
    }
    presenter_.Present(view, CurrentTransform());
}

void DisplayDevice::Clear() {
    backBuffer_.Fill(0);
}

std::string_view DisplayDevice::VisiblePart(std::string_view text, int64_t x, int64_t right,
                                            const FontSpec& font) {
    return text.substr(0, VisibleTextLength(text.size(), x, right, text_.NarrowestAdvance(font)));
}

void DisplayDevice::DrawText(int x, int y, std::string_view text, int charWidth, int height,
                             uint32_t colour) {
    if (backBuffer_.IsEmpty() || text.empty())
        return;
    FontSpec font{faceName_, CellHeight(height), std::max(0, charWidth)};
    text = VisiblePart(text, x, backBuffer_.Clip().Right(), font);
    if (!text.empty())
        text_.Draw(backBuffer_.Target(), x, y, text, font, colour);
}

void DisplayDevice::DrawText(int x, int y, std::string_view text, int charWidth, int height, uint32_t colour,
                             uint32_t background) {
    if (backBuffer_.IsEmpty() || text.empty())
        return;
    FontSpec font{faceName_, CellHeight(height), std::max(0, charWidth)};
    text = VisiblePart(text, x, backBuffer_.Clip().Right(), font);
    if (text.empty())
        return;
    TextExtent extent = text_.Measure(text, font);
    backBuffer_.FillRect(Rect::FromSize(x, y, extent.width, extent.height), ColourRefTo565(background));
    text_.Draw(backBuffer_.Target(), x, y, text, font, colour);
}

void DisplayDevice::DrawTextInRect(const Rect& rect, std::string_view text, int charWidth, int height,
                                   uint32_t colour, TextAlign align, bool centreVertically) {
    FontSpec font{faceName_, CellHeight(height), std::max(0, charWidth)};
    DrawTextOn(backBuffer_, rect, text, font, colour, align, centreVertically);
}

void DisplayDevice::DrawTextOn(Surface& target, const Rect& rect, std::string_view text, const FontSpec& font,
                               uint32_t colour, TextAlign align, bool centreVertically) {
    if (target.IsEmpty() || text.empty() || rect.IsEmpty())
        return;
    // Text drawn into a rectangle stays inside it.
    const Rect clip = target.Clip().Intersected(rect);
    if (clip.IsEmpty())
        return;
    // Only what the rectangle can show is measured and drawn. A text with more characters than fit
    // the rectangle at the font's narrowest cannot fit it whatever its alignment: it is cut to what
    // fits, so that its beginning shows.
    text = VisiblePart(text, rect.Left(), rect.Right(), font);
    const TextExtent extent = text_.Measure(text, font);
    int64_t x = rect.Left();
    if (align == TextAlign::Center)
        x = rect.Left() + (int64_t{rect.Width()} - extent.width) / 2;
    else if (align == TextAlign::Right)
        x = int64_t{rect.Right()} - extent.width;
    const int64_t y = centreVertically ? rect.Top() + (int64_t{rect.Height()} - extent.height) / 2 : rect.Top();
    PixelTarget pixels = target.Target();
    pixels.clipLeft = clip.Left();
    pixels.clipTop = clip.Top();
    pixels.clipRight = clip.Right();
    pixels.clipBottom = clip.Bottom();
    // The rectangle lies within an int, and so does a text that starts within a text's width of it.
    text_.Draw(pixels, static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
               static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)), text, font, colour);
}

TextExtent DisplayDevice::MeasureText(std::string_view text, int charWidth, int height) {
    return text_.Measure(text, FontSpec{faceName_, CellHeight(height), std::max(0, charWidth)});
}

void DisplayDevice::LogNumber(long long value) {
    debug_.Write(std::to_string(value) + "\r\n");
}

void DisplayDevice::LogFloat(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    debug_.Write(std::string(buffer) + "\r\n");
}

void DisplayDevice::LogLastError() {
    std::string reason = presenter_.LastError();
    debug_.Write((reason.empty() ? std::string(kNoError) : reason) + std::string(kLineEnd));
}

} // namespace quelix
