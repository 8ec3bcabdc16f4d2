#include "frontend/app/lists/plug_n_play_scan.h"

#include "formats/lists/rom_name.h"
#include "frontend/app/lists/list_texts.h"
#include "frontend/app/lists/rom_folder_scan.h"
#include "platform/log.h"

namespace quelix {

std::vector<std::string> ScanPlugNPlayModules(FileSystem& fileSystem, DebugOutput& log) {
    std::vector<std::string> modules;
    for (const auto& file : ListFolderFiles(fileSystem, log, kPlugNPlayFolder, kErrorBrowsingPnpDirLog).names) {
        if (MatchesExtension(file, kPlugNPlayExtension))
            modules.emplace_back(RomNameOf(file));
    }
    if (modules.empty())
        log.Write(std::string(kNoPngFoundLog) + "\r\n");
    return modules;
}

} // namespace quelix
