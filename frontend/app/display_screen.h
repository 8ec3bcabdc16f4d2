#pragma once
// The front end's Screen over the display device and the presenter it shows frames through.
#include "frontend/app/screen.h"
#include "frontend/display/display_device.h"

namespace quelix {

class DisplayScreen final : public Screen {
public:
    DisplayScreen(DisplayDevice& device, Presenter& presenter) : device_(device), presenter_(presenter) {}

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
    std::string LastError() const override { return presenter_.LastError(); }
    int RefreshRate() const override { return presenter_.RefreshRate(); }
    bool Damaged() const override { return presenter_.Damaged(); }
    void Raise() override { presenter_.Raise(); }

private:
    DisplayDevice& device_;
    Presenter& presenter_;
};

} // namespace quelix
