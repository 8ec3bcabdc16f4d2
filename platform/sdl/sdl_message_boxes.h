#pragma once
// Message boxes on the screen through SDL while a display is up, and always in the debug output so a
// cabinet without anyone watching still leaves a trace. Texts are Windows-1252.
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/sdl/sdl_presenter.h"

#include <string>
#include <string_view>

namespace quelix {

// The text SDL shows for a Windows-1252 message: UTF-8, with each NUL byte (a C string's end, which
// would cut off the rest of the message, often the part that says what to do) as U+FFFD.
std::string MessageBoxText(std::string_view text);

class SdlMessageBoxes final : public MessageBoxes {
public:
    explicit SdlMessageBoxes(DebugOutput& debug) : debug_(debug) {}
    // The boxes belong to the presenter's window while it has one (it changes when the display is
    // rebuilt); without one they still show while SDL video runs.
    void SetPresenter(const SdlPresenter* presenter) { presenter_ = presenter; }
    // Off: only the debug output (a run without anyone to press OK).
    void SetInteractive(bool on) { interactive_ = on; }
    void Show(std::string_view text, std::string_view caption) override;

    // Whether a box would be shown on the screen now.
    bool CanShow() const;

private:
    DebugOutput& debug_;
    const SdlPresenter* presenter_ = nullptr;
    bool interactive_ = true;
};

} // namespace quelix
