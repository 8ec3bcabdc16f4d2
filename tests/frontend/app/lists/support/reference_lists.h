#pragma once
// Plain, slow versions of the list algorithms exactly as the front end has always run them: insertion
// with a linear search, linear look-ups, removal of the first match per line. The fast builder is
// checked against these, and the benchmark times them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelix::reference {

// Inserts each name in turn before the first entry that is not smaller than it (unsigned bytes, a
// prefix being smaller), so equal names end up latest first.
std::vector<std::string> InsertionSorted(const std::vector<std::string>& names);

// The same insertion with the pairs (title, rom name) ordered by title; returns the rom names.
std::vector<std::string>
InsertionSortedByTitle(const std::vector<std::string>& romNames,
                       const std::vector<std::pair<std::string, std::string>>& titles);

// The first pair whose key equals the upper-cased (ASCII) key, searched from the first; "NOT_FOUND".
std::string LinearLookUp(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view key);

// For each exclusion name, the first equal entry is erased.
void RemoveFirstMatches(std::vector<std::string>& list, const std::vector<std::string>& exclusions);

} // namespace quelix::reference
