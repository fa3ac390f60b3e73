#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

BlendMode blendModeFromGl(int source, int destination) {
    constexpr int kZero = 0, kOne = 1, kSrcColor = 768, kSrcAlpha = 770, kOneMinusSrcAlpha = 771,
                  kDstColor = 774;
    if (destination == kOneMinusSrcAlpha && (source == kSrcAlpha || source == kOne)) return BlendMode::Alpha;
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) return BlendMode::Additive;
    if ((source == kDstColor && destination == kZero) || (source == kZero && destination == kSrcColor))
        return BlendMode::Multiply;
    if (source == kOne && destination == kZero) return BlendMode::None;
    log("Renderer: blend function (%d, %d) is not supported; using alpha blending", source, destination);
    return BlendMode::Alpha;
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void unpremultiply(std::vector<uint32_t>& argb) {
    for (uint32_t& p : argb) {
        uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
            channel(p & 0xff);
    }
}

Renderer::~Renderer() = default;

void Renderer::setView(const Rect& r) {
    if (r.size.width <= 0 || r.size.height <= 0) {
        log("Renderer: empty view %.1f x %.1f ignored", r.size.width, r.size.height);
        return;
    }
    float sx = float(getOutputWidth()) / r.size.width;
    float sy = float(getOutputHeight()) / r.size.height;
    worldToPixels_ = {sx, 0, 0, -sy, -r.origin.x * sx, r.getMaxY() * sy};
}

int Renderer::getOutputWidth() const {
    return targetWidth_ >= 0 ? targetWidth_ : backendWidth();
}
int Renderer::getOutputHeight() const {
    return targetHeight_ >= 0 ? targetHeight_ : backendHeight();
}

// ---- drawing

namespace {

// Corners TL, TR, BL, BR; the two triangles share the TL-BR diagonal. SDL's software renderer
// turns such an upright pair into a plain (exact, faster) rectangle copy.
constexpr int kQuadIndices[6] = {0, 1, 3, 0, 3, 2};

// Appends one quad: local corners (x0,y0)-(x1,y1), y up, with texture coordinates for its top
// (v0) and bottom (v1) edges.
void appendQuad(std::vector<Vertex>& out, std::vector<int>& indices, const Affine& m, float x0, float y0,
                float x1, float y1, float u0, float v0, float u1, float v1, const Color4B& c) {
    int base = int(out.size());
    Vec2 tl = m.apply({x0, y1}), tr = m.apply({x1, y1}), bl = m.apply({x0, y0}), br = m.apply({x1, y0});
    out.push_back({tl.x, tl.y, c, u0, v0});
    out.push_back({tr.x, tr.y, c, u1, v0});
    out.push_back({bl.x, bl.y, c, u0, v1});
    out.push_back({br.x, br.y, c, u1, v1});
    for (int i : kQuadIndices) indices.push_back(base + i);
}

// Upright copies land on whole pixels, edges rounded, so that neighbouring pieces (tiles,
// nine-slice parts) meet without a gap or an overlap.
Rect snapToPixels(const Rect& r) {
    float x0 = std::round(r.getMinX()), y0 = std::round(r.getMinY());
    return {x0, y0, std::round(r.getMaxX()) - x0, std::round(r.getMaxY()) - y0};
}

// The whole pixels a rectangle touches.
PixelRect boxOf(const Rect& r) {
    int x0 = int(std::floor(r.getMinX())), y0 = int(std::floor(r.getMinY()));
    return {x0, y0, int(std::ceil(r.getMaxX())) - x0, int(std::ceil(r.getMaxY())) - y0};
}

// Cuts one axis of a scaled copy to the whole texels that reach [lo, hi): `start`/`length`
// are the destination span, `texel`/`texels` the source span (whole texels), `mirror` whether
// the source runs backwards across the destination. False when nothing reaches the span.
bool cutAxis(float& start, float& length, float& texel, float& texels, bool mirror, float lo, float hi) {
    const float scale = length / texels;
    const float v0 = std::max(start, lo), v1 = std::min(start + length, hi);
    if (v1 <= v0) return false;
    const float i0 = std::max(0.f, std::floor((v0 - start) / scale));
    const float i1 = std::min(texels, std::ceil((v1 - start) / scale));
    if (i1 <= i0) return false;
    texel += mirror ? texels - i1 : i0;
    texels = i1 - i0;
    start += i0 * scale;
    length = texels * scale;
    return true;
}

// SDL's software renderer scales a copy that crosses the output's edge through a temporary
// surface of the whole destination: an iris stencil scaled 5x over the screen costs tens of
// milliseconds a frame. Scaled copies reaching past the clip are cut to the whole texels that
// touch it, so the texel grid stays where it was. False when nothing is left to draw.
bool cutToClip(Rect& src, Rect& dst, bool mirrorX, bool mirrorY, const PixelRect& clip) {
    // Texture coordinates come back from u * width: whole texels within rounding.
    auto nearWhole = [](float& v) {
        float r = std::round(v);
        if (std::abs(v - r) > 1e-3f) return false;
        v = r;
        return true;
    };
    Rect texels = src;
    if (!nearWhole(texels.origin.x) || !nearWhole(texels.origin.y) || !nearWhole(texels.size.width) ||
        !nearWhole(texels.size.height))
        return true;
    const bool scaled = dst.size.width != texels.size.width || dst.size.height != texels.size.height;
    const bool inside = dst.getMinX() >= float(clip.x) && dst.getMinY() >= float(clip.y) &&
                        dst.getMaxX() <= float(clip.x + clip.w) && dst.getMaxY() <= float(clip.y + clip.h);
    if (!scaled || inside) return true;
    src = texels;
    if (!cutAxis(dst.origin.x, dst.size.width, src.origin.x, src.size.width, mirrorX, float(clip.x),
                 float(clip.x + clip.w)) ||
        !cutAxis(dst.origin.y, dst.size.height, src.origin.y, src.size.height, mirrorY, float(clip.y),
                 float(clip.y + clip.h)))
        return false;
    // Whole pixels again; cut edges lie outside the clip's whole-pixel edges, so rounding keeps
    // them there.
    dst = snapToPixels(dst);
    return dst.size.width > 0 && dst.size.height > 0;
}

}  // namespace

