#include "platform/sdl/sdl_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace quelix {

bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // The X library is already loaded by SDL's X11 driver; taking its functions from there keeps the
    // program from linking it for three calls.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr)
        return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetWindowProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                      unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(x11, "XInternAtom"));
    auto getProperty = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(x11, "XGetWindowProperty"));
    auto xFree = reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFree"));
    bool found = true;
    if (internAtom != nullptr && getProperty != nullptr && xFree != nullptr) {
        Display* display = info.info.x11.display;
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        found = false;
        if (check != 0) { // the atom exists only once some window manager made it
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            const Atom windowType = 33; // XA_WINDOW
            if (getProperty(display, DefaultRootWindow(display), check, 0, 1, False, windowType, &type, &format,
                            &count, &after, &data) == 0 &&
                type == windowType && count == 1)
                found = true;
            if (data != nullptr)
                xFree(data);
        }
    }
    SDL_UnloadObject(x11);
    return found;
#else
    (void)window;
    return true;
#endif
}

} // namespace quelix
