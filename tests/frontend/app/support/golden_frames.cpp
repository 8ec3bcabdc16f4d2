#include "support/golden_frames.h"

#include "platform/png_writer.h"
#include "platform/sdl/sdl_picture_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quelix {
namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(QUELIX_SOURCE_DIR) + "/tests/frontend/app/golden/" + name + ".png";
}

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

bool GoldenFontPresent() {
    return std::filesystem::exists(kGoldenPinnedFont);
}

void ExpectGoldenFrame(const DriverSession& session, const std::string& name) {
    const auto* frame = session.LastFrame();
    ASSERT_NE(frame, nullptr);
    const std::string png = EncodePng565(frame->pixels.data(), frame->width, frame->height, frame->width);
    if (const char* update = std::getenv("QUELIX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        WriteHostFile(GoldenPath(name), png);
        return;
    }
    const std::string kept = ReadHostFile(GoldenPath(name));
    ASSERT_FALSE(kept.empty()) << GoldenPath(name) << " is missing (QUELIX_UPDATE_GOLDEN=1 makes it)";
    SdlPictureDecoder decoder;
    const auto expected = decoder.Decode(kept);
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->width, frame->width);
    ASSERT_EQ(expected->height, frame->height);
    size_t differing = 0;
    std::string first;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            const size_t at = static_cast<size_t>(y) * frame->width + x;
            if (expected->pixels[at] != frame->pixels[at] && differing++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    if (differing != 0)
        WriteHostFile(std::string(QUELIX_BINARY_DIR) + "/" + name + ".actual.png", png);
    EXPECT_EQ(differing, 0u) << name << ": first differing pixel at " << first;
}

DriverOptions GoldenCabinetBase::Options() {
    DriverOptions options;
    options.standardSubsystems = true;
    options.text = &text;
    return options;
}

void GoldenCabinetBase::Run(const std::string& script) {
    std::string error;
    auto parsed = ParseDriverScript(script, error);
    ASSERT_TRUE(parsed) << error;
    session->Run(*parsed);
}

} // namespace quelix
