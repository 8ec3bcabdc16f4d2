/*
 * Draws Windows-1252 text into 5-6-5 pixel buffers with SDL_ttf, finding font files through
 * fontconfig unless a file is pinned. Font files are cached per face and weight, opened fonts per
 * face, clamped height and weight, and both caches also remember failures as empty entries so they
 * are not retried. Render turns a string into an 8-bit coverage mask, stretched sideways to the
 * requested average character width, and keeps masks in a most-recently-used list bounded by total
 * bytes. Draw trims the text, gets its mask and blends the colour into the target inside its clip
 * rectangle.
 */
#include "platform/sdl/sdl_text_renderer.h"

#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace quelix {

namespace {
// Bound on the summed coverage bytes of all cached masks, 8 MiB.
constexpr size_t kRecentLimitBytes = 8u << 20;
constexpr int kMaxHeight = 1000;

// The zero bytes separate face, size and text, so the fields cannot run into one another; width is
// part of the key because it changes the stretch.
std::string CacheKey(std::string_view text, const FontSpec& fontSpec) {
    std::string key = fontSpec.face;
    key += '\0';
    key +=
        std::to_string(fontSpec.height) + ',' + std::to_string(fontSpec.width) + (fontSpec.bold ? 'b' : 'n');
    key += '\0';
    key += text;
    return key;
}

// The code point of one Windows-1252 character.
uint32_t CodePointOf(unsigned char byte) {
    // Converts the single byte to UTF-8 and decodes it; the result is taken to be one to three
    // bytes long.
    const std::string utf8 = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.size() == 1)
        return b[0];
    if (utf8.size() == 2)
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
}
} // namespace

SdlTextRenderer::SdlTextRenderer(DebugOutput* debug) : debug_(debug) {
    ready_ = TTF_Init() == 0;
    if (!ready_ && debug_)
        debug_->Write(std::string("TTF_Init: ") + TTF_GetError() + "\r\n");
}

// Fonts are closed before TTF_Quit, and the fontconfig configuration is only destroyed if one was
// loaded.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, font] : fonts_)
        if (font.font != nullptr)
            TTF_CloseFont(font.font);
    if (ready_)
        TTF_Quit();
    if (fontConfig_ != nullptr)
        FcConfigDestroy(fontConfig_);
}

std::string SdlTextRenderer::FontFileFor(const std::string& face, bool bold) {
    auto key = std::make_pair(face, bold);
    if (auto found = files_.find(key); found != files_.end())
        return found->second;
    std::string file;
    // A pinned file wins over any lookup and is cached like a found one.
    if (!pinnedFile_.empty())
        return files_[key] = pinnedFile_;
    if (fontConfig_ == nullptr && !fontConfigTried_) {
        // A configuration of our own, released with the renderer, rather than fontconfig's global one
        // that lives until the process ends.
        fontConfigTried_ = true;
        fontConfig_ = FcInitLoadConfigAndFonts();
    }
    if (fontConfig_ != nullptr) {
        FcPattern* pattern = FcPatternCreate();
        std::string utf8 = Cp1252ToUtf8(face.empty() ? std::string("Arial") : face);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Configuration and default substitutions fill in the pattern before matching, as
        // fontconfig requires for FcFontMatch.
        FcConfigSubstitute(fontConfig_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(fontConfig_, pattern, &result);
        if (match != nullptr) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    if (file.empty() && debug_)
        debug_->Write("No font for " + face + "\r\n");
    // An empty result is cached too, so a face with no match is looked up and logged only once.
    files_[key] = file;
    return file;
}

SdlTextRenderer::Font* SdlTextRenderer::FontFor(const FontSpec& fontSpec) {
    if (!ready_)
        return nullptr;
    // Heights below 1 or above 1000 are clamped, so very different requests can share one opened
    // font.
    const int height = std::clamp(fontSpec.height, 1, kMaxHeight);
    auto key = std::make_tuple(fontSpec.face, height, fontSpec.bold);
    // A cached entry with a null font is a remembered failure and gives nullptr at once.
    if (auto found = fonts_.find(key); found != fonts_.end())
        return found->second.font != nullptr ? &found->second : nullptr;
    // The entry is created before opening, so if the file is missing or will not open it stays
    // null and marks the failure.
    Font& font = fonts_[key];
    std::string file = FontFileFor(fontSpec.face, fontSpec.bold);
    if (file.empty())
        return nullptr;
    font.font = TTF_OpenFont(file.c_str(), height);
    if (font.font == nullptr) {
        if (debug_)
            debug_->Write("Font " + file + ": " + TTF_GetError() + "\r\n");
        return nullptr;
    }
    // GDI's height is the cell (ascent plus descent), TrueType's size the em: scale to the cell.
    int natural = TTF_FontHeight(font.font);
    if (natural > 0 && natural != height) {
        // The em size is scaled by the ratio of the requested cell to the cell obtained: height 20
        // with a natural cell of 23 gives 20 * 20 / 23 = 17.39, size 17.
        int size = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / natural)));
        TTF_SetFontSize(font.font, size);
        // Rounding may leave the cell one pixel off; step towards the height asked for.
        for (int tries = 0; tries < 3 && TTF_FontHeight(font.font) > height && size > 1; ++tries)
            TTF_SetFontSize(font.font, --size);
    }
    TTF_SetFontKerning(font.font, 0); // GDI text output does not kern
    font.height = TTF_FontHeight(font.font);
    // The average width of lower-case letters, close to the face's own average character width.
    int total = 0, count = 0;
    for (Uint16 c = 'a'; c <= 'z'; ++c) {
        int advance = 0;
        if (TTF_GlyphMetrics(font.font, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
            total += advance;
            ++count;
        }
    }
    // When no lower-case glyph has metrics, half the height stands in as the average width.
    font.averageWidth = count > 0 ? static_cast<double>(total) / count : height / 2.0;
    return &font;
}

