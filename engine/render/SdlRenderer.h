// The part of both SDL2 backends that is the same: submitting triangles, clips, offscreen
// targets and texture uploads on one SDL_Renderer. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/Texture.h"

namespace eng {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    void clear(const Color4B& color) override;
    void present() override;
    bool readPixels(std::vector<uint32_t>& argb, int& width, int& height) override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // Called by a texture that is going away.
    void forgetTexture(Texture* texture, void* handle);
    // Called by a texture whose filtering changed.
    void textureParametersChanged(const Texture& texture, void* handle);
    // The pre-scaled copies kept (software rendering only; null otherwise); for tests and benchmarks.
    const ScaledCopyCache* getScaledCopies() const { return scaledCopies_.get(); }

protected:
    // Takes ownership of `renderer`. `fastCopies`: see createSoftwareRenderer.
    explicit SdlRenderer(SDL_Renderer* renderer, bool fastCopies = true);
    // For subclasses that destroy the SDL renderer themselves; drops every upload first.
    void releaseRenderer();

    int backendWidth() const override;
    int backendHeight() const override;
    void submitTriangles(const Texture* texture, const Vertex* vertices, int count, const int* indices,
                         int indexCount, BlendMode mode) override;
    void submitCopy(const Texture* texture, const Rect& source, const Rect& destination, bool flipX,
                    bool flipY, const Color4B& color, BlendMode mode) override;
    bool drawsScaledCopyWhole(const Texture& texture, const Rect& source,
                              const Rect& destination) const override;
    void applyClip(const PixelRect* clip) override;
    bool beginTarget(int width, int height, const Color4B& clearColor) override;
    bool endTarget(std::vector<uint32_t>& argb) override;
    void blitPixels(const std::vector<uint32_t>& argb, int width, int height, int x, int y) override;

private:
    SDL_Texture* upload(const Texture& texture);
    // Draws a stretched copy unscaled with its top-left corner at (x, y), band by band.
    void copyBands(const ScaledCopyCache::Copy& copy, int width, float x, float y, const Color4B& color,
                   BlendMode mode);
    // Draws an unscaled image (no flips) over `destination`, with colour, opacity and blending.
    void copyImage(SDL_Texture* image, const SDL_Rect& source, const SDL_FRect& destination,
                   const Color4B& color, BlendMode mode);

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Texture*> uploaded_;
    // On SDL's software renderer: opaque pictures are copied rather than blended, and scaled
    // copies are drawn from kept stretched images (null otherwise).
    bool fastCopies_ = false;
    std::unique_ptr<ScaledCopyCache> scaledCopies_;
    struct Target {
        SDL_Texture* texture;
        int width, height;
    };
    std::vector<Target> targets_;
    // Uploads of textures that went away, kept for reuse by a new texture of the same size:
    // labels whose text changes every frame would otherwise create and destroy a backend
    // texture each frame, which GL drivers make wait for the frame in flight.
    struct Spare {
        SDL_Texture* texture;
        int width, height;
    };
    std::vector<Spare> spares_;
    static constexpr size_t kMaxSpares = 16;
    SDL_Texture* blitTexture_ = nullptr;
    int blitWidth_ = 0, blitHeight_ = 0;
};

}  // namespace eng
