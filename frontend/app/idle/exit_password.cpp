#include "frontend/app/idle/exit_password.h"

#include "formats/config/password_hash.h"

#include <algorithm>

namespace quelix {

void ExitPassword::Wipe() {
    // The codes do not linger in freed memory.
    std::fill(typed_.begin(), typed_.end(), '\0');
    typed_.clear();
}

void ExitPassword::Restart() {
    Wipe();
}

ExitPassword::Outcome ExitPassword::Press(uint32_t virtualKey, bool repeat, std::string_view stored) {
    if (repeat || virtualKey == 0 || virtualKey > 255)
        return Outcome::Typing;
    typed_.push_back(static_cast<char>(virtualKey));
    if (typed_.size() < kPasswordLength)
        return Outcome::Typing;
    const bool matches = PasswordMatches(stored, typed_);
    Wipe();
    return matches ? Outcome::Accepted : Outcome::Refused;
}

std::string ExitPassword::Masked() const {
    std::string shown(kPasswordLength, 'X');
    std::fill_n(shown.begin(), std::min(typed_.size(), kPasswordLength), '*');
    return shown;
}

} // namespace quelix
