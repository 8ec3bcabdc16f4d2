#include "formats/config/password_hash.h"

#include <sodium.h>

#include <string>

namespace quelix {

namespace {

constexpr std::string_view kHashPrefix = "$argon2";

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool IsPasswordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsValidPasswordSequence(std::string_view sequence) {
    if (sequence.empty())
        return false;
    for (char c : sequence) {
        if (!IsPasswordCharacter(c))
            return false;
    }
    return true;
}

bool IsPasswordHash(std::string_view stored) {
    return stored.substr(0, kHashPrefix.size()) == kHashPrefix;
}

std::optional<std::string> HashPassword(std::string_view sequence) {
    if (!IsValidPasswordSequence(sequence) || !SodiumReady())
        return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, sequence.data(), sequence.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(hash);
}

bool PasswordMatches(std::string_view stored, std::string_view typed) {
    if (!IsPasswordHash(stored))
        return stored == typed;
    if (!SodiumReady() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    std::string terminated(stored); // the verifier reads a C string
    return crypto_pwhash_str_verify(terminated.c_str(), typed.data(), typed.size()) == 0;
}

} // namespace quelix
