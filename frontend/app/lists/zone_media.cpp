#include "frontend/app/lists/zone_media.h"

#include "platform/file_system.h"

namespace quelix {

ZoneFolderKeys ZoneFolderKeysOf(MediaZone zone) {
    switch (zone) {
    case MediaZone::Snap:
        return {"SNAPDIR", "SNAPVIDEODIR", "TEMPLATEDIR"};
    case MediaZone::Custom1:
        return {"CUSTOMDIR1", "CUSTOM1VIDEODIR", "TEMPLATEDIR"};
    case MediaZone::Custom2:
        return {"CUSTOMDIR2", "CUSTOM2VIDEODIR", "TEMPLATEDIR"};
    case MediaZone::Marquee:
        break;
    }
    return {"MARQUEEDIR", "", "TEMPLATEDIR"};
}

ZoneFolders MultiEmulatorZoneFolders(MediaZone zone, std::string_view entryConfiguration,
                                     const GameListSettings& settings) {
    auto folder = [&](std::string_view key) {
        std::string value = settings.lookUpConfigKey ? settings.lookUpConfigKey(entryConfiguration, key) : "";
        value += '\\';
        return value;
    };
    ZoneFolderKeys keys = ZoneFolderKeysOf(zone);
    ZoneFolders folders;
    folders.pictureFolder = folder(keys.pictureKey);
    if (!keys.videoKey.empty())
        folders.videoFolder = folder(keys.videoKey);
    folders.replacementFolder = folder(keys.replacementKey);
    return folders;
}

std::string ZonePictureBaseName(FileSystem& fileSystem, std::string_view pictureFolder,
                                std::string_view romName, std::string_view snapExtension,
                                const GameMetadata& metadata) {
    if (!metadata.cloneListLoaded)
        return std::string(romName);
    std::string own(pictureFolder);
    own += romName;
    own += '.';
    own += snapExtension;
    if (fileSystem.IsFile(own))
        return std::string(romName);
    std::string_view parent = metadata.ParentOf(romName);
    return parent.empty() ? std::string(romName) : std::string(parent);
}

} // namespace quelix
