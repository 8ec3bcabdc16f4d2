#pragma once
// Builds layout files by hand for tests: plain lines scrambled with any rule and constants, with the
// comment rule for k, the way another writer would store them.
#include "formats/layout/layout_scrambling.h"

#include <string>
#include <vector>

namespace quelix::testing {

// lines[0] is the marker and stays plain; a line that begins with "//" keeps the k of the next line.
std::string ScrambleLinesForTest(const std::vector<std::string>& lines, ScrambleRule rule,
                                 LayoutScrambling constants);

} // namespace quelix::testing
