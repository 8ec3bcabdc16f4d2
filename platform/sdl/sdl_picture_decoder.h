#pragma once
// Picture files (PNG, JPEG, BMP, GIF, TIFF, ICO: what the system's decoder reads) decoded into 5-6-5 pixels;
// palette pictures are expanded and pictures with an alpha channel are composed onto black.
#include "platform/picture_decoder.h"

namespace quelix {

class SdlPictureDecoder final : public PictureDecoder {
public:
    std::optional<Picture565> Decode(std::string_view bytes) override;
};

} // namespace quelix
