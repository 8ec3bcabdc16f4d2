#pragma once
// The emulator's XML listing (its -listxml output), read as a stream with expat: a modern MAME listing
// is about 260 MB for 45,000 machines and is never held whole. Both generations are read: <machine>
// (modern) and <game> (older) elements under the root. For each one the reader reports the name and
// what its <input> says: players, coins, buttons and the control type in the older listings' words
// ("joy8way", "vjoy2way", "doublejoy4way", "trackball", ...), whether it came as an attribute of
// <input> (oldest listings) or from the <control> elements inside it (type plus ways).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quelix::hardware {

struct ListedGame {
    std::string name;
    bool hasInput = false;
    int players = 0;
    int coins = 0;
    int buttons = 0;
    std::string controlType; // lower-cased; empty when the listing names none
    // Set when a coins, players or buttons value is not a decimal number: the attribute's name.
    std::string badNumber;
};

enum class ListingError { None, Missing, Unreadable, NotXml, Truncated, UnknownEmulator, Cancelled };

struct ListingOutcome {
    ListingError error = ListingError::None;
    std::string detail; // expat's message with the line, or the system's reason
    uint64_t games = 0; // <machine> / <game> elements reported
    bool Ok() const { return error == ListingError::None; }
};

// Called with the bytes read so far and the file's size; answers false to stop reading (Cancel).
using ListingProgress = std::function<bool(uint64_t done, uint64_t total)>;
using ListingVisitor = std::function<void(const ListedGame&)>;

// Reads the listing file at hostPath (a host path) in 256 KiB pieces.
ListingOutcome ReadListingFile(const std::string& hostPath, const ListingVisitor& visit,
                               const ListingProgress& progress = {});
// The same over text already in memory (small listings, the fuzz target).
ListingOutcome ReadListingText(std::string_view text, const ListingVisitor& visit);

// The outcome as a sentence for a message box; empty when it is Ok.
std::string DescribeListingOutcome(const ListingOutcome& outcome, std::string_view path);

} // namespace quelix::hardware
