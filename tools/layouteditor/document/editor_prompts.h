#pragma once
// The questions and messages the editor's commands show. The window answers them with message boxes;
// tests script them.
#include <string>

namespace quelix {

class EditorPrompts {
public:
    virtual ~EditorPrompts() = default;
    virtual void Inform(const std::string& text) = 0;
    // OK / Cancel; true for OK.
    virtual bool Ask(const std::string& text) = 0;
};

} // namespace quelix
