#pragma once
// What the main window receives, in the terms the front end's window procedure works with: keys as
// Windows virtual-key codes (65 "A", 27 Escape, 37-40 the arrows, 112-123 F1-F12), mouse positions in
// display coordinates, focus changes, and the request to close.
#include <cstdint>
#include <deque>
#include <optional>

namespace quelix {

enum class WindowEventType {
    KeyDown,
    KeyUp,
    MouseMove,
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    FocusGained, // the front end is in the foreground again
    FocusLost,   // another program (normally the launched game) took the screen
    Close,       // the window is asked to close (window manager, Ctrl-C)
};

struct WindowEvent {
    WindowEventType type = WindowEventType::KeyDown;
    uint32_t virtualKey = 0; // key events
    int x = 0;               // mouse events
    int y = 0;
};

class EventSource {
public:
    virtual ~EventSource() = default;
    // The next waiting event, if any, without blocking.
    virtual std::optional<WindowEvent> Poll() = 0;
    // Blocks until an event is waiting or timeoutMs has passed (UINT32_MAX: no limit).
    virtual void Wait(uint32_t timeoutMs) = 0;
    // Wakes a Wait from another thread (the process watcher uses it when the game ends).
    virtual void Wake() = 0;
    virtual void ShowCursor(bool visible) = 0;
};

// A queue that tests and the test driver fill.
class QueuedEventSource final : public EventSource {
public:
    std::optional<WindowEvent> Poll() override {
        if (queue_.empty())
            return std::nullopt;
        WindowEvent event = queue_.front();
        queue_.pop_front();
        return event;
    }
    void Wait(uint32_t) override { ++waits_; }
    void Wake() override {}
    void ShowCursor(bool visible) override { cursorVisible_ = visible; }

    void Push(const WindowEvent& event) { queue_.push_back(event); }
    bool Empty() const { return queue_.empty(); }
    bool CursorVisible() const { return cursorVisible_; }
    int WaitCount() const { return waits_; }

private:
    std::deque<WindowEvent> queue_;
    bool cursorVisible_ = false;
    int waits_ = 0;
};

} // namespace quelix
