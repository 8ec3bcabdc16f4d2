#include "tests/frontend/app/support/menu_cabinet.h"

#include "frontend/display/layout/demo_layout.h"
#include "platform/png_writer.h"

#include <gtest/gtest.h>

namespace quelix::testing {

namespace {

std::unique_ptr<DriverSession> StandardSession(FileSystem& files, ledwiz::Transport* lightingTransport) {
    DriverOptions options;
    options.standardSubsystems = true;
    options.lightingTransport = lightingTransport;
    return std::make_unique<DriverSession>(files, options);
}

} // namespace

MenuCabinet::MenuCabinet(std::vector<std::string> games, bool pictures, const std::string& extraConfig,
                         ledwiz::Transport* lightingTransport)
    : session(StandardSession(files, lightingTransport)), subsystems(*session->standard) {
    files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
    files.AddFile("Quelix.cfg", "CONFIGNAME=Menu test\r\n"
                                  "ROMDIR=roms\r\n"
                                  "ROMEXTENSION=zip\r\n"
                                  "SNAPDIR=snap\r\n"
                                  "SNAPEXTENSION=png\r\n"
                                  "TEMPLATEDIR=layouts\\Demo\r\n"
                                  "METADATADIR=metadata\r\n"
                                  "MAMEEXE=/usr/games/mame\r\n"
                                  "SORTED=NO\r\nSORTED2=YES\r\nDYNALIST=NO\r\n"
                                  "RESOLUTIONX=640\r\nRESOLUTIONY=480\r\n"
                                  "WINDOWMODE=YES\r\nWINDOWWIDTH=640\r\nWINDOWHEIGHT=480\r\n"
                                  "SCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n"
                                  "PASSWORDENABLED=NO\r\nESCAPEKILLPROCESS=YES\r\n"
                                  "GAMEDEMODELAY=30000\r\n" +
                                      extraConfig);
    files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                    "PLAYER2_START=50\r\nESCAPE=27\r\n");
    std::string titles;
    for (const std::string& game : games) {
        files.AddFile("roms\\" + game + ".zip", "");
        titles += game + " \"Title of " + game + "\"\r\n";
    }
    files.AddFile("metadata\\FullList.txt", titles);
    std::string error;
    files.AddFolder("layouts\\Demo");
    EXPECT_TRUE(WriteDemoLayout(files, "layouts\\Demo", &error)) << error;
    if (!pictures)
        return;
    for (const DemoPicture& picture : DemoLayoutPictures()) {
        uint16_t colour = Rgb565(40, 40, 40);
        if (picture.name == "background.png")
            colour = kBackgroundColour;
        else if (picture.name == "selection.png")
            colour = kSelectionColour;
        else if (picture.name == "snap.png")
            colour = kSnapColour;
        WritePicture("layouts\\Demo\\" + std::string(picture.name), picture.width, picture.height, colour);
    }
}

void MenuCabinet::WritePicture(const std::string& path, int width, int height, uint16_t colour) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, colour);
    files.AddFile(path, EncodePng565(pixels.data(), width, height, width));
}

void MenuCabinet::UseLegacyLayout(const std::string& lines) {
    files.AddFile("/usr/games/mame", "");
    const std::string folder = "layouts\\Demo\\";
    for (const char* name : {"Layout.png", "MissingMarquee.png", "Selection.png", "MissingSnapShot.png",
                             "ListSelection.png", "ListBkGround.png", "Custom3.png", "Custom4.png", "Custom0.png",
                             "MissingCustom1.png", "MissingCustom2.png"})
        WritePicture(folder + name, 16, 16, Rgb565(40, 80, 120));
    files.AddFile(folder + "Layout.cfg", lines);
}

bool MenuCabinet::Start() {
    return session->Start();
}

void MenuCabinet::Run(const std::string& script) {
    std::string error;
    auto parsed = ParseDriverScript(script, error);
    ASSERT_TRUE(parsed) << error;
    // Long enough after the last step for the front end to take it (a frame can jump past a short end).
    if (!parsed->end && !parsed->steps.empty())
        parsed->end = parsed->steps.back().at + 100;
    session->Run(*parsed);
}

uint16_t MenuCabinet::Pixel(int x, int y) const {
    const auto* frame = session->LastFrame();
    if (!frame || x < 0 || y < 0 || x >= frame->width || y >= frame->height)
        return 0;
    return frame->pixels[static_cast<size_t>(y) * frame->width + x];
}

} // namespace quelix::testing
