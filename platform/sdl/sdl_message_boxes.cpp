#include "platform/sdl/sdl_message_boxes.h"

#include "platform/text.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace quelix {

std::string MessageBoxText(std::string_view text) {
    std::string utf8;
    for (const char ch : Cp1252ToUtf8(text)) {
        if (ch == '\0')
            utf8 += "\xEF\xBF\xBD";
        else
            utf8 += ch;
    }
    return utf8;
}

bool SdlMessageBoxes::CanShow() const {
    if (!interactive_ || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The dummy and off-screen drivers have no screen to show a box on.
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
        return false;
    return SDL_GetNumVideoDisplays() > 0;
}

void SdlMessageBoxes::Show(std::string_view text, std::string_view caption) {
    debug_.Write("MESSAGE: ");
    debug_.Write(text);
    debug_.Write("\r\n");
    if (!CanShow())
        return;
    std::string utf8Text = MessageBoxText(text);
    std::string utf8Caption = MessageBoxText(caption);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(),
                                 presenter_ != nullptr ? presenter_->Window() : nullptr) != 0)
        debug_.Write(std::string("Message box not shown: ") + SDL_GetError() + "\r\n");
}

} // namespace quelix
