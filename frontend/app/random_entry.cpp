#include "frontend/app/random_entry.h"

#include <random>

namespace quelix {

namespace {
std::mt19937& Generator(bool* seeded) {
    static std::mt19937 generator;
    static bool wasSeeded = false;
    if (seeded) {
        *seeded = wasSeeded;
        wasSeeded = true;
    }
    return generator;
}
} // namespace

void SeedRandomEntries(uint32_t seed) {
    bool seeded = false;
    Generator(&seeded).seed(seed);
}

std::optional<size_t> RandomEntry(size_t count, uint32_t ticksForFirstSeed) {
    if (count == 0)
        return std::nullopt;
    bool seeded = false;
    std::mt19937& generator = Generator(&seeded);
    if (!seeded)
        generator.seed(ticksForFirstSeed);
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    return pick(generator);
}

} // namespace quelix