void Renderer::drawTexture(const Texture& texture, const Rect& texRect, const Affine& localToWorld,
                           const Rect& localRect, const Color4B& color, BlendMode mode, bool flipX,
                           bool flipY) {
    const float tw = float(texture.getPixelsWide()), th = float(texture.getPixelsHigh());
    if (texRect.size.width <= 0 || texRect.size.height <= 0 || color.a == 0) return;

    // Texel X / Y (top-left origin) to local x / y (bottom-left origin), with the flips.
    const float lx0 = localRect.getMinX(), lx1 = localRect.getMaxX();
    const float ly0 = localRect.getMinY(), ly1 = localRect.getMaxY();
    auto localX = [&](float X) {
        float t = (X - texRect.getMinX()) / texRect.size.width;
        if (flipX) t = 1 - t;
        return lx0 + t * (lx1 - lx0);
    };
    auto localY = [&](float Y) {
        float t = (Y - texRect.getMinY()) / texRect.size.height;
        if (flipY) t = 1 - t;
        return ly1 - t * (ly1 - ly0);
    };
    // With a flip the texture's top edge lands at the local bottom; the corners and texture
    // coordinates are swapped to match, so (ax, by) is always the top-left corner's place.
    const Affine m = worldToPixels_ * localToWorld;
    // Upright transforms (any scale, mirrored or not, no rotation) take the exact copy path.
    const bool upright = m.b == 0 && m.c == 0;
    // Turned quads go through the reused buffers (no allocation per draw).
    std::vector<Vertex>& vertices = scratchVertices_;
    std::vector<int>& indices = scratchIndices_;
    vertices.clear();
    indices.clear();
    auto quad = [&](float X0, float Y0, float X1, float Y1, float u0, float v0, float u1, float v1) {
        float ax = localX(X0), bx = localX(X1), ay = localY(Y1), by = localY(Y0);
        if (flipX) {
            std::swap(ax, bx);
            std::swap(u0, u1);
        }
        if (flipY) {
            std::swap(ay, by);
            std::swap(v0, v1);
        }
        if (!upright) {
            appendQuad(vertices, indices, m, ax, ay, bx, by, u0, v0, u1, v1, color);
            return;
        }
        Vec2 tl = m.apply({ax, by}), br = m.apply({bx, ay});
        Rect dst = snapToPixels(
            Rect(std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x), std::abs(br.y - tl.y)));
        if (dst.size.width <= 0 || dst.size.height <= 0) return;
        Rect src(std::min(u0, u1) * tw, std::min(v0, v1) * th, std::abs(u1 - u0) * tw,
                 std::abs(v1 - v0) * th);
        bool mirrorX = (tl.x > br.x) != (u0 > u1), mirrorY = (tl.y > br.y) != (v0 > v1);
        if (!admit(boxOf(dst))) return;
        if (drawsScaledCopyWhole(texture, src, dst) || cutToClip(src, dst, mirrorX, mirrorY, getClip()))
            submitCopy(&texture, src, dst, mirrorX, mirrorY, color, mode);
    };

    const float X0 = texRect.getMinX(), Y0 = texRect.getMinY(), X1 = texRect.getMaxX(),
                Y1 = texRect.getMaxY();
    const bool inside = X0 >= 0 && Y0 >= 0 && X1 <= tw && Y1 <= th;
    if (inside || !texture.isRepeat()) {
        // Without repeat only the part inside the image shows.
        float cx0 = std::max(X0, 0.f), cy0 = std::max(Y0, 0.f), cx1 = std::min(X1, tw),
              cy1 = std::min(Y1, th);
        if (cx1 <= cx0 || cy1 <= cy0) return;
        quad(cx0, cy0, cx1, cy1, cx0 / tw, cy0 / th, cx1 / tw, cy1 / th);
    } else {
        // SDL has no repeat mode: one quad per whole or partial copy of the image.
        for (float ty = std::floor(Y0 / th) * th; ty < Y1; ty += th) {
            for (float tx = std::floor(X0 / tw) * tw; tx < X1; tx += tw) {
                float cx0 = std::max(X0, tx), cy0 = std::max(Y0, ty);
                float cx1 = std::min(X1, tx + tw), cy1 = std::min(Y1, ty + th);
                if (cx1 <= cx0 || cy1 <= cy0) continue;
                quad(cx0, cy0, cx1, cy1, (cx0 - tx) / tw, (cy0 - ty) / th, (cx1 - tx) / tw, (cy1 - ty) / th);
            }
        }
    }
    if (!vertices.empty()) submit(&texture, vertices, indices, mode);
}

