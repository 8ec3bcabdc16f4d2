/*
 * Stores plain lines the way a scrambling writer would, so tests can build foreign files.
 */
#include "tests/formats/layout/support/layout_fixtures.h"

#include "platform/text.h"

namespace quelix::testing {

std::string ScrambleLinesForTest(const std::vector<std::string>& lines, ScrambleRule rule,
                                 LayoutScrambling constants) {
    std::vector<std::string> stored = lines;
    uint32_t k = 1;
    for (size_t i = 1; i < stored.size(); ++i) {
        // A comment line is shifted but does not advance k, so it shares k with the line after it.
        const bool comment = stored[i].rfind("//", 0) == 0;
        ShiftBytes(stored[i], LineShift(rule, constants, k));
        if (!comment)
            ++k;
    }
    return JoinLines(stored);
}

} // namespace quelix::testing
