#include "frontend/settings/credits.h"

#include "formats/config/front_end_config.h"
#include "frontend/settings/credits_texts.h"
#include "platform/clock.h"

#include <climits>

namespace quelix {

namespace {

int32_t SaturatingAdd(int32_t count, int32_t add) {
    return count > INT32_MAX - add ? INT32_MAX : count + add;
}

} // namespace

bool CreditCounter::InsertCoin(int mechanism, const FrontEndConfig& config, uint32_t now) {
    if (!config.CREDITS.Yes() || !config.FREEPLAY.No())
        return false;
    const int32_t perCoin = mechanism == 2 ? config.CREDITCOINCOUNTER2 : config.CREDITCOINCOUNTER1;
    count_ = SaturatingAdd(count_, perCoin < 0 ? 0 : perCoin);
    coins_.Note(now);
    return true;
}

bool CoinClock::DelayPassed(const FrontEndConfig& config, uint32_t now) const {
    if (!last_)
        return true;
    const auto delay = static_cast<uint32_t>(config.COINERDELAY < 0 ? 0 : config.COINERDELAY);
    return TicksSince(now, *last_) >= delay;
}

std::optional<std::string> CreditCounter::LineText(const FrontEndConfig& config) {
    if (!config.CREDITS.Yes())
        return std::nullopt;
    if (config.FREEPLAY.Yes()) {
        count_ = texts::kFreePlayCredits;
        return std::string(texts::kFreePlay);
    }
    return std::to_string(count_ < 0 ? 0 : count_);
}

bool CreditCounter::ChargeQueuedItem(const FrontEndConfig& config) {
    if (!config.CREDITS.Yes())
        return true;
    if (config.FREEPLAY.Yes())
        count_ = texts::kFreePlayCredits;
    if (count_ <= 0)
        return false;
    --count_;
    return true;
}

void CreditCounter::RefundQueuedItem(const FrontEndConfig& config) {
    if (config.CREDITS.Yes())
        count_ = SaturatingAdd(count_, 1);
}

std::string CreditsLineShown(std::string_view text) {
    if (text == "0")
        return std::string(texts::kInsertCoin);
    return std::string(texts::kCreditsPrefix) + std::string(text);
}

} // namespace quelix
