#pragma once
// Reading one whole regular file by its host path, the way every reader of the programs must: a
// named pipe, a device, a socket or a folder is refused before it is opened (opening a pipe can wait
// for ever, opening a device can have effects), the file opened is checked to be the one looked at,
// and no more than maxBytes are ever read, whatever size the file claims or grows to.
// DiskFileSystem reads through it; programs use it directly for a file named on their command line.
#include "platform/file_system.h"

#include <string>

namespace quelix {

FileRead ReadRegularFile(const std::string& hostPath, size_t maxBytes);

// What an errno from opening or looking at a path means to a reader.
FileError FileErrorFromErrno(int error);

} // namespace quelix
