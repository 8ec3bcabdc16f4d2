#include "formats/config/yes_no_flag.h"

#include <ostream>

namespace quelix {

std::ostream& operator<<(std::ostream& out, const YesNoFlag& flag) {
    return out << '"' << flag.Text() << '"';
}

} // namespace quelix
