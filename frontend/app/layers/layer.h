#pragma once
// A modal screen of the front end (the video, the password prompt, a selector, the overlay, the
// filter, the menu) as one layer of the window's stack. The stack's order is the precedence of keys,
// clicks, held input and drawing alike: a layer says whether it took what was offered, and what it
// does not take goes to the layer below.
#include <cstdint>
#include <string_view>

namespace quelix {

class Layer {
public:
    virtual ~Layer() = default;
    virtual std::string_view Name() const = 0;
    // Whether the layer is up now (a layer that is not up is passed over for everything).
    virtual bool Shown() const = 0;
    // A key press; true when the layer consumed it.
    virtual bool OnKey(uint32_t /*virtualKey*/) { return false; }
    // Whether a key this layer consumed is kept from the action keys as well (a layer that owns all
    // input while it is up, such as a starting game).
    virtual bool HoldsAllKeys() const { return false; }
    // A left click at a point; true when the layer consumed it.
    virtual bool OnClick(int /*x*/, int /*y*/) { return false; }
    // Held input, at most once per repeat delay; true when the layer took it.
    virtual bool OnHeldInput() { return false; }
    // Whether the layer draws anything, and whether what it draws covers every layer below it.
    virtual bool Draws() const { return false; }
    virtual bool Covers() const { return false; }
    // Draws the layer; `topmost` when no drawing layer is above it.
    virtual void Draw(bool /*topmost*/) {}
    // Whether what the layer shows changes on its own from frame to frame (a video, a prompt).
    virtual bool Animated() const { return false; }
};

} // namespace quelix
