#include "platform/input/key_press_source.h"

#include "platform/input/input_texts.h"

#include "platform/log.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace quelix {
namespace {

input_event Event(uint16_t type, uint16_t code, int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

struct EventCase {
    uint16_t type;
    uint16_t code;
    int32_t value;
    std::optional<WatchedKey> key;
};

TEST(WatchedKeyOfEvent, OnlyPressesOfTheThreeKeys) {
    const EventCase cases[] = {
        {EV_KEY, KEY_5, 1, WatchedKey::Coin5},    {EV_KEY, KEY_6, 1, WatchedKey::Coin6},
        {EV_KEY, KEY_ESC, 1, WatchedKey::Escape}, {EV_KEY, KEY_5, 0, std::nullopt},
        {EV_KEY, KEY_5, 2, std::nullopt}, // auto-repeat is no new press
        {EV_KEY, KEY_KP5, 1, std::nullopt},       {EV_KEY, KEY_A, 1, std::nullopt},
        {EV_MSC, KEY_5, 1, std::nullopt},         {EV_SYN, SYN_REPORT, 0, std::nullopt},
    };
    for (const EventCase& c : cases)
        EXPECT_EQ(WatchedKeyOfEvent(Event(c.type, c.code, c.value)), c.key) << c.type << " " << c.code;
}

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(fds_), 0); }
    ~Pipe() {
        CloseWriter();
        close(fds_[0]);
    }
    int Reader() const { return fds_[0]; }
    void Write(const void* bytes, size_t size) { ASSERT_EQ(write(fds_[1], bytes, size), ssize_t(size)); }
    void CloseWriter() {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST(StreamKeyPressSource, RecordsSplitAcrossWritesAreReassembled) {
    Pipe pipe;
    std::mutex mutex;
    std::vector<WatchedKey> seen;
    StreamKeyPressSource source(pipe.Reader());
    ASSERT_TRUE(source.Start([&](WatchedKey key) {
        std::lock_guard lock(mutex);
        seen.push_back(key);
    }));
    EXPECT_FALSE(source.Start([](WatchedKey) {}));
    const input_event events[] = {Event(EV_KEY, KEY_ESC, 1), Event(EV_SYN, SYN_REPORT, 0),
                                  Event(EV_KEY, KEY_6, 1), Event(EV_KEY, KEY_6, 0)};
    const char* bytes = reinterpret_cast<const char*>(events);
    pipe.Write(bytes, 5);
    pipe.Write(bytes + 5, sizeof events - 5);
    pipe.CloseWriter(); // the reader ends at the end of the stream
    source.Stop();
    EXPECT_EQ(seen, (std::vector<WatchedKey>{WatchedKey::Escape, WatchedKey::Coin6}));
}

TEST(StreamKeyPressSource, StopEndsAWaitingReader) {
    Pipe pipe;
    StreamKeyPressSource source(pipe.Reader());
    ASSERT_TRUE(source.Start([](WatchedKey) {}));
    source.Stop();
    source.Stop();
}

TEST(EvdevKeyPressSource, SaysOnceWhenNoKeyboardCanBeRead) {
    const std::filesystem::path folder =
        std::filesystem::path(QUELIX_BINARY_DIR) / "tmp" / "evdev_source_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "event0") << "not a device";

    RecordingDebugOutput log;
    int presses = 0;
    {
        EvdevKeyPressSource source(log, folder.string());
        ASSERT_TRUE(source.Start([&](WatchedKey) { ++presses; }));
        source.Stop();
        EXPECT_EQ(source.OpenDeviceCount(), 0);
    }
    EXPECT_EQ(presses, 0);
    const std::string text = log.Text();
    EXPECT_NE(text.find("Keyboard hook: no keyboard"), std::string::npos) << text;
    EXPECT_EQ(text.find("Keyboard hook:"), text.rfind("Keyboard hook:"));
    std::filesystem::remove_all(folder);
}

TEST(EvdevKeyPressSource, TheDiagnosticNamesTheCause) {
    struct Case {
        const char* name;
        DeviceScanTally tally;
        NoKeyboardCause cause;
    } cases[] = {
        {"a keyboard is read", {false, 3, 1, 0, 1, 1}, NoKeyboardCause::None},
        {"no folder (a container)", {true, 0, 0, 0, 0, 0}, NoKeyboardCause::NoFolder},
        {"an empty folder", {false, 0, 0, 0, 0, 0}, NoKeyboardCause::NoDevice},
        {"all refused", {false, 4, 4, 0, 0, 0}, NoKeyboardCause::NoPermission},
        {"the keyboard refused, the mouse readable", {false, 2, 1, 0, 1, 0}, NoKeyboardCause::NoPermission},
        {"readable, none with the keys", {false, 2, 0, 0, 2, 0}, NoKeyboardCause::NoKeyboard},
        {"failing for other reasons", {false, 2, 0, 2, 0, 0}, NoKeyboardCause::Unreadable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CauseOfNoKeyboard(c.tally), c.cause) << c.name;
    EXPECT_EQ(NoKeyboardMessage(NoKeyboardCause::None, "/dev/input"), "");
    EXPECT_EQ(NoKeyboardMessage(NoKeyboardCause::NoPermission, "/dev/input"),
              std::string(kHookNoPermission) + "/dev/input" + std::string(kHookNotSeen));
}

// The real scan on folders that show each cause; the log says the cause once.
TEST(EvdevKeyPressSource, ScansTellMissingFolderEmptyFolderAndRefusedDevices) {
    const std::filesystem::path root = std::filesystem::path(QUELIX_BINARY_DIR) / "tmp" / "evdev_cause_test";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "empty");
    std::filesystem::create_directories(root / "refused");
    std::filesystem::create_directories(root / "other");
    std::ofstream(root / "refused" / "event3") << "x";
    std::filesystem::permissions(root / "refused" / "event3", std::filesystem::perms::none);
    std::ofstream(root / "other" / "mouse0") << "x"; // not an event device: not counted
    const bool privileged = geteuid() == 0;           // root opens anything: no refusal to see

    struct Case {
        const char* folder;
        std::string_view head;
    } cases[] = {
        {"missing", kHookNoFolder},
        {"empty", kHookNoDevice},
        {"other", kHookNoDevice},
        {"refused", privileged ? kHookNoKeyboard : kHookNoPermission},
    };
    for (const Case& c : cases) {
        RecordingDebugOutput log;
        const std::string folder = (root / c.folder).string();
        {
            EvdevKeyPressSource source(log, folder);
            ASSERT_TRUE(source.Start([](WatchedKey) {}));
            source.Stop();
        }
        EXPECT_EQ(log.Text(), std::string(c.head) + folder + std::string(kHookNotSeen)) << c.folder;
    }
    std::filesystem::permissions(root / "refused" / "event3", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace quelix
