#pragma once
// Frames compared with the PNG files kept in tests/frontend/app/golden/. QUELIX_UPDATE_GOLDEN=1 writes the
// frame there instead, to make or renew a golden frame after a deliberate change.

#include "frontend/app/test_driver.h"
#include "platform/memory_file_system.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <memory>

#include <string>

namespace quelix {

// Provided by fonts-dejavu-core (scripts/install-deps.sh); every golden frame is drawn with it.
inline constexpr const char* kGoldenPinnedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool GoldenFontPresent();

// Compares the session's last frame with golden/<name>.png pixel for pixel; a differing frame is written
// beside the build as <name>.actual.png so that it can be looked at.
void ExpectGoldenFrame(const DriverSession& session, const std::string& name);

// What every golden-frame cabinet stands on: its files, text drawn with the pinned font, and the session
// that the cabinet's constructor makes from Options() once its files are written.
struct GoldenCabinetBase {
    GoldenCabinetBase() { text.PinFontFile(kGoldenPinnedFont); }
    DriverOptions Options();
    void Run(const std::string& script);
    // Compares the last presented frame with golden/<name>.png, or writes it there when asked to.
    void ExpectGolden(const std::string& name) { ExpectGoldenFrame(*session, name); }

    MemoryFileSystem files;
    SdlTextRenderer text;
    std::unique_ptr<DriverSession> session;
};

} // namespace quelix
