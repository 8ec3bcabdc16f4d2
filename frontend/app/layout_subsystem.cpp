#include "frontend/app/layout_subsystem.h"

#include "frontend/app/front_end.h"
#include "platform/clock.h"

namespace quelix {

void LayoutSubsystem::Attach(FrontEnd& frontEnd) {
    frontEnd_ = &frontEnd;
    Services& services = frontEnd.GetServices();
    state_ = std::make_unique<LayoutState>(services.files, services.messages, services.log);
    motion_ = std::make_unique<LayoutMotion>(services.files);
}

bool LayoutSubsystem::ReadLayout(std::string_view path) {
    if (!state_)
        return false;
    ++generation_;
    state_->ResetGlobals();
    if (!state_->Read(path, LayoutState::PreviewFolder(path)))
        return false;
    if (state_->IsObjectFormat()) {
        const LayoutGlobals& globals = state_->Globals();
        // Pointer positions arrive in the layout's own pixels: the frame is composed at that size.
        zones_.SetUp(state_->Objects(), globals, globals.resolutionx, globals.resolutiony, 1,
                     &frontEnd_->GetServices().log);
    }
    motion_->SetGameInfoFolder(frontEnd_->Config().GAMEINFODIR);
    motion_->Start(state_->DrawList(), frontEnd_->GetServices().clock.Ticks());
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
    motion_->Advance(state_->DrawList(), frontEnd_->GetServices().clock.Ticks(), selectedRom);
}

} // namespace quelix
