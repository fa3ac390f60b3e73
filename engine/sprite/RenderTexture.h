// An offscreen 32-bit RGBA target: nodes drawn into it between begin() and end() become one
// texture, ready as soon as end() returns (in the same frame).
//
// Coordinates inside the target are its pixels, origin bottom-left. As for every offscreen
// target (Renderer.h), the texture's rows run bottom-up, so sources drawn flipped vertically
// come out upright in the texture; the node's own sprite shows the target flipped, so that
// whatever was drawn appears on screen the way it was drawn. Each end() makes a new texture, so frames
// made from an earlier result keep it. The drawing runs on the shared software renderer, so
// the result is the same under every backend.
//
// Composition centres every source on the target, whose size is the body's;
// sheets ship body and weapon frames of equal original size, so both readings agree.
#pragma once

#include <vector>

#include "engine/sprite/Sprite.h"

namespace eng {

class RenderTexture : public Node {
public:
    // Null (logged) unless both sides are positive.
    static RefPtr<RenderTexture> create(int width, int height);
    bool init(int width, int height);

    // Starts a drawing pass, cleared to transparent (or the given colour).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Queues a node (its subtree, at its own transform from the target's origin).
    void addNode(Node* node);
    // Draws what was queued and makes the result the texture; false (logged) on failure.
    bool end();

    // The latest result (transparent until the first end()); linear filtering.
    Texture* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    Color4B clear_{0, 0, 0, 0};
    bool drawing_ = false;
    std::vector<RefPtr<Node>> queued_;
    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
};

}  // namespace eng
