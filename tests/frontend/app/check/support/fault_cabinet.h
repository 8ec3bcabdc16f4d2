#pragma once
// Cabinets on disk for the owner's check: a healthy one, and one with a fault of every kind the
// check tells (a missing rom folder, an emulator that is not executable, a missing and an unreadable
// picture, a layout script and a plug-in that do not compile, a plug-in that is listed but missing).
#include "platform/picture_decoder.h"

#include <filesystem>
#include <string>

namespace quelix::testing {

// A folder of its own under the temporary folder, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a healthy cabinet into folder: configuration, rom folder, an executable emulator, a layout
// with pictures, a layout script and a plug-in that compile.
void WriteHealthyCabinet(const std::filesystem::path& folder);
// Writes the healthy cabinet, then breaks one thing of each kind.
void WriteFaultCabinet(const std::filesystem::path& folder);
// What the check prints for the fault cabinet after its header line.
extern const char* const kFaultCabinetReport;

// Writes a text file (creating its folders).
void WriteText(const std::filesystem::path& path, const std::string& text);

// Decodes what begins as a PNG file; anything else is no picture.
class PngSignatureDecoder final : public PictureDecoder {
public:
    std::optional<Picture565> Decode(std::string_view bytes) override;
};

} // namespace quelix::testing
