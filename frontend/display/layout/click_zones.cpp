#include "frontend/display/layout/click_zones.h"

namespace quelix {

ClickAction ParseClickAction(std::string_view text) {
    if (text == "NEXTGAME")
        return ClickAction::NextGame;
    if (text == "PREVGAME")
        return ClickAction::PrevGame;
    if (text == "NEXTPAGE")
        return ClickAction::PageUp;
    if (text == "PREVPAGE")
        return ClickAction::PageDown;
    if (text == "RUNGAME")
        return ClickAction::RunGame;
    if (text == "GOBACK")
        return ClickAction::GoBack;
    if (text == "EXIT")
        return ClickAction::Exit;
    return ClickAction::None;
}

namespace {

int32_t Scale(int64_t value, double factor) {
    const double scaled = static_cast<double>(value) * factor;
    if (scaled >= 2147483647.0)
        return INT32_MAX;
    if (scaled <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

} // namespace

void ClickZones::SetUp(const std::array<LayoutObject, kLayoutObjectCount>& objects,
                       const LayoutGlobals& globals, int32_t displayWidth, int32_t displayHeight,
                       int32_t orientation, DebugOutput* log) {
    zones_.clear();
    if (orientation != 1)
        return;
    double scaleX = 1.0;
    double scaleY = 1.0;
    if (globals.resolutionx > 0 && globals.resolutiony > 0) {
        scaleX = static_cast<double>(displayWidth) / globals.resolutionx;
        scaleY = static_cast<double>(displayHeight) / globals.resolutiony;
    } else if (log) {
        log->Write("Layout resolution " + std::to_string(globals.resolutionx) + "x" +
                   std::to_string(globals.resolutiony) + ": click zones are not scaled\r\n");
    }
    for (int kind = kKindClickZone1; kind < kKindClickZone1 + 7; ++kind) {
        const LayoutObject& object = objects[kind];
        if (object.kindIndex < 0)
            continue;
        ClickZone zone;
        zone.kind = kind;
        zone.left = Scale(object.left, scaleX);
        zone.right = Scale(int64_t{object.left} + object.width, scaleX);
        zone.top = Scale(object.top, scaleY);
        zone.bottom = Scale(int64_t{object.top} + object.height, scaleY);
        zone.action = ParseClickAction(object.action);
        zones_.push_back(zone);
    }
}

bool ClickZones::Click(int32_t x, int32_t y, ClickActionHandler& handler) const {
    for (const ClickZone& zone : zones_) {
        if (x >= zone.left && x < zone.right && y >= zone.top && y < zone.bottom) {
            if (zone.action != ClickAction::None)
                handler.RunClickAction(zone.action);
            return true;
        }
    }
    return false;
}

} // namespace quelix
