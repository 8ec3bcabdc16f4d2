#pragma once
// Between the controls and the rest of the front end: what the key-down handling tells the script
// engines goes to the plug-in and script hooks, and the actions it hands on are carried out by the
// front end (through the navigation, launching and idle hooks) unless a sink was given in the hooks.
#include "frontend/app/hooks.h"
#include "frontend/settings/key_down.h"

namespace quelix {

class FrontEnd;

class HookControlListeners final : public ControlListeners {
public:
    explicit HookControlListeners(const Hooks& hooks) : hooks_(hooks) {}
    void SendToPlugins(std::string_view event) override { hooks_.plugins->SetControlEvent(event); }
    bool ScriptHasControls() const override { return hooks_.scripts->Running() && hooks_.scripts->HasControls(); }
    void SendToScript(std::string_view event) override { hooks_.scripts->SendControlEvent(event); }
    bool ScriptWantsInput() const override { return hooks_.scripts->Running() && hooks_.scripts->WantsInput(); }
    void RunScriptInput() override { hooks_.scripts->RunInputEvent(); }
    bool VerticalList() const override { return hooks_.layout->ListControl() == 1; }

private:
    const Hooks& hooks_;
};

// The front end's own carrying out of the actions.
class FrontEndActions final : public ActionSink {
public:
    explicit FrontEndActions(FrontEnd& front) : front_(front) {}
    void DoAction(Action action) override;

private:
    FrontEnd& front_;
};

} // namespace quelix
