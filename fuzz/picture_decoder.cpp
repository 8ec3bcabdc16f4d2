// Picture files from a layout folder go through the decoder and into sprites: whatever the bytes,
// a picture comes out (or the placeholder) and drawing it stays inside the target.
#include "frontend/display/sprite.h"
#include "platform/memory_file_system.h"
#include "platform/sdl/sdl_picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Formats without a size check of ours (TIFF, ICO) may still ask for a huge buffer, which the
// allocator refuses, as it does outside the sanitizers.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelix;
    static SdlPictureDecoder decoder;
    MemoryFileSystem files;
    BlockTextRenderer text;
    NullDebugOutput debug;
    SpriteContext context{files, decoder, text, debug};
    std::string bytes(reinterpret_cast<const char*>(data), size);
    files.WriteFile("pic.png", bytes);

    Sprite sprite(context);
    sprite.CreateFromFile("pic.png");
    sprite.SetColourKey(0);
    sprite.SetGradualMode(size % 2 == 0);
    sprite.SetMask("pic.png");
    Surface target(64, 48);
    sprite.PlaceResized(-7, 5, 70, 30);
    sprite.Draw(target);
    sprite.DrawBlended(target, 128);
    sprite.Scroll(static_cast<ScrollDirection>(size % 4), static_cast<int>(size % 97));
    sprite.Place(40, 40);
    sprite.DrawBlended(target, 300);
    return 0;
}
