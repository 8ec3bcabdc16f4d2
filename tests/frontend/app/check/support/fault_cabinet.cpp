#include "support/fault_cabinet.h"

#include "formats/layout/layout_writer.h"
#include "platform/disk_file_system.h"
#include "platform/png_writer.h"

#include <fstream>
#include <unistd.h>
#include <vector>

namespace quelix::testing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(fs::temp_directory_path() / ("quelix-check-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

void WritePicture(const fs::path& path) {
    std::vector<uint16_t> pixels(8 * 8, 0x07E0);
    WriteText(path, EncodePng565(pixels.data(), 8, 8, 8));
}

void Show(LayoutRecord& object, std::string picture) {
    object.visible = -1;
    object.width = 8;
    object.height = 8;
    object.imagefilename = std::move(picture);
}

} // namespace

void WriteHealthyCabinet(const fs::path& folder) {
    WriteText(folder / "config.quelix", "CONFIGNAME=Cabinet.cfg\r\n");
    WriteText(folder / "Cabinet.cfg", "ROMDIR=roms\r\n"
                                      "ROMEXTENSION=zip\r\n"
                                      "MAMEEXE=emulator\\runme -skip_gameinfo\r\n"
                                      "TEMPLATEDIR=layout\r\n"
                                      "PLUGINDIR=plugins\r\n");
    WriteText(folder / "roms" / "pong.zip", "");
    WriteText(folder / "emulator" / "runme", "#!/bin/sh\n");
    fs::permissions(folder / "emulator" / "runme", fs::perms::owner_all | fs::perms::group_read);

    LayoutSource source = DefaultLayoutSource();
    for (LayoutRecord& object : source.objects)
        object.visible = 0;
    Show(source.objects[kKindSnap], "snap.png");
    Show(source.objects[kKindMarquee], "marquee.png");
    Show(source.objects[kKindLayout], "background.png");
    DiskFileSystem files(folder.string());
    fs::create_directories(folder / "layout");
    std::string error;
    WriteLayoutFile(files, "layout\\Layout.cfg", source, &error);
    for (const char* picture : {"snap.png", "marquee.png", "background.png"})
        WritePicture(folder / "layout" / picture);

    WriteText(folder / "layout" / "Quelix.vbs", "FRAMESCRIPT=YES;\r\n"
                                                "QuelixDef CommonFunctions\r\n"
                                                "Function Twice(x)\r\n"
                                                "  Twice = x * 2\r\n"
                                                "End Function\r\n"
                                                "end QuelixDef\r\n"
                                                "QuelixEvent OnInitConfig\r\n"
                                                "If Twice(1) = 2 Then\r\n"
                                                "  n = 1\r\n"
                                                "End If\r\n"
                                                "end QuelixEvent\r\n"
                                                "QuelixEvent OnFrameDisplay\r\n"
                                                "  x = Twice(2)\r\n"
                                                "end QuelixEvent\r\n");
    WriteText(folder / "plugins" / "Cabinet.cfg.plugin.load", "Clock.qlxplug\r\n");
    WriteText(folder / "plugins" / "Clock.qlxplug", "QuelixEvent PluginInit\r\n"
                                                    "  t = Now\r\n"
                                                    "end QuelixEvent\r\n");
}

void WriteFaultCabinet(const fs::path& folder) {
    WriteHealthyCabinet(folder);
    fs::remove_all(folder / "roms");
    fs::permissions(folder / "emulator" / "runme", fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(folder / "layout" / "snap.png");
    WriteText(folder / "layout" / "marquee.png", "not a picture");
    WriteText(folder / "layout" / "Quelix.vbs", "FRAMESCRIPT=YES;\r\n"
                                                "QuelixDef CommonFunctions\r\n"
                                                "Function Twice(x)\r\n"
                                                "  Twice = x * 2\r\n"
                                                "End Function\r\n"
                                                "end QuelixDef\r\n"
                                                "QuelixEvent OnInitConfig\r\n"
                                                "If Twice(1) = 2 Then\r\n"
                                                "  n = 1\r\n"
                                                "End Iff\r\n"
                                                "end QuelixEvent\r\n"
                                                "QuelixEvent OnFrameDisplay\r\n"
                                                "  x = Twice(2)\r\n"
                                                "end QuelixEvent\r\n");
    WriteText(folder / "plugins" / "Cabinet.cfg.plugin.load", "Clock.qlxplug\r\nGone.qlxplug\r\n");
    WriteText(folder / "plugins" / "Clock.qlxplug", "QuelixEvent PluginInit\r\n"
                                                    "  t = (Now +\r\n"
                                                    "end QuelixEvent\r\n");
}

const char* const kFaultCabinetReport =
    "Cabinet.cfg: ROMDIR: the rom folder does not exist (roms\\)\n"
    "Cabinet.cfg: MAMEEXE: the emulator is not executable: emulator\\runme\n"
    "layout\\Layout.cfg: the picture does not exist: snap.png\n"
    "layout\\Layout.cfg: the picture cannot be read: marquee.png\n"
    "layout\\Quelix.vbs: line 10: OnInitConfig does not compile: Expected statement\n"
    "plugins\\Cabinet.cfg.plugin.load: the plug-in does not exist: Gone.qlxplug\n"
    "plugins\\Clock.qlxplug: line 2: PluginInit does not compile: Expected expression\n"
    "7 problems found.\n";

std::optional<Picture565> PngSignatureDecoder::Decode(std::string_view bytes) {
    if (bytes.substr(0, 4) != "\x89PNG")
        return std::nullopt;
    Picture565 picture;
    picture.width = 1;
    picture.height = 1;
    picture.pixels = {0};
    return picture;
}

} // namespace quelix::testing
