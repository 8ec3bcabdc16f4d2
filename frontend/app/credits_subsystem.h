#pragma once
// Credits and coins of an operated cabinet: the count, the coins from the window and from the
// keyboard hook while a game runs, the coin settings of the game about to start, the exchange file
// a cooperating emulator reads and writes back, the jukebox's charges and the credits line.
#include "formats/config/credits_settings.h"
#include "formats/config/exchange_file.h"
#include "frontend/app/hooks.h"
#include "frontend/display/composition/credits_line.h"
#include "frontend/settings/credits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

class Clock;
class DebugOutput;
class DisplayDevice;
class FileSystem;
class GameSession;
class KeyboardHook;
struct FrontEndState;

struct CreditsServices {
    FileSystem& files;
    Clock& clock;
    DebugOutput& log;
    KeyboardHook& hook;
    DisplayDevice& display;
};

class CreditsSubsystem final : public CreditsHooks {
public:
    // lighting: where the coin's lighting event goes (a do-nothing default when null).
    CreditsSubsystem(FrontEndState& state, GameSession& game, CreditsServices services,
                     LightingHooks* lighting = nullptr);

    void ReadGameSettings(std::string_view romName) override;
    void WriteExchangeFile(std::string_view emulatorFolder) override;
    void ReadExchangeFile(std::string_view emulatorFolder) override;
    void ConfigurationActivated() override;
    bool InsertCoin(int mechanism) override;
    void WatchGameCoins() override;
    bool ChargeQueuedItem() override;
    void RefundQueuedItem() override;
    void DrawCreditsLine() override;
    CoinClock* CoinDebounce() override { return &counter_.Coins(); }

    CreditCounter& Counter() { return counter_; }
    const CoinSettings& Coins() const { return coins_; }
    const CreditsLine& Line() const { return line_; }
    // The values the last exchange file was written with.
    const ExchangeValues& LastWritten() const { return lastValues_; }

private:
    FrontEndState& state_;
    GameSession& game_;
    CreditsServices s_;
    LightingHooks* lighting_;
    CreditCounter counter_;
    CoinSettings coins_;
    CreditsLine line_;
    ExchangeValues lastValues_;
    // What the last launch wrote, to tell an emulator that rewrote the file from one that left it.
    struct Written {
        std::string path;
        std::string bytes;
        std::optional<int64_t> modified;
    };
    std::optional<Written> written_;
    // The hook's coin counters as last looked at during the game.
    int seen5_ = 0;
    int seen6_ = 0;
};

} // namespace quelix
