// Shows its children only where its stencil node draws (or, inverted, only where it does not).
//
// - The stencil is drawn in the clipping node's own coordinates; it enters and exits with the
//   clipping node, so actions on it run (an animated iris).
// - Alpha threshold: stencil pixels with alpha above it count. The default is 1,
//   which clips to the stencil's whole box (a rectangle); threshold 0 follows the stencil's
//   shape. A rectangle is what an unspecified stencil most often means, and it is the cheapest.
// - Clipping nodes nest inside scissors (scroll views) and inside other clipping nodes.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { threshold_ = threshold; }
    float getAlphaThreshold() const { return threshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float threshold_ = 1;
};

}  // namespace eng
