#pragma once
// The credit count of an operated cabinet: coins add to it, a jukebox item takes one, the emulator
// hands back what is left after a game. It lives for the whole run (a configuration change keeps it)
// and is never saved. Plain data and rules; the subsystem that reads files and draws is apart.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

struct FrontEndConfig;

// When the last coin counted, for the COINERDELAY debounce. One clock serves every way a coin comes
// in (the coin keys of the menu, the keyboard hook during a game), so a bouncing switch seen by both
// is still one coin.
class CoinClock {
public:
    // True when a coin switch press at `now` is far enough from the last coin that counted
    // (COINERDELAY milliseconds) to be a coin rather than the switch bouncing.
    bool DelayPassed(const FrontEndConfig& config, uint32_t now) const;
    void Note(uint32_t now) { last_ = now; }
    std::optional<uint32_t> Last() const { return last_; }

private:
    std::optional<uint32_t> last_;
};

class CreditCounter {
public:
    int32_t Count() const { return count_; }
    // The count an outside source gives (the exchange file); never below 0.
    void Set(int32_t count) { count_ = count < 0 ? 0 : count; }

    // A coin of mechanism 1 or 2: with CREDITS "YES" and FREEPLAY exactly "NO", adds the mechanism's
    // credits per coin and notes the time. True when the coin counted. A negative number of credits per
    // coin (a hand-edited file) adds nothing: a coin never takes credits.
    bool InsertCoin(int mechanism, const FrontEndConfig& config, uint32_t now);
    // The time of the last coin that counted (none before the first).
    std::optional<uint32_t> LastCoinTime() const { return coins_.Last(); }
    bool CoinDelayPassed(const FrontEndConfig& config, uint32_t now) const { return coins_.DelayPassed(config, now); }
    // The debounce clock, for the coin keys to share.
    CoinClock& Coins() { return coins_; }

    // The text for the credits line this frame, or nothing when CREDITS is not "YES". Free play
    // ("YES") sets the count to 10 and reads "FREE PLAY!".
    std::optional<std::string> LineText(const FrontEndConfig& config);

    // Jukebox queueing with CREDITS "YES": an item queues only while there is a credit, and takes it
    // (free play first sets the count as the line does). True when the item may be queued; with credits
    // off every item may.
    bool ChargeQueuedItem(const FrontEndConfig& config);
    // An item taken out of the queue gives its credit back (with CREDITS "YES").
    void RefundQueuedItem(const FrontEndConfig& config);

private:
    int32_t count_ = 0;
    CoinClock coins_;
};

// What the line shows for a text: "0" is "Insert Coin", anything else "Credits:" and the text.
std::string CreditsLineShown(std::string_view text);

} // namespace quelix
