#include "frontend/app/layers/layer_stack.h"

namespace quelix {

Layer* LayerStack::Peek() const {
    for (Layer* layer : layers_) {
        if (layer->Shown())
            return layer;
    }
    return nullptr;
}

LayerStack::KeyOutcome LayerStack::OfferKey(uint32_t virtualKey) {
    for (Layer* layer : layers_) {
        if (!layer->Shown())
            continue;
        // Asked before the key: a key that closes the layer (Escape in a selector) was still its.
        const bool holds = layer->HoldsAllKeys();
        if (layer->OnKey(virtualKey))
            return {true, holds, layer};
    }
    return {};
}

bool LayerStack::OfferClick(int x, int y) {
    for (Layer* layer : layers_) {
        if (layer->Shown() && layer->OnClick(x, y))
            return true;
    }
    return false;
}

const Layer* LayerStack::ProcessHeldInput() {
    for (Layer* layer : layers_) {
        if (layer->Shown() && layer->OnHeldInput())
            return layer;
    }
    return nullptr;
}

int LayerStack::Draw() {
    // The layers that draw, topmost first, down to the first that covers the rest.
    std::vector<Layer*> drawn;
    for (Layer* layer : layers_) {
        if (!layer->Shown() || !layer->Draws())
            continue;
        drawn.push_back(layer);
        if (layer->Covers())
            break;
    }
    for (size_t i = drawn.size(); i-- > 0;)
        drawn[i]->Draw(i == 0);
    return static_cast<int>(drawn.size());
}

bool LayerStack::Animated() const {
    for (Layer* layer : layers_) {
        if (layer->Shown() && layer->Animated())
            return true;
    }
    return false;
}

} // namespace quelix
