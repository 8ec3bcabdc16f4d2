#pragma once
// The process's one pseudo-random generator, seeded from the tick count at first use. A random entry
// of a list of count items is an index from 0 to count - 1, each equally likely; an empty list has none.
#include <cstdint>
#include <optional>

namespace quelix {

void SeedRandomEntries(uint32_t seed);
std::optional<size_t> RandomEntry(size_t count, uint32_t ticksForFirstSeed);

} // namespace quelix
