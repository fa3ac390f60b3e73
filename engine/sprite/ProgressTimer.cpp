/*
 * Draws the filled share of a sprite and animates that share over time. The sprite is not added as
 * a child: draw() takes its frame and blend mode and paints them in the timer's own content box,
 * colour and opacity. A bar is one source rectangle with its matching destination, while a radial
 * sweep is a set of triangles around the centre, clipped to the frame's trimmed area and sent in
 * one call. The two actions at the end write through setPercentage(), so their values meet the
 * same clamp as direct calls.
 */
#include "engine/sprite/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/render/Renderer.h"

namespace eng {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    return makeRef<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

// A null sprite leaves the current one in place. The size is read only here, so after the sprite
// is resized another call is needed for the timer to follow.
void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = {std::clamp(m.x, 0.f, 1.f), std::clamp(m.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    rate_ = {std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f)};
}

std::string ProgressTimer::describe() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g%%", double(percentage_));
    return buf;
}

void ProgressTimer::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // The zero test matters for a bar whose change rate is (0, 0): its shown share is 1 at every
    // percentage, so without the test it would be drawn whole at 0.
    if (!sprite_ || percentage_ <= 0) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (type_ == Type::Bar)
        drawBar(renderer, nodeToWorld, color);
    else
        drawRadial(renderer, nodeToWorld, color);
}

void ProgressTimer::drawBar(Renderer& renderer, const Affine& nodeToWorld, const Color4B& color) {
    const float a = percentage_ / 100;
    // Shown share per axis, grown from the midpoint.
    const float sx = 1 - rate_.x + rate_.x * a, sy = 1 - rate_.y + rate_.y * a;
    // Splits the hidden share around the midpoint. With midpoint 0.5, rate 1 and 40 percent, sx is
    // 0.4 and x0 is 0.3, so the bar spans 0.3 to 0.7.
    const float x0 = midpoint_.x * (1 - sx), y0 = midpoint_.y * (1 - sy);
    const Size size = getContentSize();
    Rect local(x0 * size.width, y0 * size.height, sx * size.width, sy * size.height);
    if (SpriteFrame* frame = sprite_->getSpriteFrame()) {
        // The same part of the picture, in its top-left-origin pixels.
        const Size o = frame->getOriginalSize();
        // Content y runs up and source y runs down. A bar filled a quarter from the bottom (y0 0,
        // sy 0.25) of a 100 pixel high picture takes source rows 75 to 100.
        Rect src(x0 * o.width, (1 - y0 - sy) * o.height, sx * o.width, sy * o.height);
        frame->drawPart(renderer, nodeToWorld, src, local, color, sprite_->getBlendMode(),
                        sprite_->isFlippedX(), sprite_->isFlippedY(), Rect(0, 0, size.width, size.height));
    } else {
        renderer.drawSolid(nodeToWorld, local, color);
    }
}

