#pragma once
// The display device: owns the back buffer everything is composed into and puts it on the screen
// through a Presenter, once per frame, stretched to the display mode, mirrored or turned for cocktail
// tables, and turned by 90 degrees for vertical layouts.
#include "formats/config/config_modes.h"
#include "frontend/display/surface.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/presenter.h"
#include "platform/text_renderer.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

struct DisplayStartOptions {
    bool windowed = false; // a normal window of windowWidth by windowHeight; no mode change
    int windowWidth = 640;
    int windowHeight = 480;
    // Presenting by flipping: the back buffer has the display size and is shown as it is (no
    // stretch, mirror or cocktail turn).
    bool flipMode = false;
    bool vsync = true;
};

enum class TextAlign { Left, Center, Right };


class DisplayDevice {
public:
    DisplayDevice(FileSystem& files, DebugOutput& debug, Presenter& presenter, MessageBoxes& messages,
                  TextRenderer& text);
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    // The layout's size; before Start. Zero or less: the display size.
    void SetBufferSize(int width, int height);
    // Opens the display mode and makes the back buffer; writes "QuelixLog.txt". False on failure, with
    // the reason in that log; the caller releases (Stop) and retries.
    bool Start(int displayWidth, int displayHeight, int bitsPerPixel = 16,
               const DisplayStartOptions& options = {});
    // Releases the back buffer and the output (so that a launched game can have the screen).
    void Stop();
    bool Initialised() const { return initialised_; }

    // Shows the draw target (the back buffer unless another was set). orientation is the layout's
    // LAYOUTORIENTATION: 1 as it is, 2 turned 90 degrees clockwise, anything else 90 degrees
    // counter-clockwise.
    void Present(int orientation = LayoutOrientation::Horizontal);
    // Fills the back buffer with colour 0.
    void Clear();

    // GDI-style text on the back buffer (only what can be seen of it is measured and drawn): the font's cell height and average character width (0: the
    // face's own), colour as a Windows colour value 0x00BBGGRR. Text is Windows-1252.
    void DrawText(int x, int y, std::string_view text, int charWidth, int height, uint32_t colour);
    void DrawText(int x, int y, std::string_view text, int charWidth, int height, uint32_t colour,
                  uint32_t background);
    // Into a rectangle: horizontally aligned, and vertically centred or from the top.
    void DrawTextInRect(const Rect& rect, std::string_view text, int charWidth, int height, uint32_t colour,
                        TextAlign align = TextAlign::Center, bool centreVertically = true);
    // Same onto another surface (sprites, selection bars).
    void DrawTextOn(Surface& target, const Rect& rect, std::string_view text, const FontSpec& font,
                    uint32_t colour, TextAlign align, bool centreVertically);
    TextExtent MeasureText(std::string_view text, int charWidth, int height);
    // The face used by the text operations ("Arial" until set).
    void SetFaceName(std::string_view face) { faceName_ = std::string(face); }
    const std::string& FaceName() const { return faceName_; }
    TextRenderer& Text() { return text_; }

    Surface& BackBuffer() { return backBuffer_; }
    // The surface that Present shows; nullptr: the back buffer.
    void SetDrawTarget(Surface* target) { drawTarget_ = target; }

    void SetMirror(bool on) { mirror_ = on; }
    void SetCocktail(bool on) { cocktail_ = on; }
    bool Mirror() const { return mirror_; }
    bool Cocktail() const { return cocktail_; }

    int DisplayWidth() const { return displayWidth_; }
    int DisplayHeight() const { return displayHeight_; }
    int BufferWidth() const { return bufferWidth_; }
    int BufferHeight() const { return bufferHeight_; }
    bool Windowed() const { return options_.windowed; }

    // Debug output helpers: the value followed by "\r\n".
    void LogNumber(long long value);
    void LogFloat(double value); // "%f"
    void LogLastError();         // the presenter's last error text

    // What Present hands to the presenter for the current settings (for tests and the test driver).
    PresentTransform CurrentTransform() const;

private:
    // The leading part of a text that can be seen when it starts at x and is cut off at right.
    std::string_view VisiblePart(std::string_view text, int64_t x, int64_t right, const FontSpec& font);

    FileSystem& files_;
    DebugOutput& debug_;
    Presenter& presenter_;
    MessageBoxes& messages_;
    TextRenderer& text_;

    int displayWidth_ = 640;
    int displayHeight_ = 480;
    int bitsPerPixel_ = 16;
    int bufferWidth_ = -1;
    int bufferHeight_ = -1;
    bool bufferSizeSet_ = false;
    DisplayStartOptions options_;
    bool mirror_ = false;
    bool cocktail_ = false;
    bool initialised_ = false;
    std::string faceName_ = "Arial";
    Surface backBuffer_;
    Surface turned_; // the frame turned for vertical layouts
    Surface* drawTarget_ = nullptr;
};

} // namespace quelix
