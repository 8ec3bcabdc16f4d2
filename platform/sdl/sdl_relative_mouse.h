#pragma once
// The system mouse as a relative device through SDL's relative mouse mode: the pointer is hidden and
// held in the window, and each read gives the movement since the last one.
#include "platform/relative_mouse.h"

namespace quelix {

class SdlRelativeMouse final : public RelativeMouse {
public:
    ~SdlRelativeMouse() override;
    bool Open() override;
    std::optional<MouseMotion> Read() override;
    void Release() override;

private:
    bool open_ = false;
    bool held_ = false;
};

} // namespace quelix
