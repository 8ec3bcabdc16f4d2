#pragma once
// Millisecond tick counts as the system's own tick count gives them: 32 bits since boot, wrapping
// after about 49.7 days. Always compare two stamps by unsigned difference (TicksSince), never by <.
#include <cstdint>

namespace quelix {

inline uint32_t TicksSince(uint32_t now, uint32_t then) { return now - then; }

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Ticks() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The machine's monotonic clock since boot, truncated to 32 bits like the system tick count.
class RealClock final : public Clock {
public:
    uint32_t Ticks() override;
    void Sleep(uint32_t milliseconds) override;
};

// A clock that only moves when told to; Sleep moves it, so code that waits finishes at once in tests.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint32_t start = 0) : now_(start) {}
    uint32_t Ticks() override { return now_; }
    void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
    void Advance(uint32_t milliseconds) { now_ += milliseconds; }
    void Set(uint32_t ticks) { now_ = ticks; }

private:
    uint32_t now_;
};

} // namespace quelix
