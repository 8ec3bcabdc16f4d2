#pragma once
// What the front end's start-up and loop ask of the display: open it in a mode, clear, draw a line of
// text, present the composed frame (turned for the layout's orientation), release it for a game.
#include "platform/presenter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

class Screen {
public:
    virtual ~Screen() = default;
    // Opens the display; bufferWidth/bufferHeight is the size frames are composed at (0: the mode's).
    virtual bool Start(const DisplayMode& mode, int bufferWidth, int bufferHeight) = 0;
    virtual void Stop() = 0;
    virtual bool Usable() const = 0;
    virtual void Clear() = 0;
    // colour is a Windows colour value 0x00BBGGRR.
    virtual void DrawText(int x, int y, std::string_view text, int height, uint32_t colour) = 0;
    // orientation: LAYOUTORIENTATION (1 as composed, 2 and 3 turned by 90 degrees either way).
    virtual void Present(int orientation) = 0;
    virtual void SetMirror(bool mirror) = 0;
    virtual void SetCocktail(bool cocktail) = 0;
    // Why the last Start failed ("" when not known).
    virtual std::string LastError() const { return {}; }
    // The display's refresh rate in Hz, which paces frames where nothing else does.
    virtual int RefreshRate() const { return 60; }
    // The output lost what it showed (uncovered, resized, re-opened): the next frame must be presented
    // even when nothing in it changed.
    virtual bool Damaged() const { return false; }
    // Brings the front end's window to the front with the keyboard focus.
    virtual void Raise() {}
};

} // namespace quelix
