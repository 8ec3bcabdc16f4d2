#include "frontend/scripting/script_host.h"

#include "frontend/scripting/readable_paths.h"
#include "frontend/scripting/script_texts.h"
#include "platform/log.h"
#include "platform/message_box.h"

namespace quelix {

namespace {

// What the engine's own MsgBox and file objects reach.
class EngineHost final : public vbs::Host {
public:
    EngineHost(ScriptServices& services, const std::vector<std::string>& extraFolders)
        : services_(services), readable_(services.files, services.frontEnd.Config(), extraFolders) {}
    int32_t MsgBox(std::string_view prompt, int32_t, std::string_view title) override {
        services_.messages.Show(prompt, title.empty() ? texts::kMessageBoxCaption : title);
        return 1;
    }
    std::optional<std::string> InputBox(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt; // a cabinet has nobody to type
    }
    FileSystem* Files() override { return &services_.files; }
    bool MayRead(std::string_view path) override { return readable_.Allows(path); }

private:
    ScriptServices& services_;
    ReadablePaths readable_;
};

} // namespace

ScriptHost::ScriptHost(ScriptServices& services, ScriptHostOptions options)
    : services_(services), options_(std::move(options)) {}

ScriptHost::~ScriptHost() = default;

bool ScriptHost::Start(ScriptEngineSlot& slot) {
    if (slot.active)
        return true;
    slot.host = std::make_unique<EngineHost>(services_, options_.extraReadableFolders);
    slot.engine = std::make_unique<vbs::Engine>(slot.host.get());
    if (!slot.object)
        slot.object = vbs::MakeRef<ScriptObject>(services_);
    slot.engine->AddObject(texts::kScriptHostName, slot.object, true);
    slot.engine->SetTimeLimit(std::chrono::milliseconds(options_.eventBudgetMs));
    slot.engine->SetStepLimit(options_.eventStepLimit);
    slot.active = true;
    return true;
}

void ScriptHost::SetEventBudget(uint32_t milliseconds, uint64_t steps) {
    options_.eventBudgetMs = milliseconds;
    options_.eventStepLimit = steps;
    auto apply = [&](ScriptEngineSlot& slot) {
        if (!slot.engine)
            return;
        slot.engine->SetTimeLimit(std::chrono::milliseconds(milliseconds));
        slot.engine->SetStepLimit(steps);
    };
    apply(layout_);
    for (ScriptEngineSlot& slot : plugins_)
        apply(slot);
}

bool ScriptHost::StartLayoutEngine() {
    return Start(layout_);
}

bool ScriptHost::StartPluginEngine(int slotNumber, std::string_view fileName) {
    if (slotNumber < 0 || slotNumber >= kPluginSlotCount)
        return false;
    ScriptEngineSlot& slot = plugins_[static_cast<size_t>(slotNumber)];
    if (slot.active)
        return true;
    if (!slot.object)
        slot.object = vbs::MakeRef<ScriptObject>(services_);
    slot.object->SetPluginIdentity(slotNumber, std::string(fileName));
    return Start(slot);
}

void ScriptHost::ReleasePluginEngine(int slotNumber) {
    if (slotNumber < 0 || slotNumber >= kPluginSlotCount)
        return;
    ScriptEngineSlot& slot = plugins_[static_cast<size_t>(slotNumber)];
    if (slot.running)
        return; // released from inside its own run: kept until the run ends
    // The engine goes first: objects of its scripts may still hold the host object.
    slot.engine.reset();
    slot.host.reset();
    slot.object = nullptr;
    slot.active = false;
}

bool ScriptHost::RunLayoutCode(std::string_view code) {
    return Run(layout_, true, code);
}

bool ScriptHost::RunPluginCode(int slotNumber, std::string_view code) {
    if (slotNumber < 0 || slotNumber >= kPluginSlotCount)
        return true;
    return Run(plugins_[static_cast<size_t>(slotNumber)], false, code);
}

bool ScriptHost::Run(ScriptEngineSlot& slot, bool isLayout, std::string_view code) {
    if (!slot.active || stopped_ || slot.running)
        return true;
    slot.running = true;
    std::optional<vbs::ScriptError> error = slot.engine->Run(code);
    slot.running = false;
    if (!error)
        return true;
    Report(slot, isLayout, code, *error);
    return false;
}

void ScriptHost::Report(ScriptEngineSlot& slot, bool isLayout, std::string_view code, const vbs::ScriptError& error) {
    const int line = error.line < 0 ? 0 : error.line;
    std::string description = error.description;
    if (error.number == vbs::kInterruptedError)
        description += " (" + std::string(texts::kScriptOverBudget) + ")";
    slot.lastErrorText = FormatScriptError(description, error.source, line, error.number, vbs::StatusCode(error));
    slot.lastErrorLine = line;
    services_.log.Write(slot.lastErrorText + "\r\n");
    if (!slot.silent)
        services_.messages.Show(slot.lastErrorText, texts::kMessageBoxCaption);

    const ErrorDisplay display = services_.frontEnd.ErrorDisplayKind();
    // A layout script failing while the front end has no display of its own goes on without the dialog.
    if (isLayout && display != ErrorDisplay::Window)
        return;
    stopped_ = true;
    ScriptErrorDialog dialog(slot.lastErrorText, std::string(code), line);
    switch (display) {
    case ErrorDisplay::Window:
        dialog_.emplace(std::move(dialog));
        services_.frontEnd.ShowCursor(true);
        // Shown at once: the loop may not draw again before the next input.
        DrawErrorDialog();
        services_.frontEnd.Present();
        return;
    case ErrorDisplay::Desktop:
        services_.messages.Show(dialog.AsText(), texts::kScriptErrorCaption);
        break;
    case ErrorDisplay::None:
        if (options_.errorStream) {
            const std::string text = std::string(texts::kScriptErrorCaption) + "\n" + dialog.AsText() + "\n";
            std::fwrite(text.data(), 1, text.size(), options_.errorStream);
            std::fflush(options_.errorStream);
        }
        break;
    }
    services_.frontEnd.RequestQuit();
}

void ScriptHost::DrawErrorDialog() {
    if (!dialog_)
        return;
    if (Surface* target = services_.frontEnd.BackBuffer())
        dialog_->Draw(*target, services_.frontEnd);
}

void ScriptHost::CloseDialog() {
    dialog_.reset();
    services_.frontEnd.ShowCursor(false);
    services_.frontEnd.RequestQuit();
}

void ScriptHost::ErrorDialogKey(uint32_t virtualKey) {
    if (dialog_ && ScriptErrorDialog::ClosesOn(virtualKey))
        CloseDialog();
}

void ScriptHost::ErrorDialogClick(int x, int y) {
    Surface* target = services_.frontEnd.BackBuffer();
    if (!dialog_ || !target)
        return;
    if (ScriptErrorDialog::OkButton(target->Width(), target->Height()).Contains(x, y))
        CloseDialog();
}

void ScriptHost::ForEachObject(const std::function<void(ScriptObject&)>& visit) {
    if (layout_.active)
        visit(*layout_.object);
    for (ScriptEngineSlot& slot : plugins_) {
        if (slot.active)
            visit(*slot.object);
    }
}

} // namespace quelix
