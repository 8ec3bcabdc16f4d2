#include "frontend/app/credits_subsystem.h"

#include "formats/config/front_end_config.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/display/display_device.h"
#include "frontend/settings/credits_texts.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <climits>

namespace quelix {

namespace {

// The exchange file is 40 bytes (80 with every byte expanded); anything far larger is not one.
constexpr size_t kExchangeReadLimit = 4096;

LightingHooks* OrDefault(LightingHooks* given) {
    static LightingHooks fallback;
    return given ? given : &fallback;
}

} // namespace

CreditsSubsystem::CreditsSubsystem(FrontEndState& state, GameSession& game, CreditsServices services,
                                   LightingHooks* lighting)
    : state_(state), game_(game), s_(services), lighting_(OrDefault(lighting)) {
    ConfigurationActivated();
}

void CreditsSubsystem::ConfigurationActivated() {
    const FrontEndConfig& config = state_.Config();
    coins_ = CoinSettings{};
    coins_.coinCounter1 = config.CREDITCOINCOUNTER1;
    coins_.coinCounter2 = config.CREDITCOINCOUNTER2;
}

void CreditsSubsystem::ReadGameSettings(std::string_view romName) {
    FrontEndConfig& config = state_.Config();
    // The configuration's coin counters may have been read since (a game's own configuration): the
    // last file read wins.
    coins_.coinCounter1 = config.CREDITCOINCOUNTER1;
    coins_.coinCounter2 = config.CREDITCOINCOUNTER2;
    for (const std::string& path : CreditsSettingsCandidates(config.CREDITSDIR, romName)) {
        s_.log.Write(std::string(texts::kCreditsSettingsRead) + path + "\r\n");
        const FileRead read = s_.files.Read(path, ReadLimit::kSettings);
        if (!read.bytes) {
            if (read.error != FileError::Missing)
                s_.log.Write(std::string(texts::kCreditsSettingsUnreadable) +
                             DescribeFileError(path, read.error, ReadLimit::kSettings) + "\r\n");
            continue;
        }
        for (const std::string& key : ApplyCoinSettings(coins_, *read.bytes))
            s_.log.Write(std::string(texts::kCreditsValueNotNumber) + key + " (" + path + ")\r\n");
        config.CREDITCOINCOUNTER1 = coins_.coinCounter1;
        config.CREDITCOINCOUNTER2 = coins_.coinCounter2;
        return;
    }
}

void CreditsSubsystem::WriteExchangeFile(std::string_view emulatorFolder) {
    const FrontEndConfig& config = state_.Config();
    ExchangeValues values;
    const int32_t count = counter_.Count();
    values.countPlusOne = count == INT32_MAX ? INT32_MAX : count + 1;
    values.delayBeforeInsert = coins_.delayBeforeInsert;
    values.clickDelay = coins_.clickDelay;
    values.coinCounter1 = config.CREDITCOINCOUNTER1;
    values.coinCounter2 = config.CREDITCOINCOUNTER2;
    values.start2Credits = coins_.start2Credits;
    values.manualCreditInjection = coins_.manualCreditInjection;
    values.inactivityTime = state_.flags.attract ? config.GAMEDEMODELAY : coins_.inactivityTime;
    values.allowExit = config.MAMEALLOWSEXIT.Yes() ? 1 : 0;
    values.allowConfig = config.MAMEALLOWSCONFIG.Yes() ? 1 : 0;
    lastValues_ = values;
    s_.log.Write(std::string(texts::kInactivityTime) + std::to_string(coins_.inactivityTime) + "\r\n");

    // The hook's counters start again for this game.
    seen5_ = 0;
    seen6_ = 0;
    const std::string path = JoinPath(emulatorFolder, kExchangeFileName);
    const std::string bytes = EncodeExchangeFile(values);
    if (!s_.files.WriteFile(path, bytes)) {
        // The launch goes on; what comes back after the game is not this game's, so it is not read.
        written_.reset();
        s_.log.Write(std::string(texts::kExchangeNotWritten) + path + "\r\n");
        return;
    }
    written_ = Written{path, bytes, s_.files.ModifiedTime(path)};
}

void CreditsSubsystem::ReadExchangeFile(std::string_view emulatorFolder) {
    const std::string path = JoinPath(emulatorFolder, kExchangeFileName);
    if (!written_ || written_->path != path) {
        s_.log.Write(std::string(texts::kExchangeNotRead) + path + "\r\n");
        return;
    }
    const Written written = std::move(*written_);
    written_.reset();
    const FileRead read = s_.files.Read(path, kExchangeReadLimit);
    if (!read.bytes) {
        s_.log.Write(std::string(texts::kExchangeNotRead) + DescribeFileError(path, read.error, kExchangeReadLimit) +
                     "\r\n");
        return;
    }
    if (*read.bytes == written.bytes && s_.files.ModifiedTime(path) == written.modified) {
        // No cooperating emulator: the count stands, with the coins the hook saw during the game.
        s_.log.Write(texts::kExchangeLeftAlone);
        return;
    }
    const std::optional<int32_t> first = DecodeExchangeCount(*read.bytes);
    if (!first) {
        s_.log.Write(std::string(texts::kExchangeTooShort) + path + "\r\n");
        return;
    }
    counter_.Set(CreditCountFromExchange(*first));
    state_.MarkFrameDirty();
}

bool CreditsSubsystem::InsertCoin(int mechanism) {
    const bool added = counter_.InsertCoin(mechanism, state_.Config(), s_.clock.Ticks());
    if (added)
        state_.MarkFrameDirty();
    return added;
}

void CreditsSubsystem::WatchGameCoins() {
    const FrontEndConfig& config = state_.Config();
    // A coin seen during an attract demo makes it a bought game: the demo timer no longer ends it.
    while (s_.hook.IsCreditKeyPressed()) {
        if (config.LEDWIZEVENT1.Yes())
            lighting_->RunSequence(config.LEDWIZEVENT1SCRIPT);
        state_.flags.attract = false;
        game_.KillDemoTimer();
    }
    // Coins the hook counted since the last look. Presses between two looks (100 ms at most) are
    // one coin: a switch that bounces reports several, and COINERDELAY keeps them apart anyway.
    const uint32_t now = s_.clock.Ticks();
    auto take = [&](int count, int& seen, int mechanism) {
        if (count < seen)
            seen = 0; // the counters were reset (a launch)
        if (count == seen)
            return;
        seen = count;
        if (counter_.CoinDelayPassed(config, now))
            InsertCoin(mechanism);
    };
    take(s_.hook.GetKey5Count(), seen5_, 1);
    take(s_.hook.GetKey6Count(), seen6_, 2);
}

bool CreditsSubsystem::ChargeQueuedItem() {
    const bool charged = counter_.ChargeQueuedItem(state_.Config());
    state_.MarkFrameDirty();
    return charged;
}

void CreditsSubsystem::RefundQueuedItem() {
    counter_.RefundQueuedItem(state_.Config());
    state_.MarkFrameDirty();
}

void CreditsSubsystem::DrawCreditsLine() {
    const FrontEndConfig& config = state_.Config();
    if (!s_.display.Initialised())
        return;
    const std::optional<std::string> text = counter_.LineText(config);
    if (!text)
        return;
    line_.Draw(s_.display.BackBuffer(), s_.display.Text(), CreditsLineShown(*text), config.CREDITSFONT,
               static_cast<uint32_t>(config.CREDITSTEXTCOLOR));
}

} // namespace quelix
