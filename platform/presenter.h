#pragma once
// Shows composed 16-bit 5-6-5 frames. The display device composes into memory surfaces; a presenter
// only puts the finished frame on the output: an SDL window (full screen or windowed), or memory for
// tests. Scaling a frame of another size onto the output is the presenter's job.
#include <cstdint>
#include <string>
#include <vector>

namespace quelix {

struct DisplayMode {
    int width = 640;  // the full-screen display size (RESOLUTIONX, RESOLUTIONY)
    int height = 480;
    bool windowed = false;
    int windowWidth = 640;
    int windowHeight = 480;
    bool vsync = true;
    std::string title = "Quelix Front-End";
};

// A view of 16-bit 5-6-5 pixels; pitch is counted in pixels.
struct FrameView {
    const uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

enum class PresentTransform {
    None,
    Mirror,    // left to right
    Rotate180, // cocktail: mirrored both ways
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // Opens (or re-opens with a new mode) the output. False when the mode cannot be set.
    virtual bool Open(const DisplayMode& mode) = 0;
    // Releases the output, so that a launched game can take the screen.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Shows the frame stretched over the whole output (or copied when the sizes are equal).
    virtual void Present(const FrameView& frame, PresentTransform transform) = 0;
    // Why the last Open failed, for the display start-up log ("" when not known).
    virtual std::string LastError() const { return {}; }
    // The output's refresh rate in Hz, for pacing frames when nothing else does (no vertical sync).
    virtual int RefreshRate() const { return 60; }
    // The output lost what it showed (uncovered, resized, re-opened): the next frame must be presented
    // even when nothing in it changed.
    virtual bool Damaged() const { return false; }
    // Brings the output's window to the front and asks for the keyboard focus (after a game, where
    // no window manager hands it back).
    virtual void Raise() {}
};

// Keeps what was presented, at the output size after scaling and transform, for tests and the test
// driver; can write each frame as a PNG file.
class MemoryPresenter final : public Presenter {
public:
    bool Open(const DisplayMode& mode) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void Present(const FrameView& frame, PresentTransform transform) override;

    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<uint16_t> pixels;
    };
    const std::vector<Frame>& Frames() const { return frames_; }
    const DisplayMode& Mode() const { return mode_; }
    int OpenCount() const { return openCount_; }
    void FailOpens(int count) { failOpens_ = count; } // the next `count` opens fail
    // Keeps only the last `count` frames (0: all).
    void KeepLast(size_t count) { keepLast_ = count; }
    size_t PresentedCount() const { return presented_; }
    // Stands for the output losing what it showed (a window uncovered); the next present clears it.
    void Damage() { damaged_ = true; }
    bool Damaged() const override { return damaged_; }

private:
    DisplayMode mode_;
    bool damaged_ = false;
    bool open_ = false;
    int openCount_ = 0;
    int failOpens_ = 0;
    size_t keepLast_ = 0;
    size_t presented_ = 0;
    std::vector<Frame> frames_;
};

// Scales (nearest neighbour) and transforms a frame into an output of outWidth by outHeight.
void ScaleFrame(const FrameView& frame, PresentTransform transform, int outWidth, int outHeight,
                std::vector<uint16_t>& out);

// Writes 5-6-5 pixels as an RGB PNG file (host path). False on any write error.
bool WritePng565(const std::string& hostPath, const uint16_t* pixels, int width, int height, int pitch);

} // namespace quelix
