#include "frontend/app/navigation/navigation_screens.h"

#include "frontend/app/front_end_state.h"
#include "frontend/app/navigation/navigation_texts.h"
#include "frontend/app/screen.h"
#include "frontend/display/display_device.h"

namespace quelix {

namespace {

constexpr int kSelectorBackgroundOpacity = 200;
constexpr int kSelectorBarOpacity = 150;
constexpr int kInformationMargin = 50;

} // namespace

NavigationScreens::NavigationScreens(const Navigation& navigation, DisplayDevice& display, Screen& screen,
                                     const FrontEndState& state, const SpriteContext& context,
                                     std::function<uint16_t()> transparentKey)
    : navigation_(navigation), display_(display), screen_(screen), state_(state),
      transparentKey_(std::move(transparentKey)), painter_(context) {}

ListOverlay NavigationScreens::SelectorOverlay(int frameWidth, int frameHeight) const {
    ListOverlay list;
    // A quarter of the frame in from the corner, half the frame in size.
    list.area = Rect::FromSize(frameWidth / 4, frameHeight / 4, frameWidth / 2, frameHeight / 2);
    const ListView& view = navigation_.SelectorView();
    list.rows = view.Rows();
    list.entries = navigation_.SelectorEntries();
    list.top = view.Top();
    list.cursor = view.Cursor();
    list.screenPicture = kSelectConfPicture;
    list.backgroundPicture = kSelectorBackgroundPicture;
    list.barPicture = kSelectorBarPicture;
    list.backgroundOpacity = kSelectorBackgroundOpacity;
    list.barOpacity = kSelectorBarOpacity;
    list.face = kSelectorFace;
    list.colour = kSelectorColour;
    list.transparentKey = Key();
    return list;
}

ListOverlay NavigationScreens::InformationOverlay(int frameWidth, int frameHeight) const {
    ListOverlay list;
    list.area = Rect::FromSize(kInformationMargin, kInformationMargin, frameWidth - 2 * kInformationMargin,
                               frameHeight - 2 * kInformationMargin);
    const ListView& view = navigation_.InformationView();
    list.rows = view.Rows();
    list.entries = navigation_.InformationLines();
    list.top = view.Top();
    list.cursor = view.Cursor();
    list.backgroundPicture = kSelectorBackgroundPicture;
    list.barPicture = kSelectorBarPicture;
    list.backgroundOpacity = 255;
    list.barOpacity = 255;
    list.face = kSelectorFace;
    list.colour = kSelectorColour;
    list.transparentKey = Key();
    return list;
}

FilterOverlay NavigationScreens::FilterDialogOverlay(int frameWidth, int frameHeight, std::string& status) const {
    const FrontEndConfig& config = state_.Config();
    FilterOverlay filter;
    filter.x = FilterDialogLeft(config.FILTERDIALOGX, frameWidth);
    filter.y = FilterDialogTop(config.FILTERDIALOGY, frameHeight);
    filter.dialogPicture = kFilterDialogPicture;
    filter.cellPicture = kFilterSelectionPicture;
    const FilterDialog& dialog = navigation_.Filter();
    filter.line = dialog.Line();
    filter.column = dialog.Column();
    filter.text = dialog.Text();
    status = navigation_.FilterStatus();
    filter.status = status;
    filter.transparentKey = Key();
    return filter;
}

void NavigationScreens::DrawSelector() {
    if (!display_.Initialised() || !state_.flags.selectorOpen)
        return;
    Surface& back = display_.BackBuffer();
    painter_.DrawList(SelectorOverlay(back.Width(), back.Height()), back);
}

void NavigationScreens::DrawInformation() {
    if (!display_.Initialised() || !state_.flags.overlayOpen)
        return;
    Surface& back = display_.BackBuffer();
    painter_.DrawList(InformationOverlay(back.Width(), back.Height()), back);
}

void NavigationScreens::DrawFilter(Surface& back) {
    if (!state_.flags.filterOpen)
        return;
    std::string status;
    painter_.DrawFilter(FilterDialogOverlay(back.Width(), back.Height(), status), back);
}

void NavigationScreens::ShowPlayedPath(std::string_view path) {
    if (!display_.Initialised() || !screen_.Usable())
        return;
    display_.DrawText(kPlayedPathX, kPlayedPathY, path, 0, kPlayedPathHeight, kPlayedPathColour);
    screen_.Present(state_.Config().LAYOUTORIENTATION);
}

void NavigationScreens::ShowPleaseWait() {
    if (!display_.Initialised() || !screen_.Usable())
        return;
    painter_.DrawPleaseWait(kPleaseWaitPicture, display_.BackBuffer());
    screen_.Present(state_.Config().LAYOUTORIENTATION);
}

} // namespace quelix
