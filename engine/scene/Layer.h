// Full-window layers. A layer's content size is the design window size; position (0,0) puts
// its bottom-left corner at the parent's origin, and it scales and turns about its centre.
// A colour layer fills its content rectangle with one RGBA colour; as for every node, its
// colour and opacity do not reach its children unless cascade is switched on.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create();
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    // The colour and opacity as drawn (after any cascade from the parent).
    Color4B getDisplayedColor4B() const { return {getDisplayedColor(), getDisplayedOpacity()}; }
};

}  // namespace eng
