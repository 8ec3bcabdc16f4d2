#pragma once
// Text through SDL2_ttf (FreeType). Faces are found by name with fontconfig, so "Arial" gives a face
// with the same metrics (Liberation Sans). Fonts are sized so that their cell height is the height
// asked for, as GDI does, and stretched sideways when an average character width is given. Faces
// and rendered texts are cached.
#include "platform/log.h"
#include "platform/text_renderer.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace quelix {

class SdlTextRenderer final : public TextRenderer {
public:
    explicit SdlTextRenderer(DebugOutput* debug = nullptr);
    ~SdlTextRenderer() override;
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    bool Ready() const { return ready_; }
    TextExtent Measure(std::string_view text, const FontSpec& font) override;
    // Only the characters that can reach the target's clip rectangle are rendered.
    void Draw(const PixelTarget& target, int x, int y, std::string_view text, const FontSpec& font,
              uint32_t colour) override;
    double NarrowestAdvance(const FontSpec& font) override;

    // The font file fontconfig chooses for a face name ("" when none).
    std::string FontFileFor(const std::string& face, bool bold);
    // Every face is drawn from this font file, whatever fontconfig would choose: frames that tests
    // compare pixel for pixel do not change when the system's fonts do.
    void PinFontFile(std::string path) {
        pinnedFile_ = std::move(path);
        files_.clear();
    }

private:
    struct Font {
        TTF_Font* font = nullptr;
        int height = 0;
        double averageWidth = 0; // of the face at this size, for the stretch to a given width
        double narrowest = -1;   // smallest advance of the 255 characters at this size; -1: not yet
    };
    struct Rendered {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage; // one byte per pixel, 255 fully covered
    };

    Font* FontFor(const FontSpec& fontSpec);
    const Rendered* Render(std::string_view text, const FontSpec& fontSpec);
    double StretchFor(const Font& font, const FontSpec& fontSpec) const;

    DebugOutput* debug_;
    std::string pinnedFile_;
    bool ready_ = false;
    FcConfig* fontConfig_ = nullptr;
    bool fontConfigTried_ = false;
    std::map<std::pair<std::string, bool>, std::string> files_;
    std::map<std::tuple<std::string, int, bool>, Font> fonts_;
    // Texts drawn again frame after frame (list rows, credits) are rendered once.
    std::list<std::pair<std::string, Rendered>> recent_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Rendered>>::iterator> recentIndex_;
    size_t recentBytes_ = 0;
};

} // namespace quelix
