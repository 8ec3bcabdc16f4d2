#pragma once
// The layout's own script ("Quelix.vbs" in the layout folder): its five events prepared from the
// file, the four switches that turn the frame, control, layer and input events on, and the runs of
// each event in the layout's engine. Every load starts from a clean record, so a layout whose script
// is missing or refused never runs the code of the layout before it; the engine and the script's own
// globals stay for the whole run.
#include "formats/plugins/sectioned_script.h"

#include <array>
#include <string>
#include <string_view>

namespace quelix {

class ScriptHost;
struct ScriptServices;

class LayoutScript {
public:
    enum Event { InitConfig, InputTest, ControlAction, FrameDisplay, LayerDisplay, kEventCount };
    static constexpr std::array<std::string_view, kEventCount> kEventNames = {
        "OnInitConfig", "OnInputTest", "OnControlAction", "OnFrameDisplay", "OnLayerDisplay"};

    LayoutScript(ScriptHost& host, ScriptServices& services) : host_(host), services_(services) {}

    // Forgets the loaded script: switches off, no event code, no declared variables.
    void Clear();
    // Starts the layout's engine, reads the file and prepares it. False when the engine could not be
    // started; a file that cannot be read or is refused leaves the record clean.
    bool Load(std::string_view path);
    // Prepares a script text (what Load does once the file is read).
    void Prepare(std::string_view text);

    // OnInitConfig of the script loaded last, once per load.
    void RunInitConfig();
    bool FrameScript() const { return frameScript_; }
    bool ControlScript() const { return controlScript_; }
    bool LayerScript() const { return layerScript_; }
    bool InputScript() const { return inputScript_; }
    // Each runs only when its switch is on.
    void RunFrame();
    // The action's name is stored where GetActionKeyPressed answers it first.
    void RunControl(std::string_view action);
    void RunInput();
    // A layer of a legacy layout is about to be drawn (0 to 9): GetCurrentLayer answers it.
    void RunLayer(int layer);

    const std::string& EventCode(Event event) const { return code_[event]; }
    const Declarations& Variables() const { return variables_; }

private:
    void Run(Event event);

    ScriptHost& host_;
    ScriptServices& services_;
    bool frameScript_ = false;
    bool controlScript_ = false;
    bool layerScript_ = false;
    bool inputScript_ = false;
    std::array<std::string, kEventCount> code_;
    Declarations variables_;
    bool initPending_ = false;
};

} // namespace quelix
