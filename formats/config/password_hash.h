#pragma once
// The exit password as the configuration manager stores it in PASSWORD: a libsodium password hash
// (crypto_pwhash_str, "$argon2id$..."), so the file no longer shows the sequence in plain text. A plain
// sequence written by older tools or by hand stays valid: the front end compares it as before.
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

// The characters a sequence may hold: the keys the front end can match while the password is typed.
bool IsPasswordCharacter(char c);
// Non-empty and made of A-Z and 0-9 only.
bool IsValidPasswordSequence(std::string_view sequence);
// Whether a PASSWORD value is a stored hash rather than a plain sequence.
bool IsPasswordHash(std::string_view stored);
// The hash to store; nothing when the sequence is not valid or hashing failed (out of memory).
std::optional<std::string> HashPassword(std::string_view sequence);
// Whether typed matches the stored value: a hash is verified, a plain value compared exactly.
bool PasswordMatches(std::string_view stored, std::string_view typed);

} // namespace quelix
