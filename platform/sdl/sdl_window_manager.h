#pragma once
// Whether a window manager looks after the window's screen. A bare X server (a cabinet's usual
// session: startx and no window manager) honours no full-screen request, and SDL waits about 100 ms
// for an answer to each; there a borderless window the size of the display is what full screen is.
struct SDL_Window;

namespace quelix {

// True unless the window is on an X server where no window manager has announced itself
// (_NET_SUPPORTING_WM_CHECK on the root window); other video systems always have one.
bool HasWindowManager(SDL_Window* window);

} // namespace quelix
