// The six codes of the exit prompt: compared only once six are in, one per press, masked on screen,
// against a plain value or a stored hash.
#include "formats/config/password_hash.h"
#include "frontend/app/idle/exit_password.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelix {
namespace {

struct Press {
    uint32_t key;
    bool repeat = false;
};

std::vector<Press> Typed(std::string_view keys) {
    std::vector<Press> presses;
    for (char c : keys)
        presses.push_back({static_cast<uint32_t>(static_cast<unsigned char>(c))});
    return presses;
}

struct Case {
    const char* name;
    std::string stored;
    std::vector<Press> presses;
    ExitPassword::Outcome last;
    size_t typedAfter;
};

TEST(ExitPasswordTest, ComparesOnlyAfterSixCodes) {
    using Outcome = ExitPassword::Outcome;
    const std::vector<Case> cases = {
        {"right", "ABC123", Typed("ABC123"), Outcome::Accepted, 0},
        {"wrong", "ABC123", Typed("ABC124"), Outcome::Refused, 0},
        // Nothing typed is never "XXXXXX", and a password ending in X is not accepted early.
        {"ends in X, three typed", "ABCXXX", Typed("ABC"), Outcome::Typing, 3},
        {"ends in X, all typed", "ABCXXX", Typed("ABCXXX"), Outcome::Accepted, 0},
        {"all X, nothing typed", "XXXXXX", {}, Outcome::Typing, 0},
        // A stored value of another length can never be typed.
        {"short stored value", "ABC", Typed("ABCABC"), Outcome::Refused, 0},
        {"empty stored value", "", Typed("ABCDEF"), Outcome::Refused, 0},
        // A long press repeats as presses of the same key: it is one code.
        {"held key", "AABBCC",
         {{'A'}, {'A', true}, {'A', true}, {'A'}, {'B'}, {'B'}, {'B', true}, {'C'}, {'C'}},
         Outcome::Accepted, 0},
        // Codes no key gives are not codes.
        {"impossible codes", "ABCDEF", {{0}, {256}, {'A'}}, Outcome::Typing, 1},
    };
    for (const Case& c : cases) {
        ExitPassword password;
        Outcome outcome = Outcome::Typing;
        for (const Press& press : c.presses)
            outcome = password.Press(press.key, press.repeat, c.stored);
        EXPECT_EQ(outcome, c.last) << c.name;
        EXPECT_EQ(password.Typed(), c.typedAfter) << c.name;
    }
}

TEST(ExitPasswordTest, AcceptsTheStoredHash) {
    const auto hash = HashPassword("QUELIX");
    ASSERT_TRUE(hash);
    ExitPassword password;
    ExitPassword::Outcome outcome = ExitPassword::Outcome::Typing;
    for (char c : std::string("QUELIX"))
        outcome = password.Press(static_cast<uint32_t>(c), false, *hash);
    EXPECT_EQ(outcome, ExitPassword::Outcome::Accepted);
    for (char c : std::string("QUELIY"))
        outcome = password.Press(static_cast<uint32_t>(c), false, *hash);
    EXPECT_EQ(outcome, ExitPassword::Outcome::Refused);
}

TEST(ExitPasswordTest, ShowsOnlyHowManyCodesAreIn) {
    ExitPassword password;
    EXPECT_EQ(password.Masked(), "XXXXXX");
    password.Press('S', false, "SECRET");
    password.Press('E', false, "SECRET");
    EXPECT_EQ(password.Masked(), "**XXXX");
    password.Restart();
    EXPECT_EQ(password.Masked(), "XXXXXX");
    EXPECT_EQ(password.Typed(), 0u);
}

} // namespace
} // namespace quelix
