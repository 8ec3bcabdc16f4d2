#pragma once
// The "Plug'in script Error" dialog: the error text, the code that failed with the failing line
// selected, that line on its own, and OK. Drawn inside the front end's window over the menu; its text
// form goes to a desktop message box or standard error where there is no window to draw in.
#include "frontend/display/rect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class ScriptFrontEnd;
class Surface;

// "%s\r\nSrc: %s\r\nLine:%d \r\nError:%d \r\nScode:%x" from an error's parts.
std::string FormatScriptError(std::string_view description, std::string_view source, int line, int number,
                              uint32_t statusCode);

class ScriptErrorDialog {
public:
    ScriptErrorDialog(std::string errorText, std::string code, int line);

    const std::string& ErrorText() const { return errorText_; }
    const std::string& Code() const { return code_; }
    // The failing line by its index in the code (not the first line with the same text).
    int SelectedLine() const { return line_; }
    const std::string& LineText() const { return lineText_; }
    // The dialog as text, for a message box or standard error.
    std::string AsText() const;

    // Draws the dialog centred on the target through the front end's text drawing.
    void Draw(Surface& target, ScriptFrontEnd& frontEnd) const;
    // The OK button where Draw put it on a target of that size.
    static Rect OkButton(int width, int height);
    // True when the key closes the dialog (Enter, Space, Escape).
    static bool ClosesOn(uint32_t virtualKey);

private:
    std::string errorText_;
    std::string code_;
    int line_;
    std::vector<std::string> lines_;
    std::string lineText_;
};

} // namespace quelix
