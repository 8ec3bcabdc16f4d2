#pragma once
// Message boxes for configuration and script problems. Every message also goes to the debug output,
// so a cabinet without anyone watching still leaves a trace. The recording kind never blocks.
#include "platform/log.h"

#include <string>
#include <vector>

namespace quelix {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(std::string_view text, std::string_view caption) = 0;
};

class RecordingMessageBoxes final : public MessageBoxes {
public:
    explicit RecordingMessageBoxes(DebugOutput* log = nullptr) : log_(log) {}
    void Show(std::string_view text, std::string_view caption) override {
        if (log_) {
            log_->Write("MESSAGE: ");
            log_->Write(text);
            log_->Write("\r\n");
        }
        messages.push_back({std::string(text), std::string(caption)});
    }
    struct Message {
        std::string text;
        std::string caption;
    };
    std::vector<Message> messages;

private:
    DebugOutput* log_;
};

} // namespace quelix
