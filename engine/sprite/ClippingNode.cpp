/*
 * Draws a node's children through a stencil node that is held beside the child list. Because the
 * stencil is not a child, enter, exit and cleanup are passed on to it by hand.
 */
#include "engine/sprite/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<ClippingNode> ClippingNode::create() {
    return makeRef<ClippingNode>();
}
RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    return makeRef<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return Node::init();
}

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    // The old stencil exits while stencil_ still refers to it; the new one enters only if this
    // node is already running, otherwise onEnter() does it later.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    if (!stencil_) {
        // Nothing to clip with: the content shows unless inverted (then nothing hides it either).
        Node::visit(renderer, parentToWorld);
        return;
    }
    // The stencil gets this node's full transform as its parent's, whereas Node::visit takes
    // parentToWorld and applies the node's own transform itself.
    const Affine world = parentToWorld * getNodeToParentTransform();
    renderer.drawClipped([&](Renderer& r) { stencil_->visit(r, world); },
                         [&](Renderer& r) { Node::visit(r, parentToWorld); }, threshold_, inverted_);
}

}  // namespace eng