double SdlTextRenderer::StretchFor(const Font& font, const FontSpec& fontSpec) const {
    if (fontSpec.width <= 0 || font.averageWidth <= 0)
        return 1.0;
    // The ratio of requested to natural average width: width 8 over an average of 10 gives 0.8,
    // kept within 0.05 to 20.
    return std::clamp(fontSpec.width / font.averageWidth, 0.05, 20.0);
}

TextExtent SdlTextRenderer::Measure(std::string_view text, const FontSpec& fontSpec) {
    Font* font = FontFor(fontSpec);
    if (font == nullptr)
        return {0, std::max(0, fontSpec.height)};
    if (text.empty())
        return {0, font->height};
    std::string utf8 = Cp1252ToUtf8(text);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font->font, utf8.c_str(), &width, &height) != 0)
        return {0, font->height};
    return {static_cast<int>(std::lround(width * StretchFor(*font, fontSpec))), font->height};
}

double SdlTextRenderer::NarrowestAdvance(const FontSpec& fontSpec) {
    Font* font = FontFor(fontSpec);
    if (font == nullptr)
        return 0;
    // Computed once per font and kept; a negative value means not yet measured.
    if (font->narrowest < 0) {
        // Byte 0 ends the text for the font library, so nothing after it shows anyway.
        int narrowest = INT32_MAX;
        for (int byte = 1; byte < 256; ++byte) {
            int advance = 0;
            // A byte whose glyph has no metrics counts as advance 0, which makes the narrowest
            // advance 0.
            if (TTF_GlyphMetrics32(font->font, CodePointOf(static_cast<unsigned char>(byte)), nullptr, nullptr,
                                   nullptr, nullptr, &advance) != 0)
                advance = 0;
            narrowest = std::min(narrowest, advance);
        }
        font->narrowest = std::max(0, narrowest);
    }
    return font->narrowest * StretchFor(*font, fontSpec);
}

