// The renderer interface every node draws through, and the state it keeps for one output.
//
// Sections: blend modes | vertices | the Renderer (view, drawing, scissor, stencil clip,
// offscreen targets, bounds measuring) | backend hooks.
//
// Coordinates: callers pass world (design) coordinates, origin bottom-left, y up. The view maps
// a design rectangle onto the whole output; backends only ever see output pixels (row 0 at the
// top of the screen). Texture rectangles are in texture pixels with the origin at the image's
// top-left corner, as in sprite sheets.
//
// Choices made here:
// - Straight (non-premultiplied) alpha for every texture, label, particle and target:
//   SDL's software renderer only offers its fixed blend modes, which assume straight alpha.
//   Offscreen results are converted back to straight alpha before they become textures.
// - An offscreen target's rows run bottom-up: target pixel row r holds world y = r, so the
//   texture made from it shows the drawing upside down, and sources drawn flipped vertically
//   come out upright (the usual GL convention, which the game's composition code expects).
// - Clipping with an alpha threshold is done on the CPU inside the stencil's bounding box
//   (SDL has no stencil buffer); a threshold of 1 or more clips to the stencil's box alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture;

enum class BlendMode {
    None,      // copy, alpha ignored
    Alpha,     // straight-alpha "over": the default
    Additive,  // colour added, scaled by source alpha
    Multiply,  // colour multiplied
};

// Maps a GL blend-function pair (as in particle files: 770 SRC_ALPHA, 771 ONE_MINUS_SRC_ALPHA,
// 1 ONE, 0 ZERO, 774 DST_COLOR) to the closest mode; unknown pairs are logged and read as Alpha.
BlendMode blendModeFromGl(int source, int destination);

// One vertex in output pixels; u and v are 0..1 across the texture, v = 0 at its top row.
// The layout matches SDL_Vertex so backends pass arrays straight through.
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// An axis-aligned rectangle of whole output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

class Renderer {
public:
    using DrawFn = std::function<void(Renderer&)>;

    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- view
    // The design rectangle shown on the whole output (visible origin and size).
    void setView(const Rect& designRect);
    const Affine& getWorldToPixels() const { return worldToPixels_; }
    // Output size in pixels (of the current offscreen target while one is active).
    int getOutputWidth() const;
    int getOutputHeight() const;

    // ---- frame
    virtual void clear(const Color4B& color) = 0;
    // Shows the frame (window) or does nothing (surface).
    virtual void present() = 0;

    // ---- drawing (world coordinates)
    // Draws `localRect` (node-local, y up) mapped by `localToWorld`, textured with `texRect` of
    // `texture`. When the texture repeats and `texRect` reaches past the image, the image tiles;
    // a non-repeating texture shows nothing outside its image. flipX/flipY mirror the image.
    void drawTexture(const Texture& texture, const Rect& texRect, const Affine& localToWorld,
                     const Rect& localRect, const Color4B& color, BlendMode mode = BlendMode::Alpha,
                     bool flipX = false, bool flipY = false);
    // A solid rectangle in one colour.
    void drawSolid(const Affine& localToWorld, const Rect& localRect, const Color4B& color,
                   BlendMode mode = BlendMode::Alpha);
    // Triangles with vertices in world coordinates (x, y); texture may be null.
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode mode = BlendMode::Alpha);

    // ---- scissor: nested rectangles intersect; pop restores the outer one.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    // The current clip in output pixels (the whole output when none is set).
    PixelRect getClip() const;

    // ---- stencil clipping
    // Draws `content` where the stencil's alpha is above `alphaThreshold` (0..1), or, when
    // `inverted`, everywhere else. Works inside scissors and inside other clips.
    void drawClipped(const DrawFn& stencil, const DrawFn& content, float alphaThreshold, bool inverted);

    // ---- offscreen targets
    // Draws into a cleared w x h target (world units = target pixels, origin bottom-left) and
    // returns its pixels as a new texture, ready at once. The drawing runs on the shared
    // offscreen software renderer, so results are identical under every backend.
    static RefPtr<Texture> renderToTexture(int width, int height, const DrawFn& draw,
                                           const Color4B& clearColor = {0, 0, 0, 0});

    // ---- measuring: the output-pixel box of everything `draw` would draw (nothing is drawn).
    PixelRect measure(const DrawFn& draw);

    // ---- read-back: the current output as ARGB8888 words, rows top to bottom.
    virtual bool readPixels(std::vector<uint32_t>& argb, int& width, int& height) = 0;

    // Quads submitted since the last resetStats(); for benchmarks.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& getStats() const { return stats_; }
    void resetStats() { stats_ = {}; }

    // The shared offscreen software renderer used for targets and masked clipping.
    static Renderer& offscreen();

