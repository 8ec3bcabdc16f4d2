#pragma once
// The six codes typed at the exit prompt. One code is taken per key press (a short tap is never
// missed and a long press, whose repeats arrive as more presses of the same key, counts once); the
// entry is compared only once six codes are in, against the stored value in either of its forms (a
// libsodium hash or the plain six characters older files hold). What is shown is masked: "*" for each
// typed position and "X" for the rest.
#include <cstdint>
#include <string>
#include <string_view>

namespace quelix {

inline constexpr size_t kPasswordLength = 6;

class ExitPassword {
public:
    enum class Outcome { Typing, Accepted, Refused };

    ~ExitPassword() { Wipe(); }

    // Starts a new entry (the prompt opens, or the player starts again).
    void Restart();
    // A key press; `repeat` when it is the same key still held since its last press. After the sixth
    // code the entry is compared with `stored` and emptied, whatever the outcome.
    Outcome Press(uint32_t virtualKey, bool repeat, std::string_view stored);

    size_t Typed() const { return typed_.size(); }
    // "*" for each typed position, "X" for the rest.
    std::string Masked() const;

private:
    void Wipe();

    std::string typed_;
};

} // namespace quelix
