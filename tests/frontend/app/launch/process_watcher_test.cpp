// The watcher wakes the loop when the game ends, and leaves the reaping to the main thread.
#include "frontend/app/launch/process_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace quelix {
namespace {

TEST(ProcessWatcherTest, WakesWhenTheProcessEndsAndReapsNothing) {
    PosixProcessRunner runner;
    ProcessOptions options;
    options.arguments = {"/bin/sh", "-c", "sleep 0.1; exit 5"};
    auto process = runner.Start(options);
    ASSERT_TRUE(process);

    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    ProcessWatcher watcher([&] {
        std::lock_guard lock(mutex);
        ++wakes;
        woken.notify_one();
    });
    if (!watcher.Watch(runner, *process)) {
        runner.Wait(*process, 10000);
        GTEST_SKIP() << "no pidfd on this kernel: the loop looks on its own";
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(woken.wait_for(lock, std::chrono::seconds(10), [&] { return wakes > 0; }));
    }
    EXPECT_TRUE(watcher.Ended());
    watcher.Stop();
    EXPECT_FALSE(watcher.Watching());
    EXPECT_EQ(wakes, 1);
    const WaitResult result = runner.Wait(*process, 0); // the main thread's to reap
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 5);
    runner.Release(*process);
}

TEST(ProcessWatcherTest, StopsPromptlyWhileTheProcessRunsAndNeedsADescriptor) {
    PosixProcessRunner runner;
    ProcessOptions options;
    options.arguments = {"/bin/sleep", "30"};
    auto process = runner.Start(options);
    ASSERT_TRUE(process);
    ProcessWatcher watcher([] {});
    watcher.Watch(runner, *process);
    const auto start = std::chrono::steady_clock::now();
    watcher.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(watcher.Ended());
    runner.Terminate(*process, 100);
    runner.Release(*process);

    FakeProcessRunner fake; // no end descriptor: no thread
    auto recorded = fake.Start(options);
    ASSERT_TRUE(recorded);
    EXPECT_FALSE(watcher.Watch(fake, *recorded));
    EXPECT_FALSE(watcher.Watching());
}

} // namespace
} // namespace quelix
