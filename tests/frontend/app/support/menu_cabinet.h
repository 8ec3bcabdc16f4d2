#pragma once
// A small cabinet in memory with the demo layout, for tests of the menu, the launcher and the layout
// as the standard subsystems run them through the test driver.
#include "frontend/app/standard_subsystems.h"
#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"

#include <memory>
#include <string>
#include <vector>

namespace quelix::testing {

// Solid colours of the cabinet's pictures, so that frames can be read back.
inline constexpr uint16_t kBackgroundColour = Rgb565(0, 0, 128);
inline constexpr uint16_t kSelectionColour = Rgb565(255, 0, 0);
inline constexpr uint16_t kSnapColour = Rgb565(0, 255, 0);
inline constexpr uint16_t kPongSnapColour = Rgb565(255, 255, 0);

struct MenuCabinet {
    // The demo cabinet's configuration and keys, roms for `games` and titles for them, the demo
    // layout in "layouts\Demo\", and (with pictures) one solid picture for each picture it names.
    explicit MenuCabinet(std::vector<std::string> games = {"breakout", "pong", "pongd", "rebound"},
                         bool pictures = true, const std::string& extraConfig = "",
                         ledwiz::Transport* lightingTransport = nullptr);

    // Starts the front end on the cabinet; false when start-up failed.
    bool Start();
    void Run(const std::string& script);
    FrontEnd& Front() { return *session->frontEnd; }
    // The last presented frame's pixel (the layout and the window are both 640 by 480).
    uint16_t Pixel(int x, int y) const;
    // Writes a solid picture file.
    void WritePicture(const std::string& path, int width, int height, uint16_t colour);
    // Replaces the demo layout with an old-generation Layout.cfg of these lines, with the pictures its
    // default elements need.
    void UseLegacyLayout(const std::string& lines);

    MemoryFileSystem files;
    // Made with the cabinet (nothing is read before Start), with the real subsystems.
    std::unique_ptr<DriverSession> session;
    StandardSubsystems& subsystems;
};

// The demo layout's text list geometry: row k's top, and a point inside its selection bar that no
// title reaches.
inline int RowTop(int row) {
    return 40 + row * 24;
}
inline int BarProbeX() {
    return 277;
}

} // namespace quelix::testing
