/*
 * Reads an emulator's XML listing with expat, either from a file in fixed-size pieces or from text
 * in memory, and hands each <machine> or <game> element under the root to a visitor as one
 * ListedGame. ListingParser keeps the element depth and a few flags across expat's start and end
 * callbacks, fills game_ while the element is open and reports it when it closes. Both readers
 * feed the pieces in order and mark the last one. They then ask the parser for Failure() when
 * expat rejects a piece, or Finished() when the input ends.
 */
#include "tools/hardware/core/listing_reader.h"

#include "platform/text.h"
#include "platform/unique_fd.h"
#include "tools/hardware/core/hardware_texts.h"

#include <expat.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quelix::hardware {

namespace {

// One piece for both readers; it fits easily in the int length that XML_Parse takes.
constexpr size_t kPiece = 256 * 1024;

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// expat gives attributes as a null-terminated array of name, value pairs, so the scan steps by
// two; an absent name gives nullptr.
const char* Attribute(const XML_Char** attributes, std::string_view name) {
    for (int i = 0; attributes[i] != nullptr; i += 2)
        if (name == attributes[i])
            return attributes[i + 1];
    return nullptr;
}

// A decimal number as the listing writes it: digits only, at most nine of them.
bool ParseCount(const char* text, int& value) {
    const size_t length = std::strlen(text);
    // Nine digits keep the result at most 999,999,999, below the largest 32-bit int. On failure
    // value is left as it was: "12a" and "" fail, "007" gives 7.
    if (length == 0 || length > 9)
        return false;
    int result = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        result = result * 10 + (text[i] - '0');
    }
    value = result;
    return true;
}

// The older listings' word for a <control> element: joysticks are named by their ways.
std::string ControlWord(const char* type, const char* ways) {
    // Only "joy" and "doublejoy" take their ways; other types come back lower-cased as they are.
    // For example, joy with 8 gives "joy8way", doublejoy with 4 gives "doublejoy4way", joy with
    // vertical2 gives "vjoy2way", and joy without ways stays "joy".
    std::string word = LowerCase1252(type ? type : "");
    if (word != "joy" && word != "doublejoy")
        return word;
    const std::string way = LowerCase1252(ways ? ways : "");
    if (way == "vertical2")
        return "v" + word + "2way";
    if (way.empty())
        return word;
    return word + way + "way";
}

class ListingParser {
public:
    // This object is expat's user data, which the static callbacks cast back, so it must stay
    // where it was built; the visitor must outlive it.
    explicit ListingParser(const ListingVisitor& visit) : visit_(visit), parser_(XML_ParserCreate(nullptr)) {
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &ListingParser::Start, &ListingParser::End);
    }

    bool Feed(const char* bytes, size_t size, bool last) {
        return XML_Parse(parser_.get(), bytes, static_cast<int>(size), last ? 1 : 0) == XML_STATUS_OK;
    }

    ListingOutcome Failure() const {
        ListingOutcome outcome;
        const XML_Error code = XML_GetErrorCode(parser_.get());
        // An unclosed token, CDATA section or document after the root had opened counts as
        // Truncated; any other error, or any error before a root, counts as NotXml. games keeps
        // how many were reported before the error.
        outcome.error = (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                         code == XML_ERROR_UNCLOSED_CDATA_SECTION) && sawRoot_
                            ? ListingError::Truncated
                            : ListingError::NotXml;
        if (code == XML_ERROR_NO_ELEMENTS && !sawRoot_)
            outcome.error = ListingError::NotXml;
        outcome.detail = std::string(XML_ErrorString(code)) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser_.get()));
        outcome.games = games_;
        return outcome;
    }

    // Reaching the end without one <machine> or <game> means the XML is not a listing this reader
    // knows; the root's name goes in the detail.
    ListingOutcome Finished() const {
        ListingOutcome outcome;
        outcome.games = games_;
        if (games_ == 0) {
            outcome.error = ListingError::UnknownEmulator;
            outcome.detail = "root element <" + root_ + ">";
        }
        return outcome;
    }

