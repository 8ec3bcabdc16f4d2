#pragma once
// The front end's Screen over the display device.
#include "frontend/app/screen.h"
#include "frontend/display/display_device.h"

namespace quelix {

class DisplayScreen final : public Screen {
public:
    explicit DisplayScreen(DisplayDevice& device) : device_(device) {}

    bool Start(const DisplayMode& mode, int bufferWidth, int bufferHeight) override;
    void Stop() override { device_.Stop(); }
    bool Usable() const override { return device_.Initialised(); }
    void Clear() override { device_.Clear(); }
    void DrawText(int x, int y, std::string_view text, int height, uint32_t colour) override {
        device_.DrawText(x, y, text, 0, height, colour);
    }
    void Present(int orientation) override { device_.Present(orientation); }
    void SetMirror(bool mirror) override { device_.SetMirror(mirror); }
    void SetCocktail(bool cocktail) override { device_.SetCocktail(cocktail); }

    DisplayDevice& Device() { return device_; }

private:
    DisplayDevice& device_;
};

} // namespace quelix
