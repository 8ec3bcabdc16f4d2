#pragma once
// Click zones: seven rectangles (objects clickzone1 to clickzone7) that run a menu action when pointer
// button 1 is clicked inside them. Navigation carries the actions out.
#include "formats/layout/layout_record.h"
#include "frontend/display/layout/layout_object.h"
#include "platform/log.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

enum class ClickAction {
    None,
    NextGame, // "NEXTGAME": select the next entry
    PrevGame, // "PREVGAME": select the previous entry
    PageUp,   // "NEXTPAGE": the previous-page operation, towards earlier entries
    PageDown, // "PREVPAGE": the next-page operation, towards later entries
    RunGame,  // "RUNGAME"
    GoBack,   // "GOBACK"
    Exit,     // "EXIT"
};
// The action of a zone's text, compared exactly (upper case); anything else is None.
ClickAction ParseClickAction(std::string_view text);

class ClickActionHandler {
public:
    virtual ~ClickActionHandler() = default;
    virtual void RunClickAction(ClickAction action) = 0;
};

struct ClickZone {
    int kind = 0;                                     // object kind index
    int32_t left = 0, top = 0, right = 0, bottom = 0; // screen pixels; right and bottom excluded
    ClickAction action = ClickAction::None;
};

class ClickZones {
public:
    // Forgets the zones of the previous configuration.
    void Clear() { zones_.clear(); }
    // At activation: the zones are cleared, then with orientation 1 each zone named by the layout is
    // scaled from layout pixels to the display. A layout resolution of 0 or less leaves the zones in
    // layout pixels (with a log line) instead of dividing by it.
    void SetUp(const std::array<LayoutObject, kLayoutObjectCount>& objects, const LayoutGlobals& globals,
               int32_t displayWidth, int32_t displayHeight, int32_t orientation, DebugOutput* log = nullptr);
    // The first zone containing the point decides; returns whether one did (its action may be None).
    bool Click(int32_t x, int32_t y, ClickActionHandler& handler) const;
    const std::vector<ClickZone>& Zones() const { return zones_; }

private:
    std::vector<ClickZone> zones_;
};

} // namespace quelix
