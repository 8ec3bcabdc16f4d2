#pragma once
// The check made when a layout of the old kind is activated: every missing file (the emulator, the
// title list, the layout's pictures, the screen-saver pictures) is collected, in a fixed order, into
// one message, so the owner sees all of them at once.
#include "formats/layout/legacy_layout.h"

#include <functional>
#include <string>
#include <string_view>

namespace quelix {

struct FrontEndConfig;
class FileSystem;
class MessageBoxes;

struct LegacyCheckContext {
    FileSystem* files = nullptr;
    // The host's program search path (folders separated by ":"), for an emulator given by bare name.
    std::string searchPath;
};

// The program MAMEEXE names, as the check looks for it: the whole value when that file exists (paths
// such as "/opt/mame-0.261/mame" keep their "-"), else the value cut before its first " -" (the
// arguments), a bare name found on the search path. The answer is the path that exists, or, when
// none does, the path that was looked for.
struct EmulatorLookup {
    std::string path;
    bool found = false;
};
EmulatorLookup FindEmulatorProgram(std::string_view mameExe, const LegacyCheckContext& context);

// The problems, each line ending in CR LF, in the order the owner reads them; empty when the layout
// can be used.
std::string CollectLegacyLayoutProblems(const FrontEndConfig& config, const LegacyLayout& layout,
                                        const LegacyCheckContext& context);

// Collects the problems; when there are any, shows the cursor (showCursor), one message box with every
// line and the advice to use the configuration manager, and answers false.
bool CheckLegacyLayout(const FrontEndConfig& config, const LegacyLayout& layout, const LegacyCheckContext& context,
                       MessageBoxes& messages, const std::function<void()>& showCursor);

} // namespace quelix
