#include "frontend/app/menu_display.h"

#include "frontend/app/display_screen.h"
#include "frontend/app/front_end.h"

namespace quelix {

DisplayDevice* MenuDisplay(Services& services) {
    if (services.display)
        return services.display;
    if (auto* screen = dynamic_cast<DisplayScreen*>(&services.screen))
        return &screen->Device();
    return nullptr;
}

} // namespace quelix
