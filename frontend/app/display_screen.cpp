#include "frontend/app/display_screen.h"

namespace quelix {

bool DisplayScreen::Start(const DisplayMode& mode, int bufferWidth, int bufferHeight) {
    device_.Stop();
    device_.SetBufferSize(bufferWidth, bufferHeight);
    DisplayStartOptions options;
    options.windowed = mode.windowed;
    options.windowWidth = mode.windowWidth;
    options.windowHeight = mode.windowHeight;
    options.vsync = mode.vsync;
    return device_.Start(mode.width, mode.height, 16, options);
}

} // namespace quelix
