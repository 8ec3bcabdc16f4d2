/*
 * Holds the layout script's switches, event code and declared variables, and runs that code in the
 * layout's engine. Load clears the record, starts the engine and hands the normalised file text to
 * Prepare, which fills the record only when the variables are accepted. After that, RunInitConfig
 * runs OnInitConfig once, and each of the other Run methods runs its event only while its switch
 * is on.
 */
#include "frontend/scripting/layout_script.h"

#include "frontend/scripting/script_host.h"
#include "frontend/scripting/script_preparation.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"
#include "platform/log.h"

namespace quelix {

void LayoutScript::Clear() {
    frameScript_ = controlScript_ = layerScript_ = inputScript_ = false;
    for (std::string& code : code_)
        code.clear();
    variables_ = Declarations{};
    initPending_ = false;
}

bool LayoutScript::Load(std::string_view path) {
    // Clearing before the engine starts means a failed start also leaves no code from an earlier
    // layout.
    Clear();
    if (!host_.StartLayoutEngine())
        return false;
    const FileRead read = services_.files.Read(path, ReadLimit::kScript);
    if (!read.bytes) {
        services_.log.Write(std::string(texts::kLayoutScriptUnreadable) + DescribeFileError(path, read.error) + "\r\n");
        // An unreadable file is logged but is not a failure: the record stays clean and nothing
        // runs.
        return true;
    }
    Prepare(NormaliseLineEnds(*read.bytes));
    return true;
}

void LayoutScript::Prepare(std::string_view text) {
    Clear();
    // Each switch is a literal, case-sensitive text found anywhere in the script, so it also
    // counts inside a comment or a string.
    frameScript_ = text.find("FRAMESCRIPT=YES;") != std::string_view::npos;
    controlScript_ = text.find("CONTROLSCRIPT=YES;") != std::string_view::npos;
    layerScript_ = text.find("LAYERSCRIPT=YES;") != std::string_view::npos;
    inputScript_ = text.find("INPUTSCRIPT=YES;") != std::string_view::npos;
    ScriptPreparation preparation(services_.messages, services_.log, text);
    if (!preparation.ReadVariables(variables_)) {
        // Nothing of a refused script runs, and its switches do not take the controls from the menu.
        Clear();
        return;
    }
    preparation.ReadCommonFunctions(variables_);
    for (size_t event = 0; event < kEventCount; ++event)
        code_[event] = preparation.EventCode(kEventNames[event], variables_);
    // Set only after a successful preparation, so a refused or empty script never runs
    // OnInitConfig.
    initPending_ = true;
}

void LayoutScript::Run(Event event) {
    if (!code_[event].empty())
        host_.RunLayoutCode(code_[event]);
}

void LayoutScript::RunInitConfig() {
    if (!initPending_)
        return;
    // Cleared before running, so the event runs once per load even if its code calls back in here.
    initPending_ = false;
    Run(InitConfig);
}

void LayoutScript::RunFrame() {
    if (frameScript_)
        Run(FrameDisplay);
}

void LayoutScript::RunControl(std::string_view action) {
    // The key is stored whenever the engine slot is active, even with the control switch off.
    if (ScriptEngineSlot& slot = host_.LayoutSlot(); slot.active)
        slot.object->SetActionKey(std::string(action));
    if (controlScript_)
        Run(ControlAction);
}

void LayoutScript::RunInput() {
    if (inputScript_)
        Run(InputTest);
}

void LayoutScript::RunLayer(int layer) {
    if (!layerScript_)
        return;
    if (ScriptEngineSlot& slot = host_.LayoutSlot(); slot.active)
        slot.object->SetCurrentLayer(layer);
    Run(LayerDisplay);
}

} // namespace quelix
