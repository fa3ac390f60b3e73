// A progress indicator that shows part of a sprite: a bar or a radial sweep.
//
// - Bar: the midpoint is where the bar grows from and the change rate says which axes grow;
//   midpoint (0, y) with rate (1, 0) fills from the left, (0.5, 0) with (0, 1) from the bottom.
// - Radial: the sweep starts at 12 o'clock and turns clockwise; the percentage is
//   the filled share of the full turn (the usual reading of a cooldown ring).
// The percentage is clamped to 0..100. The timer's own colour and opacity tint the picture;
// its content size is the sprite's.
#pragma once

#include "engine/action/Action.h"
#include "engine/sprite/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    // Null when the sprite is null.
    static RefPtr<ProgressTimer> create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return rate_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const Affine& nodeToWorld) override;
    std::string describe() const override;

private:
    void drawBar(Renderer& renderer, const Affine& nodeToWorld, const Color4B& color);
    void drawRadial(Renderer& renderer, const Affine& nodeToWorld, const Color4B& color);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    // Triangles of the last radial draw, kept so that drawing allocates nothing per frame.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// Runs the percentage from its value at the start to `to`.
class ProgressTo : public ActionInterval {
public:
    static RefPtr<ProgressTo> create(float duration, float to);
    bool init(float duration, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float duration, float from, float to);
    bool init(float duration, float from, float to);
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float from_ = 0, to_ = 0;
};

}  // namespace eng