private:
    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<ListingParser*>(data)->OnStart(name, attributes);
    }
    static void End(void* data, const XML_Char* name) { static_cast<ListingParser*>(data)->OnEnd(name); }

    // depth_ counts open elements: 1 is the root, 2 a child of it, 3 a child of a game, 4 one
    // inside its <input>.
    void OnStart(std::string_view name, const XML_Char** attributes) {
        ++depth_;
        if (depth_ == 1) {
            sawRoot_ = true;
            root_ = name;
            return;
        }
        if (depth_ == 2) {
            // Any other element at depth 2 clears inGame_, so nothing inside it is read.
            inGame_ = name == "machine" || name == "game";
            if (inGame_) {
                // game_ is reset here and reused for each game; the visitor gets a reference and
                // must copy what it keeps.
                game_ = ListedGame{};
                const char* gameName = Attribute(attributes, "name");
                game_.name = gameName ? gameName : "";
                sawControl_ = false;
            }
            return;
        }
        if (!inGame_)
            return;
        // Only a game's first <input> counts; hasInput keeps a second one from overwriting its
        // numbers.
        if (depth_ == 3 && name == "input" && !game_.hasInput) {
            game_.hasInput = true;
            inInput_ = true;
            // An absent attribute leaves the field at 0; only the first bad attribute's name is
            // kept.
            ReadCount(attributes, "players", game_.players);
            ReadCount(attributes, "coins", game_.coins);
            ReadCount(attributes, "buttons", game_.buttons);
            if (const char* control = Attribute(attributes, "control"))
                game_.controlType = LowerCase1252(control);
        } else if (depth_ == 4 && inInput_ && name == "control") {
            // Modern listings give the buttons per control: the game has as many as its busiest one.
            int buttons = 0;
            // The maximum also keeps a larger buttons value from <input> itself: 2 on <input> with
            // controls of 4 and 1 gives 4.
            if (const char* text = Attribute(attributes, "buttons")) {
                if (ParseCount(text, buttons))
                    game_.buttons = std::max(game_.buttons, buttons);
                else if (game_.badNumber.empty())
                    game_.badNumber = "buttons";
            }
            // The first <control> alone decides, and only when <input> named no type; even an
            // empty word from it stops later controls filling it in.
            if (!sawControl_ && game_.controlType.empty()) {
                game_.controlType = ControlWord(Attribute(attributes, "type"), Attribute(attributes, "ways"));
                sawControl_ = true;
            }
        }
    }

    void OnEnd(std::string_view) {
        // depth_ has not dropped yet, so this is the closing element's own level.
        if (depth_ == 3)
            inInput_ = false;
        if (depth_ == 2 && inGame_) {
            inGame_ = false;
            // Reported when the game closes, after every <input> and <control> inside it has been
            // read.
            ++games_;
            visit_(game_);
        }
        --depth_;
    }

    void ReadCount(const XML_Char** attributes, std::string_view name, int& value) {
        const char* text = Attribute(attributes, name);
        if (text == nullptr)
            return;
        if (!ParseCount(text, value) && game_.badNumber.empty())
            game_.badNumber = std::string(name);
    }

    const ListingVisitor& visit_;
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser_;
    int depth_ = 0;
    bool sawRoot_ = false;
    bool inGame_ = false;
    bool inInput_ = false;
    bool sawControl_ = false;
    std::string root_;
    ListedGame game_;
    uint64_t games_ = 0;
};

} // namespace

// Empty text still makes one call with size 0 and last set, so expat reports the missing root.
ListingOutcome ReadListingText(std::string_view text, const ListingVisitor& visit) {
    ListingParser parser(visit);
    size_t offset = 0;
    do {
        const size_t size = std::min(kPiece, text.size() - offset);
        const bool last = offset + size == text.size();
        if (!parser.Feed(text.data() + offset, size, last))
            return parser.Failure();
        offset += size;
    } while (offset < text.size());
    return parser.Finished();
}

ListingOutcome ReadListingFile(const std::string& hostPath, const ListingVisitor& visit,
                               const ListingProgress& progress) {
    ListingOutcome outcome;
    // O_NONBLOCK keeps open from waiting on a special file, which the fstat check then turns away;
    // ENOENT alone counts as Missing.
    UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsValid()) {
        outcome.error = errno == ENOENT ? ListingError::Missing : ListingError::Unreadable;
        outcome.detail = std::strerror(errno);
        return outcome;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        outcome.error = ListingError::Unreadable;
        outcome.detail = "not a regular file";
        return outcome;
    }
    // The size at open time; done can pass it if the file grows meanwhile.
    const uint64_t total = static_cast<uint64_t>(info.st_size);
    ListingParser parser(visit);
    std::vector<char> piece(kPiece);
    uint64_t done = 0;
    for (;;) {
        const ssize_t got = ::read(fd.Get(), piece.data(), piece.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            outcome.error = ListingError::Unreadable;
            outcome.detail = std::strerror(errno);
            return outcome;
        }
        done += static_cast<uint64_t>(got);
        // A read of 0 bytes is end of file; feeding it as the empty last piece lets expat check
        // that the document closed.
        if (!parser.Feed(piece.data(), static_cast<size_t>(got), got == 0))
            return parser.Failure();
        if (got == 0)
            break;
        // Asked after each non-empty piece; false stops at once, and the games already visited are
        // not counted in this outcome.
        if (progress && !progress(done, total)) {
            outcome.error = ListingError::Cancelled;
            return outcome;
        }
    }
    return parser.Finished();
}

std::string DescribeListingOutcome(const ListingOutcome& outcome, std::string_view path) {
    const std::string where = std::string(path) + " (" + outcome.detail + ")";
    switch (outcome.error) {
    case ListingError::None:
        return {};
    case ListingError::Missing:
        return std::string(path) + hardware_texts::kNotFound;
    case ListingError::Unreadable:
        return hardware_texts::kListingUnreadable + where;
    case ListingError::NotXml:
        return hardware_texts::kListingNotXml + where;
    case ListingError::Truncated:
        return hardware_texts::kListingTruncated + where;
    case ListingError::UnknownEmulator:
        return hardware_texts::kListingUnknown + where;
    // Cancelled gives an empty text, the same as None.
    case ListingError::Cancelled:
        return {};
    }
    return {};
}

} // namespace quelix::hardware