const SdlTextRenderer::Rendered* SdlTextRenderer::Render(std::string_view text, const FontSpec& fontSpec) {
    std::string key = CacheKey(text, fontSpec);
    // A hit is moved to the front of the list; splice keeps the list iterators stored in
    // recentIndex_ valid.
    if (auto found = recentIndex_.find(key); found != recentIndex_.end()) {
        recent_.splice(recent_.begin(), recent_, found->second);
        // The returned pointer stays valid only until a later Render evicts that entry.
        return &found->second->second;
    }
    Font* font = FontFor(fontSpec);
    if (font == nullptr)
        return nullptr;
    std::string utf8 = Cp1252ToUtf8(text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->font, utf8.c_str(), white);
    if (surface == nullptr)
        return nullptr;
    // Converted to ARGB8888 so the alpha is the top byte of each pixel, read below with >> 24.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr)
        return nullptr;
    Rendered rendered;
    const double stretch = StretchFor(*font, fontSpec);
    // Never narrower than one pixel, even for a strong squeeze.
    rendered.width = std::max(1, static_cast<int>(std::lround(argb->w * stretch)));
    rendered.height = argb->h;
    rendered.coverage.assign(static_cast<size_t>(rendered.width) * rendered.height, 0);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        uint8_t* out = rendered.coverage.data() + static_cast<size_t>(y) * rendered.width;
        if (rendered.width == argb->w) {
            for (int x = 0; x < argb->w; ++x)
                out[x] = static_cast<uint8_t>(row[x] >> 24);
            continue;
        }
        // Sideways stretch: each output pixel averages the source span it covers.
        for (int x = 0; x < rendered.width; ++x) {
            // With stretch 0.5, output x 3 covers source 6 to 8 and averages columns 6 and 7; with
            // stretch 2 it covers 1.5 to 2 and takes half of column 1, which alone gives its
            // value.
            double from = x / stretch, to = (x + 1) / stretch;
            int first = static_cast<int>(from);
            int last = std::min(argb->w - 1, static_cast<int>(std::ceil(to)) - 1);
            double sum = 0, weight = 0;
            for (int sx = first; sx <= last; ++sx) {
                double w = std::min<double>(sx + 1, to) - std::max<double>(sx, from);
                if (w <= 0)
                    continue;
                sum += (row[sx] >> 24) * w;
                weight += w;
            }
            out[x] = weight > 0 ? static_cast<uint8_t>(std::lround(sum / weight)) : 0;
        }
    }
    SDL_FreeSurface(argb);

    recentBytes_ += rendered.coverage.size();
    recent_.emplace_front(key, std::move(rendered));
    recentIndex_[key] = recent_.begin();
    // The newest mask is never evicted, so a single mask above the limit is still kept.
    while (recentBytes_ > kRecentLimitBytes && recent_.size() > 1) {
        recentBytes_ -= recent_.back().second.coverage.size();
        recentIndex_.erase(recent_.back().first);
        recent_.pop_back();
    }
    return &recent_.front().second;
}

void SdlTextRenderer::Draw(const PixelTarget& target, int x, int y, std::string_view text,
                           const FontSpec& fontSpec, uint32_t colour) {
    if (text.empty() || target.pixels == nullptr || x >= target.clipRight || y >= target.clipBottom)
        return;
    // The text is first cut with VisibleTextLength from its length, the start x, the right clip
    // edge and the narrowest advance, so the mask rendered and cached is for the shortened string.
    text = text.substr(0, VisibleTextLength(text.size(), x, target.clipRight, NarrowestAdvance(fontSpec)));
    const Rendered* rendered = Render(text, fontSpec);
    if (rendered == nullptr)
        return;
    // The colour's low byte is red, then green, then blue; each is reduced to 5, 6 and 5 bits by
    // dropping low bits, e.g. 0x0000FF gives red 31.
    const int sr = (colour & 0xFF) >> 3, sg = ((colour >> 8) & 0xFF) >> 2, sb = ((colour >> 16) & 0xFF) >> 3;
    const int left = std::max(x, target.clipLeft);
    // The sums are done in 64 bits so a large x plus the mask width cannot overflow before
    // clipping.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{x} + rendered->width, target.clipRight));
    const int top = std::max(y, target.clipTop);
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + rendered->height, target.clipBottom));
    for (int py = top; py < bottom; ++py) {
        const uint8_t* coverage =
            rendered->coverage.data() + static_cast<size_t>(int64_t{py} - y) * rendered->width;
        uint16_t* out = target.pixels + static_cast<size_t>(py) * target.pitch;
        for (int px = left; px < right; ++px) {
            // The mask column is the pixel's offset from x, which stays inside the mask because
            // left and right were clipped to it.
            int a = coverage[static_cast<int64_t>(px) - x];
            if (a == 0)
                continue;
            uint16_t d = out[px];
            int dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
            // Each channel moves from the destination towards the colour by a / 255: destination
            // red 0, colour red 31 and coverage 128 give 31 * 128 / 255 = 15.
            int r = dr + (sr - dr) * a / 255;
            int g = dg + (sg - dg) * a / 255;
            int b = db + (sb - db) * a / 255;
            out[px] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

} // namespace quelix
