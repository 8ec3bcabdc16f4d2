#pragma once
// Message boxes on the screen through SDL while a display is up, and always in the debug output so a
// cabinet without anyone watching still leaves a trace. Texts are Windows-1252.
#include "platform/log.h"
#include "platform/message_box.h"

struct SDL_Window;

namespace quelix {

class SdlMessageBoxes final : public MessageBoxes {
public:
    explicit SdlMessageBoxes(DebugOutput& debug) : debug_(debug) {}
    // The window the boxes belong to (nullptr: none; boxes then still show while SDL video runs).
    void SetWindow(SDL_Window* window) { window_ = window; }
    // Off: only the debug output (a run without anyone to press OK).
    void SetInteractive(bool on) { interactive_ = on; }
    void Show(std::string_view text, std::string_view caption) override;

    // Whether a box would be shown on the screen now.
    bool CanShow() const;

private:
    DebugOutput& debug_;
    SDL_Window* window_ = nullptr;
    bool interactive_ = true;
};

} // namespace quelix