protected:
    Renderer() = default;

    // ---- backend hooks (output pixels)
    virtual int backendWidth() const = 0;
    virtual int backendHeight() const = 0;
    virtual void submitTriangles(const Texture* texture, const Vertex* vertices, int count,
                                 const int* indices, int indexCount, BlendMode mode) = 0;
    // An upright rectangle copy: `source` in texels (top-left origin), `destination` in output
    // pixels; a null texture fills the rectangle with the colour. Exact on both backends.
    virtual void submitCopy(const Texture* texture, const Rect& source, const Rect& destination, bool flipX,
                            bool flipY, const Color4B& color, BlendMode mode) = 0;
    // True when the backend draws this scaled copy from a whole pre-scaled image, which the
    // unscaled blit clips exactly; the copy is then not cut to the clip first.
    virtual bool drawsScaledCopyWhole(const Texture&, const Rect& /*source*/,
                                      const Rect& /*destination*/) const {
        return false;
    }
    // Null clears the clip.
    virtual void applyClip(const PixelRect* clip) = 0;
    // Offscreen targets nest; the last begun is drawn into until ended.
    virtual bool beginTarget(int width, int height, const Color4B& clearColor) = 0;
    // Reads the target (rows top to bottom in pixel space), drops it and returns to the previous one.
    virtual bool endTarget(std::vector<uint32_t>& argb) = 0;
    // Draws an ARGB straight-alpha image (w x h) at the pixel position (x, y), unscaled.
    virtual void blitPixels(const std::vector<uint32_t>& argb, int width, int height, int x, int y) = 0;

    // Begins a target and saves the view and scissors; endOffscreen restores them.
    bool beginOffscreen(int width, int height, const Affine& worldToPixels, const Color4B& clearColor);
    bool endOffscreen(std::vector<uint32_t>& argb);

private:
    void submit(const Texture* texture, std::vector<Vertex>& vertices, const std::vector<int>& indices,
                BlendMode mode);
    // False when the box is wholly clipped away (or only measured).
    bool admit(const PixelRect& box);
    void reapplyClip();
    void drawMaskedRegion(const DrawFn& stencil, const DrawFn& content, const PixelRect& region,
                          float alphaThreshold, bool inverted);

    struct SavedState {
        Affine worldToPixels;
        std::vector<PixelRect> scissors;
        int width, height;
    };

    Affine worldToPixels_;
    std::vector<PixelRect> scissors_;
    std::vector<SavedState> saved_;
    int targetWidth_ = -1, targetHeight_ = -1;  // -1: no offscreen target active
    // While measuring, submissions only grow this box.
    int measuring_ = 0;
    PixelRect measured_;
    bool measuredAny_ = false;
    Stats stats_;
    // Reused by every draw that submits triangles, so that drawing allocates nothing per frame.
    std::vector<Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
};

// Converts ARGB pixels drawn over transparent black with Alpha blending (premultiplied by
// construction) back to straight alpha, in place.
void unpremultiply(std::vector<uint32_t>& argb);

}  // namespace eng
