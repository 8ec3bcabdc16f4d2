// The credit count's rules: coins, free play, the coin delay, the line's text and the jukebox's
// charges.
#include "frontend/settings/credits.h"

#include "formats/config/front_end_config.h"
#include "frontend/settings/credits_texts.h"

#include <gtest/gtest.h>

#include <climits>

namespace quelix {
namespace {

FrontEndConfig Config(const char* credits, const char* freePlay, int32_t perCoin1 = 1, int32_t perCoin2 = 1) {
    FrontEndConfig config;
    ResetConfiguration(config);
    config.CREDITS = YesNoFlag(credits);
    config.FREEPLAY = YesNoFlag(freePlay);
    config.CREDITCOINCOUNTER1 = perCoin1;
    config.CREDITCOINCOUNTER2 = perCoin2;
    return config;
}

TEST(CreditCounter, CoinsCountOnlyWithCreditsOnAndFreePlayExactlyNo) {
    struct Case {
        const char* credits;
        const char* freePlay;
        int32_t afterCoin1And2; // 3 per coin of mechanism 1, 2 per coin of mechanism 2
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {"YES", "NO", 5, "Credits:5"},
        {"YES", "YES", 10, "Credits:FREE PLAY!"}, // free play shows 10 credits' worth
        {"YES", "yes", 0, "Insert Coin"},         // "yes" is not "NO" (no coin) nor "YES" (no free play)
        {"YES", "", 0, "Insert Coin"},
        {"NO", "NO", 0, std::nullopt}, // no line at all
        {"yes", "NO", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.credits) + "/" + c.freePlay);
        const FrontEndConfig config = Config(c.credits, c.freePlay, 3, 2);
        CreditCounter counter;
        counter.InsertCoin(1, config, 100);
        counter.InsertCoin(2, config, 2000);
        const auto text = counter.LineText(config);
        EXPECT_EQ(counter.Count(), c.afterCoin1And2);
        ASSERT_EQ(text.has_value(), c.line.has_value());
        if (text) {
            EXPECT_EQ(CreditsLineShown(*text), *c.line);
        }
    }
}

TEST(CreditCounter, TheCoinDelayCountsFromTheLastCoinThatCounted) {
    FrontEndConfig config = Config("YES", "NO");
    config.COINERDELAY = 1000;
    CreditCounter counter;
    EXPECT_TRUE(counter.CoinDelayPassed(config, 5));
    EXPECT_TRUE(counter.InsertCoin(1, config, 5000));
    EXPECT_FALSE(counter.CoinDelayPassed(config, 5999));
    EXPECT_TRUE(counter.CoinDelayPassed(config, 6000));
    // The tick count wraps after 49.7 days; the difference still measures.
    EXPECT_TRUE(counter.InsertCoin(1, config, UINT32_MAX - 100));
    EXPECT_FALSE(counter.CoinDelayPassed(config, 500));
    EXPECT_TRUE(counter.CoinDelayPassed(config, 900));
    // A coin that did not count (credits off) leaves the time alone.
    CreditCounter off;
    EXPECT_FALSE(off.InsertCoin(1, Config("NO", "NO"), 10));
    EXPECT_FALSE(off.LastCoinTime().has_value());
}

TEST(CreditCounter, ACoinNeverTakesCreditsAndTheCountDoesNotWrap) {
    const FrontEndConfig negative = Config("YES", "NO", -5);
    CreditCounter counter;
    counter.Set(2);
    counter.InsertCoin(1, negative, 0);
    EXPECT_EQ(counter.Count(), 2);
    const FrontEndConfig huge = Config("YES", "NO", INT32_MAX);
    counter.InsertCoin(1, huge, 0);
    counter.InsertCoin(1, huge, 5000);
    EXPECT_EQ(counter.Count(), INT32_MAX);
    counter.Set(-1);
    EXPECT_EQ(counter.Count(), 0);
}

TEST(CreditCounter, JukeboxItemsCostACreditAndGiveItBack) {
    const FrontEndConfig config = Config("YES", "NO");
    CreditCounter counter;
    EXPECT_FALSE(counter.ChargeQueuedItem(config)); // 0 credits: nothing queues
    EXPECT_EQ(counter.Count(), 0);
    counter.Set(2);
    EXPECT_TRUE(counter.ChargeQueuedItem(config));
    EXPECT_TRUE(counter.ChargeQueuedItem(config));
    EXPECT_FALSE(counter.ChargeQueuedItem(config));
    EXPECT_EQ(counter.Count(), 0);
    counter.RefundQueuedItem(config);
    EXPECT_EQ(counter.Count(), 1);

    // Credits off: every item queues and nothing is counted.
    const FrontEndConfig off = Config("NO", "NO");
    CreditCounter free;
    EXPECT_TRUE(free.ChargeQueuedItem(off));
    free.RefundQueuedItem(off);
    EXPECT_EQ(free.Count(), 0);
    // Free play never runs out.
    const FrontEndConfig freePlay = Config("YES", "YES");
    for (int i = 0; i < 25; ++i) {
        EXPECT_TRUE(free.ChargeQueuedItem(freePlay));
        free.LineText(freePlay);
    }
}

} // namespace
} // namespace quelix