namespace {

// A convex polygon of a few corners: a triangle clipped by a box has at most seven.
struct Polygon {
    std::array<Vec2, 8> points;
    size_t count = 0;
};

// Clips a convex polygon to an axis-aligned box (Sutherland-Hodgman), without allocating: the
// skill rings are drawn every frame.
Polygon clipToBox(Polygon poly, const Rect& box) {
    // Walks the edges p to q, keeping p when it is inside and adding a crossing when the ends lie
    // on different sides. A triangle with one corner outside becomes two kept corners plus two
    // crossings; one wholly outside gives count 0.
    auto clipEdge = [](const Polygon& in, auto inside, auto cross) {
        Polygon out;
        for (size_t i = 0; i < in.count; ++i) {
            Vec2 p = in.points[i], q = in.points[(i + 1) % in.count];
            bool pin = inside(p), qin = inside(q);
            if (pin && out.count < out.points.size()) out.points[out.count++] = p;
            if (pin != qin && out.count < out.points.size()) out.points[out.count++] = cross(p, q);
        }
        return out;
    };
    // The division is by a non-zero difference because a crossing is computed only for ends on
    // opposite sides of the line; atY relies on the same rule.
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)); };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y); };
    };
    const float x0 = box.getMinX(), x1 = box.getMaxX(), y0 = box.getMinY(), y1 = box.getMaxY();
    poly = clipEdge(
        poly, [x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    if (poly.count)
        poly = clipEdge(
            poly, [x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    if (poly.count)
        poly = clipEdge(
            poly, [y0](Vec2 p) { return p.y >= y0; }, atY(y0));
    if (poly.count)
        poly = clipEdge(
            poly, [y1](Vec2 p) { return p.y <= y1; }, atY(y1));
    return poly;
}

}  // namespace

void ProgressTimer::drawRadial(Renderer& renderer, const Affine& nodeToWorld, const Color4B& color) {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const Vec2 centre(w / 2, h / 2);
    // The sweep's outline on the content box: 12 o'clock, the corners passed clockwise, and the
    // point the sweep has reached. Angles run clockwise from straight up.
    auto boxPoint = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        // Distances along the ray to the vertical and horizontal sides; the nearer one is the
        // border. The huge value means the ray never meets that side. In a 100 x 50 box a quarter
        // turn gives t = 50 and the point (100, 25).
        float tx = dx != 0 ? (w / 2) / std::abs(dx) : 1e30f, ty = dy != 0 ? (h / 2) / std::abs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2(centre.x + dx * t, centre.y + dy * t);
    };
    const float sweep = float(2 * M_PI) * percentage_ / 100;
    // Must stay ascending, since the outline is built in this order. A square gives 45, 135, 225
    // and 315 degrees.
    const float cornerAngles[4] = {std::atan2(w / 2, h / 2), float(M_PI) - std::atan2(w / 2, h / 2),
                                   float(M_PI) + std::atan2(w / 2, h / 2),
                                   float(2 * M_PI) - std::atan2(w / 2, h / 2)};
    // Room for the start, four corners and the end, which a full turn uses up.
    std::array<Vec2, 6> outline;
    size_t corners = 0;
    outline[corners++] = boxPoint(0);
    // The strict comparison keeps a corner the sweep has just reached from being added twice, as
    // the end point already lands there. On a square, 30 percent is 108 degrees: one corner is
    // passed, giving two triangles.
    for (float a : cornerAngles)
        if (a < sweep) outline[corners++] = boxPoint(a);
    outline[corners++] = boxPoint(sweep);

    SpriteFrame* frame = sprite_->getSpriteFrame();
    const Texture* texture = frame ? frame->getTexture() : nullptr;
    // Content (y up) to texture coordinates; trimmed-away parts are clipped off first.
    Rect area(0, 0, w, h);
    if (frame) {
        Rect trim = frame->getTrimBox();
        const Size o = frame->getOriginalSize();
        // Scales the trim box to content units and turns it upside down. With original and content
        // height 100, a trim box from row 10 to row 40 becomes y 60 to 90.
        area = Rect(trim.getMinX() * w / o.width, (o.height - trim.getMaxY()) * h / o.height,
                    trim.size.width * w / o.width, trim.size.height * h / o.height);
    }
    std::vector<Vertex>& vertices = vertices_;
    std::vector<int>& indices = indices_;
    vertices.clear();
    indices.clear();
    for (size_t i = 0; i + 1 < corners; ++i) {
        Polygon triangle;
        triangle.points[0] = centre;
        triangle.points[1] = outline[i];
        triangle.points[2] = outline[i + 1];
        triangle.count = 3;
        const Polygon piece = clipToBox(triangle, area);
        // A triangle lying wholly in the trimmed-away margin has nothing left to draw.
        if (piece.count < 3) continue;
        int base = int(vertices.size());
        for (size_t k = 0; k < piece.count; ++k) {
            const Vec2 p = piece.points[k];
            Vec2 world = nodeToWorld.apply(p);
            Vertex v{world.x, world.y, color, 0, 0};
            if (texture) {
                const Rect& r = frame->getRect();
                // Shares of the trimmed area, with fv measured from the top because the frame's
                // rectangle has a top-left origin.
                float fu = (p.x - area.getMinX()) / area.size.width,
                      fv = 1 - (p.y - area.getMinY()) / area.size.height;
                v.u = (r.getMinX() + fu * r.size.width) / float(texture->getPixelsWide());
                v.v = (r.getMinY() + fv * r.size.height) / float(texture->getPixelsHigh());
            }
            vertices.push_back(v);
        }
        // Cuts the convex piece into a fan from its first corner. Five corners at base 10 give
        // (10, 11, 12), (10, 12, 13) and (10, 13, 14).
        for (size_t k = 1; k + 1 < piece.count; ++k) {
            indices.push_back(base);
            indices.push_back(base + int(k));
            indices.push_back(base + int(k) + 1);
        }
    }
    renderer.drawTriangles(texture, vertices, indices, sprite_->getBlendMode());
}

// ---- actions

RefPtr<ProgressTo> ProgressTo::create(float duration, float to) {
    return makeRef<ProgressTo>(duration, to);
}

bool ProgressTo::init(float duration, float to) {
    to_ = to;
    return initWithDuration(duration);
}

// The start value is read when the action starts, not when it is created, so clone() has no need
// to pass it on.
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

// Other kinds of target are ignored. From 20 to 80, t = 0.25 sets 35; from t = 1 on the exact end
// value is written, free of rounding.
void ProgressTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_))
        p->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

RefPtr<FiniteTimeAction> ProgressTo::clone() const {
    return create(duration_, to_);
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    return makeRef<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_))
        p->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

RefPtr<FiniteTimeAction> ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}
// Swapping the ends is enough because both are fixed at creation.
RefPtr<FiniteTimeAction> ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

}  // namespace eng
