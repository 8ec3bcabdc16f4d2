#include "frontend/settings/keyboard_hook.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <thread>
#include <unistd.h>
#include <vector>

namespace quelix {
namespace {

input_event Key(uint16_t code, int32_t value) {
    input_event event{};
    event.type = EV_KEY;
    event.code = code;
    event.value = value;
    return event;
}

// The hook over a pipe: a test writes the kernel's records and closes the pipe; Uninstall then
// returns once every record has been counted.
class PipedHook : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pipe(fds_), 0);
        hook_ = std::make_unique<CountingKeyboardHook>(std::make_unique<StreamKeyPressSource>(fds_[0]));
        hook_->InstallKBHook(nullptr, 2);
        hook_->SetApplicationCode(kQuelixApplicationCode);
    }
    void TearDown() override {
        hook_.reset();
        close(fds_[0]);
        if (fds_[1] >= 0)
            close(fds_[1]);
    }
    void Send(const std::vector<input_event>& events) {
        const size_t size = events.size() * sizeof(input_event);
        ASSERT_EQ(write(fds_[1], events.data(), size), ssize_t(size));
    }
    void Finish() {
        close(fds_[1]);
        fds_[1] = -1;
        hook_->Uninstall();
    }

    int fds_[2] = {-1, -1};
    std::unique_ptr<CountingKeyboardHook> hook_;
};

TEST_F(PipedHook, CountsCoinPressesAndReportsEachOnce) {
    Send({Key(KEY_5, 1), Key(KEY_5, 2), Key(KEY_5, 2), Key(KEY_5, 0), Key(KEY_5, 1), Key(KEY_5, 0),
          Key(KEY_6, 1), Key(KEY_A, 1), Key(KEY_KP6, 1)});
    Finish();
    EXPECT_EQ(hook_->GetKey5Count(), 2);
    EXPECT_EQ(hook_->GetKey6Count(), 1);
    EXPECT_EQ(hook_->ApplicationCode(), kQuelixApplicationCode);
    EXPECT_TRUE(hook_->IsCreditKeyPressed());
    EXPECT_TRUE(hook_->IsCreditKeyPressed());
    EXPECT_TRUE(hook_->IsCreditKeyPressed());
    EXPECT_FALSE(hook_->IsCreditKeyPressed());
    EXPECT_FALSE(hook_->IsEscapePressed());
    // Reporting does not consume the counts.
    EXPECT_EQ(hook_->GetKey5Count(), 2);
    hook_->ResetKeyCount();
    EXPECT_EQ(hook_->GetKey5Count(), 0);
    EXPECT_EQ(hook_->GetKey6Count(), 0);
}

// Escape is a press to report, not a state: holding it (auto-repeat) is one press, and once reported
// it is not reported again.
TEST_F(PipedHook, EscapeIsALatchedPress) {
    Send({Key(KEY_ESC, 1), Key(KEY_ESC, 2), Key(KEY_ESC, 2)});
    Finish();
    EXPECT_TRUE(hook_->IsEscapePressed());
    EXPECT_FALSE(hook_->IsEscapePressed());
    EXPECT_FALSE(hook_->IsCreditKeyPressed());
    EXPECT_EQ(hook_->GetKey5Count(), 0);
}

TEST_F(PipedHook, ResetForgetsPressesNotYetReported) {
    Send({Key(KEY_ESC, 1), Key(KEY_6, 1)});
    Finish();
    hook_->ResetKeyCount();
    EXPECT_FALSE(hook_->IsEscapePressed());
    EXPECT_FALSE(hook_->IsCreditKeyPressed());
}

TEST(CountingKeyboardHook, ForgettingKeepsTheCounters) {
    FakeKeyboardHook hook;
    hook.PressCoin1();
    hook.PressEscape();
    hook.ForgetUnreportedPresses();
    EXPECT_FALSE(hook.IsEscapePressed());
    EXPECT_FALSE(hook.IsCreditKeyPressed());
    EXPECT_EQ(hook.GetKey5Count(), 1);
}

// The reader thread adds while the watcher and the user-interface thread take reports: every press is
// reported exactly once between them.
TEST(CountingKeyboardHook, EachPressReportedOnceAcrossThreads) {
    FakeKeyboardHook hook;
    constexpr int kPresses = 20000;
    std::atomic<bool> done{false};
    std::atomic<int> reported{0};
    auto taker = [&] {
        for (;;) {
            const bool finished = done.load();
            while (hook.IsCreditKeyPressed())
                reported.fetch_add(1);
            if (finished)
                return;
        }
    };
    std::thread first(taker), second(taker);
    for (int i = 0; i < kPresses; ++i)
        (i % 2 ? hook.PressCoin1() : hook.PressCoin2());
    done = true;
    first.join();
    second.join();
    EXPECT_EQ(reported.load(), kPresses);
    EXPECT_EQ(hook.GetKey5Count() + hook.GetKey6Count(), kPresses);
}

TEST(FakeKeyboardHook, RecordsInstall) {
    FakeKeyboardHook hook;
    EXPECT_FALSE(hook.Installed());
    hook.InstallKBHook(nullptr, 2);
    EXPECT_EQ(hook.installCalls, 1);
    EXPECT_TRUE(hook.Installed());
    hook.PressCoin2();
    EXPECT_EQ(hook.GetKey6Count(), 1);
    EXPECT_TRUE(hook.IsCreditKeyPressed());
}

} // namespace
} // namespace quelix
