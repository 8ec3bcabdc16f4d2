#pragma once
// The front end's layers over its subsystems, topmost first: the plug-ins (offered every key first),
// a starting or running game, the video, the password prompt, the selector, the list overlay, the
// filter and the menu. Each says what it takes; LayerStack goes down the order.
#include "frontend/app/layers/layer.h"
#include "frontend/app/layers/layer_stack.h"

#include <cstdint>
#include <functional>

namespace quelix {

class Clock;
class DebugOutput;
class GameSession;
class Screen;
struct FrontEndState;
struct Hooks;

// What the layers call; every hook is set (FrontEnd fills the missing ones with defaults first).
struct LayerContext {
    const Hooks& hooks;
    FrontEndState& state;
    GameSession& game;
    Clock& clock;
    Screen& screen;
    DebugOutput& log;
    // Runs one frame at once (a menu key is shown without waiting for the next pass).
    std::function<void()> runFrame;
    // A key the menu received, and the poll of the game controls (joystick, mouse).
    std::function<void(uint32_t)> menuKey;
    std::function<void()> pollControls;
};

// A layer of the standard set: each reads and changes the front end through the shared context.
class ContextLayer : public Layer {
protected:
    explicit ContextLayer(LayerContext& context) : c_(context) {}
    LayerContext& c_;
};

class PluginLayer final : public ContextLayer {
public:
    explicit PluginLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "plug-ins"; }
    bool Shown() const override { return true; }
    bool OnKey(uint32_t virtualKey) override;
};

// A script error's dialog: above everything, it takes every key and click until its OK.
class ScriptErrorLayer final : public ContextLayer {
public:
    explicit ScriptErrorLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "script error"; }
    bool Shown() const override;
    bool OnKey(uint32_t virtualKey) override;
    bool HoldsAllKeys() const override { return true; }
    bool OnClick(int x, int y) override;
    bool OnHeldInput() override { return true; }
    bool Draws() const override { return true; }
    void Draw(bool topmost) override;
};

// From the run press until the return sequence: keys and clicks start nothing, and Escape ends the
// starting game first.
class GameLayer final : public ContextLayer {
public:
    explicit GameLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "game"; }
    bool Shown() const override;
    bool OnKey(uint32_t virtualKey) override;
    bool HoldsAllKeys() const override { return true; }
    bool OnClick(int, int) override { return true; }
    bool OnHeldInput() override { return true; }

};

class VideoLayer final : public ContextLayer {
public:
    explicit VideoLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "video"; }
    bool Shown() const override;
    // The video's keys act as held input; a press is kept for it so that a short tap counts too.
    bool OnKey(uint32_t virtualKey) override;
    bool OnHeldInput() override;
    bool Draws() const override { return true; }
    bool Covers() const override { return true; }
    void Draw(bool topmost) override;
    bool Animated() const override { return true; }

};

class PasswordLayer final : public ContextLayer {
public:
    explicit PasswordLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "password"; }
    bool Shown() const override;
    // One code per key press; no key reaches the menu or the other roles while the prompt is up.
    bool OnKey(uint32_t virtualKey) override;
    bool HoldsAllKeys() const override { return true; }
    bool OnHeldInput() override;
    bool Draws() const override { return true; }
    bool Covers() const override { return true; }
    void Draw(bool topmost) override;
    // Still until a key changes it (each key marks the frame): a waiting prompt costs no frames.
    bool Animated() const override { return false; }

};

// The configuration and .dat selectors: keys in key mode, no list input while open.
class SelectorLayer final : public ContextLayer {
public:
    explicit SelectorLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "selector"; }
    bool Shown() const override;
    bool OnKey(uint32_t virtualKey) override;
    // While it has the keys, none of them reaches the menu's other roles (Escape closes it only).
    bool HoldsAllKeys() const override;
    bool OnHeldInput() override;
    bool Draws() const override;
    // The menu shows under the selector's pictures.
    bool Covers() const override { return false; }
    void Draw(bool topmost) override;
    bool Animated() const override { return true; }

};

// The list overlay, drawn over the menu.
class OverlayLayer final : public ContextLayer {
public:
    explicit OverlayLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "overlay"; }
    bool Shown() const override;
    bool OnKey(uint32_t virtualKey) override;
    bool HoldsAllKeys() const override;
    bool OnHeldInput() override;
    bool Draws() const override;
    void Draw(bool topmost) override;
    bool Animated() const override { return true; }

};

// The filter dialog: while it is open the menu still takes keys; Escape closes it (the action keys).
class FilterLayer final : public ContextLayer {
public:
    explicit FilterLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "filter"; }
    bool Shown() const override;
};

// The menu: keys become actions, clicks go to the click zones, held input polls the game controls,
// and the frame is the layout's, with the device log and frame counter when nothing is over it.
class MenuLayer final : public ContextLayer {
public:
    explicit MenuLayer(LayerContext& context) : ContextLayer(context) {}
    std::string_view Name() const override { return "menu"; }
    bool Shown() const override { return true; }
    bool OnKey(uint32_t virtualKey) override;
    bool OnClick(int x, int y) override;
    bool OnHeldInput() override;
    bool Draws() const override { return true; }
    bool Covers() const override { return true; }
    void Draw(bool topmost) override;

private:
    void DrawFrameCounter();

    int frameCount_ = 0;
    uint32_t lastFrameCountShown_ = 0;
    int shownFrameCount_ = 0;
};

// All of them, pushed in order.
struct StandardLayers {
    explicit StandardLayers(LayerContext context);
    StandardLayers(const StandardLayers&) = delete;
    StandardLayers& operator=(const StandardLayers&) = delete;

    LayerContext context;
    MenuLayer menu{context};
    FilterLayer filter{context};
    OverlayLayer overlay{context};
    SelectorLayer selector{context};
    PasswordLayer password{context};
    VideoLayer video{context};
    GameLayer game{context};
    PluginLayer plugins{context};
    ScriptErrorLayer scriptError{context};
    LayerStack stack;
};

} // namespace quelix
