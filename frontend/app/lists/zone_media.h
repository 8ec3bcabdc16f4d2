#pragma once
// Where the per-game zones of the layout (snap, custom1, custom2, marquee) find the selected game's
// picture and video: the folders of the game's own configuration in a multi-emulator list, and the
// parent's pictures for a clone that has none of its own.
#include "frontend/app/lists/game_list_settings.h"
#include "frontend/app/lists/game_metadata.h"

#include <string>
#include <string_view>

namespace quelix {

class FileSystem;

enum class MediaZone { Snap, Custom1, Custom2, Marquee };

struct ZoneFolders {
    std::string pictureFolder;
    std::string videoFolder;       // empty for the marquee, which has no video
    std::string replacementFolder; // folder of the zone's own replacement picture
};

// The configuration keys a zone takes its folders from (videoKey empty for the marquee).
struct ZoneFolderKeys {
    std::string_view pictureKey;
    std::string_view videoKey;
    std::string_view replacementKey;
};
ZoneFolderKeys ZoneFolderKeysOf(MediaZone zone);

// The folders of a multi-emulator entry: LookUpConfigKey on the entry's configuration file for each
// key, followed by "\" (a missing key gives "\" alone). Without settings.lookUpConfigKey every value
// is missing.
ZoneFolders MultiEmulatorZoneFolders(MediaZone zone, std::string_view entryConfiguration,
                                     const GameListSettings& settings);

// The name a zone shows for a rom: the rom's own, or, when a clone list is loaded, the rom's picture
// (pictureFolder + rom "." snapExtension) is missing and the rom has a parent, the parent's. The
// parent's picture is not tested here; a missing one falls back to the replacement picture as usual.
std::string ZonePictureBaseName(FileSystem& fileSystem, std::string_view pictureFolder,
                                std::string_view romName, std::string_view snapExtension,
                                const GameMetadata& metadata);

} // namespace quelix
