#pragma once
// The rom names the "Exception" page offers for a per-game command line: the games this cabinet can
// actually launch (its rom folder and its predefined list), as the front end names them.
#include <string>
#include <vector>

namespace quelix {

// Each name cut at its last "." (as the front end cuts a rom file name), without comment lines and
// empty names, each name once (compared without case, the first spelling kept), sorted without case.
std::vector<std::string> ExceptionRomNames(const std::vector<std::string>& folderFiles,
                                           const std::vector<std::string>& gameList);

} // namespace quelix
