#include "platform/log.h"

namespace quelix {

StandardDebugOutput::StandardDebugOutput(const std::string& filePath, bool toStderr) : toStderr_(toStderr) {
    if (!filePath.empty())
        file_ = std::fopen(filePath.c_str(), "ab");
}

StandardDebugOutput::~StandardDebugOutput() {
    if (file_)
        std::fclose(file_);
}

void StandardDebugOutput::Write(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (toStderr_) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    if (file_) {
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fflush(file_);
    }
}

} // namespace quelix