void Renderer::drawSolid(const Affine& localToWorld, const Rect& localRect, const Color4B& color,
                         BlendMode mode) {
    if (color.a == 0 && mode != BlendMode::None) return;
    const Affine m = worldToPixels_ * localToWorld;
    if (m.b == 0 && m.c == 0) {
        Rect dst = snapToPixels(m.applyRect(localRect));
        if (dst.size.width > 0 && dst.size.height > 0 && admit(boxOf(dst)))
            submitCopy(nullptr, {}, dst, false, false, color, mode);
        return;
    }
    scratchVertices_.clear();
    scratchIndices_.clear();
    appendQuad(scratchVertices_, scratchIndices_, m, localRect.getMinX(), localRect.getMinY(),
               localRect.getMaxX(), localRect.getMaxY(), 0, 0, 0, 0, color);
    submit(nullptr, scratchVertices_, scratchIndices_, mode);
}

void Renderer::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices, BlendMode mode) {
    std::vector<Vertex>& pixels = scratchVertices_;
    pixels.assign(vertices.begin(), vertices.end());
    for (auto& v : pixels) {
        Vec2 p = worldToPixels_.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    submit(texture, pixels, indices, mode);
}

void Renderer::submit(const Texture* texture, std::vector<Vertex>& vertices, const std::vector<int>& indices,
                      BlendMode mode) {
    if (vertices.empty() || indices.empty()) return;
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (auto& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (!admit(boxOf(Rect(minX, minY, maxX - minX, maxY - minY)))) return;
    stats_.triangles += int(indices.size() / 3);
    submitTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                    mode);
}

bool Renderer::admit(const PixelRect& box) {
    if (measuring_) {
        if (box.empty()) return false;
        if (!measuredAny_) {
            measured_ = box;
            measuredAny_ = true;
        } else {
            int x0 = std::min(measured_.x, box.x), y0 = std::min(measured_.y, box.y);
            int x1 = std::max(measured_.x + measured_.w, box.x + box.w);
            int y1 = std::max(measured_.y + measured_.h, box.y + box.h);
            measured_ = {x0, y0, x1 - x0, y1 - y0};
        }
        return false;
    }
    // Skip what lies wholly outside the clip (software rendering pays per call).
    if (box.intersect(getClip()).empty()) return false;
    stats_.drawCalls++;
    return true;
}

// ---- scissor

PixelRect Renderer::getClip() const {
    PixelRect whole{0, 0, getOutputWidth(), getOutputHeight()};
    return scissors_.empty() ? whole : scissors_.back();
}

void Renderer::pushScissor(const Rect& worldRect) {
    Rect r = worldToPixels_.applyRect(worldRect);
    int x0 = int(std::lround(r.getMinX())), y0 = int(std::lround(r.getMinY()));
    int x1 = int(std::lround(r.getMaxX())), y1 = int(std::lround(r.getMaxY()));
    PixelRect p{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    scissors_.push_back(p.intersect(getClip()));
    reapplyClip();
}

void Renderer::popScissor() {
    if (scissors_.empty()) {
        log("Renderer: popScissor without a scissor");
        return;
    }
    scissors_.pop_back();
    reapplyClip();
}

void Renderer::reapplyClip() {
    if (measuring_) return;
    if (scissors_.empty()) {
        applyClip(nullptr);
    } else {
        applyClip(&scissors_.back());
    }
}

// ---- stencil clipping

void Renderer::drawClipped(const DrawFn& stencil, const DrawFn& content, float alphaThreshold,
                           bool inverted) {
    if (measuring_) {
        content(*this);
        return;
    }
    const PixelRect clip = getClip();
    const PixelRect box = measure(stencil).intersect(clip);
    if (!inverted && box.empty()) return;
    if (inverted) {
        // Everything outside the stencil's box shows untouched: up to four bands around it.
        PixelRect bands[4];
        if (box.empty()) {
            bands[0] = clip;
        } else {
            bands[0] = {clip.x, clip.y, clip.w, box.y - clip.y};                            // above
            bands[1] = {clip.x, box.y + box.h, clip.w, clip.y + clip.h - (box.y + box.h)};  // below
            bands[2] = {clip.x, box.y, box.x - clip.x, box.h};                              // left
            bands[3] = {box.x + box.w, box.y, clip.x + clip.w - (box.x + box.w), box.h};    // right
        }
        for (const PixelRect& band : bands) {
            if (band.empty()) continue;
            scissors_.push_back(band);
            reapplyClip();
            content(*this);
            scissors_.pop_back();
            reapplyClip();
        }
        if (box.empty()) return;
    }
    if (alphaThreshold >= 1) {
        // A rectangular clip: the stencil's box shows the content (or, inverted, hides it).
        if (inverted) return;
        scissors_.push_back(box);
        reapplyClip();
        content(*this);
        scissors_.pop_back();
        reapplyClip();
        return;
    }
    drawMaskedRegion(stencil, content, box, alphaThreshold, inverted);
}

void Renderer::drawMaskedRegion(const DrawFn& stencil, const DrawFn& content, const PixelRect& region,
                                float alphaThreshold, bool inverted) {
    Renderer& off = offscreen();
    const Affine view = Affine::translation(float(-region.x), float(-region.y)) * worldToPixels_;
    std::vector<uint32_t> mask, layer;
    if (!off.beginOffscreen(region.w, region.h, view, {0, 0, 0, 0})) return;
    stencil(off);
    off.endOffscreen(mask);
    if (!off.beginOffscreen(region.w, region.h, view, {0, 0, 0, 0})) return;
    content(off);
    off.endOffscreen(layer);
    if (mask.size() != layer.size()) return;
    const uint32_t limit = uint32_t(std::clamp(alphaThreshold, 0.f, 1.f) * 255.f);
    for (size_t i = 0; i < layer.size(); ++i) {
        bool inStencil = (mask[i] >> 24) > limit;
        if (inStencil == inverted) layer[i] = 0;
    }
    unpremultiply(layer);
    blitPixels(layer, region.w, region.h, region.x, region.y);
}

// ---- offscreen targets

bool Renderer::beginOffscreen(int width, int height, const Affine& worldToPixels, const Color4B& clearColor) {
    if (width <= 0 || height <= 0) {
        log("Renderer: offscreen target %d x %d refused", width, height);
        return false;
    }
    saved_.push_back({worldToPixels_, scissors_, targetWidth_, targetHeight_});
    if (!beginTarget(width, height, clearColor)) {
        saved_.pop_back();
        return false;
    }
    worldToPixels_ = worldToPixels;
    scissors_.clear();
    targetWidth_ = width;
    targetHeight_ = height;
    reapplyClip();
    return true;
}

bool Renderer::endOffscreen(std::vector<uint32_t>& argb) {
    if (saved_.empty()) return false;
    bool ok = endTarget(argb);
    SavedState s = std::move(saved_.back());
    saved_.pop_back();
    worldToPixels_ = s.worldToPixels;
    scissors_ = std::move(s.scissors);
    targetWidth_ = s.width;
    targetHeight_ = s.height;
    reapplyClip();
    return ok;
}

RefPtr<Texture> Renderer::renderToTexture(int width, int height, const DrawFn& draw,
                                          const Color4B& clearColor) {
    Renderer& off = offscreen();
    if (!off.beginOffscreen(width, height, Affine::identity(), clearColor)) return nullptr;
    draw(off);
    std::vector<uint32_t> pixels;
    if (!off.endOffscreen(pixels)) {
        log("Renderer: reading an offscreen target back failed");
        return nullptr;
    }
    unpremultiply(pixels);
    return Texture::createWithPixels(std::move(pixels), width, height);
}

PixelRect Renderer::measure(const DrawFn& draw) {
    PixelRect outer = measured_;
    bool outerAny = measuredAny_;
    measuredAny_ = false;
    measured_ = {};
    ++measuring_;
    draw(*this);
    --measuring_;
    PixelRect result = measuredAny_ ? measured_ : PixelRect{};
    measured_ = outer;
    measuredAny_ = outerAny;
    return result;
}

Renderer& Renderer::offscreen() {
    // A 1 x 1 surface: every use draws into a target texture of its own size.
    static std::unique_ptr<Renderer> shared = createSoftwareRenderer(1, 1);
    return *shared;
}

}  // namespace eng
