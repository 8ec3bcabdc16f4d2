#pragma once
// The script host: one engine slot for the layout scripts and one for each of the 32 plug-in slots,
// each with its own ScriptObject; code texts are added to a slot's engine and run at once. A script
// error is reported as an error text (description, source, line, number, status code), then shown
// in the "Plug'in script Error" dialog, after which the front end ends.
#include "frontend/scripting/script_error_dialog.h"
#include "frontend/scripting/script_front_end.h"
#include "frontend/scripting/script_object.h"
#include "vbscript/engine.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

struct ScriptHostOptions {
    // Longest an event's code may run (wall time); 0: no limit. A cabinet must never freeze on a
    // script that loops.
    uint32_t eventBudgetMs = 2000;
    // Loop iterations and calls an event's code may take; 0: no limit (tests set one).
    uint64_t eventStepLimit = 0;
    // Where the dialog's text goes when there is no display at all.
    std::FILE* errorStream = stderr;
    // Folders, besides the cabinet's own, that scripts may read files below.
    std::vector<std::string> extraReadableFolders;
};

// One engine and its host object.
struct ScriptEngineSlot {
    std::unique_ptr<vbs::Host> host;
    std::unique_ptr<vbs::Engine> engine;
    vbs::Ref<ScriptObject> object;
    std::string lastErrorText;
    int lastErrorLine = 0;
    // Errors are stored but no message box is shown.
    bool silent = false;
    bool active = false;
    // Code of this slot is running: code handed to it from inside (a method that raises an event)
    // waits for nothing and is not run.
    bool running = false;
};

class ScriptHost {
public:
    static constexpr int kPluginSlotCount = 32;

    ScriptHost(ScriptServices& services, ScriptHostOptions options = {});
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Starting an active slot does nothing. False when the engine could not be started.
    bool StartLayoutEngine();
    bool StartPluginEngine(int slot, std::string_view fileName);
    // The budget of each run from now on, in every slot (see ScriptHostOptions).
    void SetEventBudget(uint32_t milliseconds, uint64_t steps);
    // Releases a plug-in slot's engine (its object's stores go with it).
    void ReleasePluginEngine(int slot);

    // Adds the code to the slot's engine and runs it. False when it failed (the error was reported);
    // true also when the slot is not active (nothing runs).
    bool RunLayoutCode(std::string_view code);
    bool RunPluginCode(int slot, std::string_view code);

    ScriptEngineSlot& LayoutSlot() { return layout_; }
    ScriptEngineSlot& PluginSlot(int slot) { return plugins_.at(static_cast<size_t>(slot)); }
    // Every active slot's object (the layout's first).
    void ForEachObject(const std::function<void(ScriptObject&)>& visit);

    // The error dialog drawn in the window, while it is open.
    const ScriptErrorDialog* OpenDialog() const { return dialog_ ? &*dialog_ : nullptr; }
    void DrawErrorDialog();
    void ErrorDialogKey(uint32_t virtualKey);
    void ErrorDialogClick(int x, int y);
    // A script error ended the front end (after its dialog): no more code runs.
    bool Stopped() const { return stopped_; }

private:
    bool Start(ScriptEngineSlot& slot);
    bool Run(ScriptEngineSlot& slot, bool isLayout, std::string_view code);
    void Report(ScriptEngineSlot& slot, bool isLayout, std::string_view code, const vbs::ScriptError& error);
    void CloseDialog();

    ScriptServices& services_;
    ScriptHostOptions options_;
    ScriptEngineSlot layout_;
    std::array<ScriptEngineSlot, kPluginSlotCount> plugins_;
    std::optional<ScriptErrorDialog> dialog_;
    bool stopped_ = false;
    bool running_ = false;
};

} // namespace quelix
