#pragma once
// The screens shown while a rom folder is scanned for the first time. The texts, rows and colours are
// fixed; the drawing itself belongs to the display, which implements GameListProgress.
#include <cstdint>
#include <string_view>

namespace quelix {

struct NoticeLine {
    int y;
    uint32_t colour; // display colour value (0x00BBGGRR)
    std::string_view text;
};

inline constexpr uint32_t kNoticeWhite = 16777215;
inline constexpr uint32_t kNoticeYellow = 65535;

// Drawn once on a cleared screen in the default font, left-aligned, then held for kBuildingNoticeHoldMs.
inline constexpr NoticeLine kBuildingNoticeLines[] = {
    {50, kNoticeWhite, "QuelixFE is building a GameList for the first use of this config."},
    {60, kNoticeWhite, "This operation can occur if you changed the Rom folder too."},
    {70, kNoticeWhite, "It can take few minutes..."},
    {80, kNoticeWhite, "Next time, it will load very quickly."},
};
inline constexpr uint32_t kBuildingNoticeHoldMs = 1000;

// The long notice behind every progress redraw; the progress text and the count go at kProgressY.
inline constexpr NoticeLine kProgressNoticeLines[] = {
    {50, kNoticeWhite, "QuelixFE is building a GameList for the first use of this config."},
    {60, kNoticeWhite, "This operation can occur if you changed the Rom folder or a sort order too."},
    {70, kNoticeWhite, "Or if the roms folder date changed (when you add a new rom for instance)"},
    {80, kNoticeWhite, "It can take few minutes..."},
    {90, kNoticeWhite, "Next time, it will load very quickly."},
    {110, kNoticeYellow, "NOTE:"},
    {120, kNoticeYellow, "If you add new games in the folder, you MUST delete temporary gamelist files"},
    {130, kNoticeYellow, "to make take them in account."},
    {140, kNoticeWhite,
     "Open your .cfg file with QuelixManager and click on 'Purge Self generated Game List' button"},
};
inline constexpr int kProgressY = 160;
inline constexpr uint32_t kProgressColour = kNoticeWhite;

inline constexpr std::string_view kScanProgressText = "Processing Game # :";
inline constexpr std::string_view kTitlePassProgressText = "(Second(and last) pass)Processing Game # :";
inline constexpr std::string_view kMultiExtensionTitlePassProgressText =
    "(Second(and last) Pass)Processing Game # :";

// Redraws happen at most once per this many milliseconds (and once more for the last count), so a
// large folder is not slowed down by one presented frame per file.
inline constexpr uint32_t kProgressRedrawIntervalMs = 100;

class GameListProgress {
public:
    virtual ~GameListProgress() = default;
    // Clears the screen, draws kBuildingNoticeLines and presents. The builder then holds it.
    virtual void ShowBuildingNotice() = 0;
    // Clears the screen, draws kProgressNoticeLines and, at kProgressY, progressText followed by count
    // in decimal, and presents.
    virtual void ShowProgress(std::string_view progressText, size_t count) = 0;
};

} // namespace quelix
