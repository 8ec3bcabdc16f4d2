#include "frontend/app/layout_subsystem.h"

#include "frontend/app/front_end_state.h"
#include "platform/clock.h"

namespace quelix {

LayoutSubsystem::LayoutSubsystem(FileSystem& files, MessageBoxes& messages, DebugOutput& log, Clock& clock,
                                 const FrontEndState& state)
    : log_(log), clock_(clock), frontEndState_(state),
      state_(std::make_unique<LayoutState>(files, messages, log)), motion_(std::make_unique<LayoutMotion>(files)) {}

bool LayoutSubsystem::ReadLayout(std::string_view path) {
    ++generation_;
    state_->ResetGlobals();
    if (!state_->Read(path, LayoutState::PreviewFolder(path)))
        return false;
    if (state_->IsObjectFormat()) {
        const LayoutGlobals& globals = state_->Globals();
        // Pointer positions arrive in the layout's own pixels: the frame is composed at that size. The
        // zones exist only for the layout's orientation 1 (a turned screen has none).
        zones_.SetUp(state_->Objects(), globals, globals.resolutionx, globals.resolutiony,
                     frontEndState_.Config().LAYOUTORIENTATION, &log_);
    }
    motion_->SetGameInfoFolder(frontEndState_.Config().GAMEINFODIR);
    motion_->Start(state_->DrawList(), clock_.Ticks());
    return true;
}

int LayoutSubsystem::Width() const {
    return HasObjectLayout() && state_->Globals().resolutionx > 0 ? state_->Globals().resolutionx : 0;
}

int LayoutSubsystem::Height() const {
    return HasObjectLayout() && state_->Globals().resolutiony > 0 ? state_->Globals().resolutiony : 0;
}

void LayoutSubsystem::AdvanceMotion(const std::string* selectedRom) {
    if (!HasObjectLayout())
        return;
    motion_->Advance(state_->DrawList(), clock_.Ticks(), selectedRom);
}

} // namespace quelix
