#include "frontend/app/layout_subsystem.h"

#include "frontend/app/front_end_state.h"
#include "frontend/display/legacy/legacy_check.h"
#include "platform/clock.h"

namespace quelix {

LayoutSubsystem::LayoutSubsystem(FileSystem& files, MessageBoxes& messages, DebugOutput& log, Clock& clock,
                                 const FrontEndState& state)
    : files_(files), messages_(messages), log_(log), clock_(clock), frontEndState_(state),
      state_(std::make_unique<LayoutState>(files, messages, log)), motion_(std::make_unique<LayoutMotion>(files)) {}

bool LayoutSubsystem::ReadLayout(std::string_view path) {
    ++generation_;
    state_->ResetGlobals();
    legacyRead_ = false;
    legacy_ = LegacyLayout{};
    legacyView_ = LegacyView{};
    if (!state_->Read(path, LayoutState::PreviewFolder(path)))
        return false;
    if (!state_->IsObjectFormat()) {
        const FrontEndConfig& config = frontEndState_.Config();
        legacy_ = ReadLegacyLayoutLines(state_->Text().lines);
        SetUpLegacyView(legacy_, config.PAGEJUMP, legacyView_);
        if (!CheckLegacyLayout(config, legacy_, {&files_, searchPath_}, messages_, showCursor_))
            return false;
        legacyRead_ = true;
    }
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
    if (HasLegacyLayout())
        return legacy_.resolutionX > 0 ? legacy_.resolutionX : 0;
    return HasObjectLayout() && state_->Globals().resolutionx > 0 ? state_->Globals().resolutionx : 0;
}

int LayoutSubsystem::Height() const {
    if (HasLegacyLayout())
        return legacy_.resolutionY > 0 ? legacy_.resolutionY : 0;
    return HasObjectLayout() && state_->Globals().resolutiony > 0 ? state_->Globals().resolutiony : 0;
}

void LayoutSubsystem::AdvanceMotion(const std::string* selectedRom) {
    if (!HasObjectLayout())
        return;
    motion_->Advance(state_->DrawList(), clock_.Ticks(), selectedRom);
}

} // namespace quelix
