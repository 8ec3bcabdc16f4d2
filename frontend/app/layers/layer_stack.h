#pragma once
// The window's layers, topmost first (pushGui / peekGui): keys, clicks, held input and drawing all go
// down the one order.
#include "frontend/app/layers/layer.h"

#include <cstdint>
#include <vector>

namespace quelix {

class LayerStack {
public:
    // Puts a layer on top of the others.
    void Push(Layer& layer) { layers_.insert(layers_.begin(), &layer); }
    // The topmost layer that is up (nullptr when none is).
    Layer* Peek() const;

    struct KeyOutcome {
        bool consumed = false;
        // The consuming layer keeps the key from the action keys too.
        bool held = false;
        const Layer* by = nullptr;
    };
    KeyOutcome OfferKey(uint32_t virtualKey);
    bool OfferClick(int x, int y);
    // Held input goes to the topmost layer that takes it.
    const Layer* ProcessHeldInput();
    // Draws from the topmost covering layer up (bottom first); returns how many layers drew.
    int Draw();
    // Whether a shown layer changes on its own (then every frame is a new one).
    bool Animated() const;

private:
    std::vector<Layer*> layers_;
};

} // namespace quelix
