/*
 * Reading only works once SDL video is initialised and Open has succeeded; the first Read after
 * Open or Release switches SDL to relative mode, and Release and the destructor switch it back
 * only when it was taken.
 */
#include "platform/sdl/sdl_relative_mouse.h"

#include <SDL.h>

namespace quelix {

SdlRelativeMouse::~SdlRelativeMouse() {
    Release();
}

bool SdlRelativeMouse::Open() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    open_ = true;
    return true;
}

std::optional<MouseMotion> SdlRelativeMouse::Read() {
    if (!open_)
        return std::nullopt;
    if (!held_) {
        // A failed switch leaves held_ false and returns nothing, so the next Read tries again.
        if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0)
            return std::nullopt;
        held_ = true;
        // What moved while the mouse was let go is not the player's browsing.
        SDL_GetRelativeMouseState(nullptr, nullptr);
    }
    MouseMotion motion;
    SDL_GetRelativeMouseState(&motion.dx, &motion.dy);
    return motion;
}

void SdlRelativeMouse::Release() {
    if (held_)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    held_ = false;
}

} // namespace quelix
