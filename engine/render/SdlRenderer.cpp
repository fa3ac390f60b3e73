/*
 * Carries out the Renderer's backend hooks with an SDL_Renderer, on SDL's software renderer or a
 * graphics driver. A textured draw first gets its SDL texture from upload(), which creates it on
 * first use and records it in a slot of the Texture; uploaded_ lists those textures for teardown.
 * With fast copies on, rectangle copies try shortcuts: scaled ones are drawn in bands from
 * ScaledCopyCache, tinted ones from images tinted beforehand, opaque ones without blending. What
 * fits no shortcut goes to SDL's own copy calls. targets_ is a stack whose last entry receives the
 * drawing and gives the output size. The SDL textures belong to renderer_, so releaseRenderer()
 * lets go of them before destroying it.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/TintPixels.h"

namespace eng {

// submitTriangles() casts Vertex arrays in place; with another size or offset SDL would read
// colours and texture coordinates from the wrong bytes.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
    }
    // Reached only by a value outside the enum, which is read as Alpha.
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool fastCopies) : renderer_(renderer) {
    // A graphics driver blends and filters on the GPU; only SDL's own software renderer gains.
    SDL_RendererInfo info;
    // If the query fails, software_ stays false and the paths that read pixels through a texture
    // lock stay off.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    fastCopies_ = fastCopies && software_;
    // Left null without fast copies; drawsScaledCopyWhole() tests this pointer before anything
    // uses the cache.
    if (fastCopies_) scaledCopies_ = std::make_unique<ScaledCopyCache>(renderer);
}

SdlRenderer::~SdlRenderer() {
    releaseRenderer();
}

void SdlRenderer::releaseRenderer() {
    // Null after the first run, so the destructor may follow an explicit call.
    if (!renderer_) return;
    // SDL frees the renderer's textures with it; the textures only forget their slots.
    for (Texture* t : uploaded_) t->removeSlot(this);
    uploaded_.clear();
    // The cache destroys its SDL textures in its destructor, so it has to go before
    // SDL_DestroyRenderer().
    scaledCopies_.reset();
    for (auto& spare : spares_) SDL_DestroyTexture(spare.texture);
    spares_.clear();
    for (auto& target : targets_) SDL_DestroyTexture(target.texture);
    targets_.clear();
    if (blitTexture_) SDL_DestroyTexture(blitTexture_);
    blitTexture_ = nullptr;
    for (Tinted& t : tinted_) SDL_DestroyTexture(t.image);
    tinted_.clear();
    if (tintedScratch_.image) SDL_DestroyTexture(tintedScratch_.image);
    tintedScratch_ = {};
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::forgetTexture(Texture* texture, void* handle) {
    auto it = std::find(uploaded_.begin(), uploaded_.end(), texture);
    // The order of uploaded_ carries no meaning, so the last entry fills the gap instead of the
    // rest being shifted.
    if (it != uploaded_.end()) {
        *it = uploaded_.back();
        uploaded_.pop_back();
    }
    // After releaseRenderer() the handle has died with the SDL renderer, so there is nothing left
    // to recycle.
    if (!renderer_) return;
    if (scaledCopies_) scaledCopies_->forget(texture);
    // The tinted images stay allocated and only lose their source; copyTinted() takes over such an
    // entry before one still in use.
    for (Tinted& t : tinted_)
        if (t.texture == texture) t.texture = nullptr;
    auto* t = static_cast<SDL_Texture*>(handle);
    // The handle is parked with its size rather than destroyed, so that upload() can reuse it for
    // the next texture of the same size. When the list is full, the spare parked longest makes
    // room.
    if (spares_.size() >= kMaxSpares) {
        SDL_DestroyTexture(spares_.front().texture);
        spares_.erase(spares_.begin());
    }
    spares_.push_back({t, texture->getPixelsWide(), texture->getPixelsHigh()});
}

void SdlRenderer::textureParametersChanged(const Texture& texture, void* handle) {
    SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(handle),
                            texture.getTexParameters().linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (scaledCopies_) scaledCopies_->forget(&texture);
}

bool SdlRenderer::readUpload(const Texture& texture, void* handle, std::vector<uint32_t>& argb) {
    // SDL's software renderer hands out the image itself when a streaming texture is locked.
    auto* t = static_cast<SDL_Texture*>(handle);
    int access = 0;
    // Pixels can be read back through a lock only from a streaming texture of the software
    // renderer. In the other cases argb is left untouched.
    if (!software_ || SDL_QueryTexture(t, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    SDL_Rect area{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, &area, &pixels, &pitch) != 0) return false;
    argb.resize(size_t(w) * size_t(h));
    // Copied row by row because the pitch is in bytes and may exceed w * 4, while argb is packed.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            size_t(y) * size_t(pitch));
        std::copy(row, row + w, argb.begin() + ptrdiff_t(y) * w);
    }
    SDL_UnlockTexture(t);
    return true;
}

int SdlRenderer::backendWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The innermost target replaces the window's size, so the view and clip are worked out for
    // what is being drawn into.
    if (!targets_.empty()) return targets_.back().width;
    return w;
}

int SdlRenderer::backendHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (!targets_.empty()) return targets_.back().height;
    return h;
}

void SdlRenderer::clear(const Color4B& color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // SDL clears the whole target regardless of the clip only when no clip is set.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    PixelRect clip = getClip();
    // Puts back the clip lifted above when it is narrower than the output; otherwise later draws
    // would spill out of the current scissor.
    if (clip != PixelRect{0, 0, getOutputWidth(), getOutputHeight()}) applyClip(&clip);
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readPixels(std::vector<uint32_t>& argb, int& width, int& height) {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    if (!targets_.empty()) {
        width = targets_.back().width;
        height = targets_.back().height;
    }
    argb.assign(size_t(width) * size_t(height), 0);
    // The pitch is in bytes, four to an ARGB word, which packs the rows without padding as the
    // caller expects.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        log("Renderer: read-back failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

SDL_Texture* SdlRenderer::upload(const Texture& texture) {
    if (const Texture::Slot* slot = texture.findSlot(this)) return static_cast<SDL_Texture*>(slot->handle);
    SDL_Texture* t = nullptr;
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        // The update below passes no rectangle and so fills the whole SDL texture; a spare
        // therefore has to match in both width and height.
        if (it->width == texture.getPixelsWide() && it->height == texture.getPixelsHigh()) {
            t = it->texture;
            spares_.erase(it);
            break;
        }
    }
    if (!t)
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                              software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              texture.getPixelsWide(), texture.getPixelsHigh());
    if (!t) {
        log("Renderer: texture upload failed: %s", SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> recovered;
    const std::vector<uint32_t>& pixels = texture.pixelsForUpload(recovered);
    // The handle is destroyed before a slot or uploaded_ knows of it, so the next draw simply
    // tries the upload again.
    if (pixels.empty()) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels.data(), texture.getPixelsWide() * 4);
    // Set for reused spares too, since they still carry the scale mode of their former texture.
    SDL_SetTextureScaleMode(t,
                            texture.getTexParameters().linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture.addSlot(this, t);
    uploaded_.push_back(const_cast<Texture*>(&texture));
    // Told last, when the pixels are in SDL and the slot is in place, because the texture may give
    // up its own pixels.
    texture.uploaded();
    return t;
}

void SdlRenderer::submitTriangles(const Texture* texture, const Vertex* vertices, int count,
                                  const int* indices, int indexCount, BlendMode mode) {
    SDL_Texture* t = nullptr;
    if (texture) {
        t = upload(*texture);
        if (!t) return;
        SDL_SetTextureBlendMode(t, sdlBlend(mode));
    } else {
        // Without a texture the blend mode comes from the renderer's draw state; with one, SDL
        // takes it from the texture.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(mode));
    }
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), count, indices,
                       indexCount);
}

// Tries the routes in order: a fill when there is no texture, a whole pre-scaled copy, SDL's
// flipped copy, and last copyImage(). Each route returns once it has drawn, so a rectangle is
// never blended twice.
void SdlRenderer::submitCopy(const Texture* texture, const Rect& source, const Rect& destination, bool flipX,
                             bool flipY, const Color4B& color, BlendMode mode) {
    SDL_FRect dst{destination.origin.x, destination.origin.y, destination.size.width,
                  destination.size.height};
    // Blending an opaque pixel "over" gives that pixel itself: opaque pictures
    // drawn at full opacity are copied (several times faster on the software renderer).
    const bool opaqueOver = fastCopies_ && mode == BlendMode::Alpha && color.a == 255;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(opaqueOver ? BlendMode::None : mode));
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // Uploaded even when drawn from a kept copy: the upload tells this renderer when the texture goes.
    SDL_Texture* t = upload(*texture);
    if (!t) return;
    // Source rectangles are whole texels in practice (frames, tiles); round to the nearest.
    SDL_Rect src{int(std::lround(source.origin.x)), int(std::lround(source.origin.y)),
                 int(std::lround(source.size.width)), int(std::lround(source.size.height))};
    // A source 0.4 texels wide rounds to 0 and draws nothing.
    if (src.w <= 0 || src.h <= 0) return;
    if (drawsScaledCopyWhole(*texture, source, destination)) {
        const int width = int(std::lround(dst.w)), height = int(std::lround(dst.h));
        const ScaledCopyCache::Key key{texture, src.x, src.y, src.w, src.h, width, height, flipX, flipY};
        // A null copy is no failure of the draw: it falls through and SDL does the scaling below.
        if (const ScaledCopyCache::Copy* copy = scaledCopies_->get(key, t)) {
            copyBands(*copy, key.width, dst.x, dst.y, color, mode);
            return;
        }
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip) {
        // Blend mode, colour and alpha stay with the SDL texture between draws, so each path sets
        // all three; otherwise a white draw would inherit the tint of the one before.
        SDL_SetTextureBlendMode(t, sdlBlend(mode));
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t, color.a);
        SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Only an unscaled copy is copied plainly: SDL scales a plain copy with other sampling.
    const bool unscaled = float(src.w) == dst.w && float(src.h) == dst.h;
    // An opaque 64 x 64 picture drawn at 64 x 64 and full opacity is copied without blending;
    // drawn at 128 x 128 it keeps its blend mode.
    copyImage(t, src, dst, color, opaqueOver && unscaled && texture->isOpaque() ? BlendMode::None : mode,
              texture);
}

void SdlRenderer::copyBands(const ScaledCopyCache::Copy& copy, int width, float x, float y,
                            const Color4B& color, BlendMode mode) {
    using Rows = ScaledCopyCache::Rows;
    // Multiply and None are left out: there a transparent row can still change the output, so its
    // band has to be drawn.
    const bool over = mode == BlendMode::Alpha || mode == BlendMode::Additive;
    for (int i = 0; i < copy.bandCount; ++i) {
        const ScaledCopyCache::Band& band = copy.bands[size_t(i)];
        // Transparent pixels change nothing under "over" or additive blending.
        if (band.rows == Rows::Clear && over) continue;
        // Take a copy drawn at y = 100 with rows 0 to 40 clear, 40 to 60 mixed and 60 to 200
        // opaque. Under Alpha at full opacity the first band is skipped, the second is blended at
        // y = 140 and the third is copied at y = 160.
        const bool plain = band.rows == Rows::Opaque && mode == BlendMode::Alpha && color.a == 255;
        const int h = band.y1 - band.y0;
        copyImage(copy.texture, {0, band.y0, width, h}, {x, y + float(band.y0), float(width), float(h)},
                  color, plain ? BlendMode::None : mode);
    }
}

void SdlRenderer::copyImage(SDL_Texture* image, const SDL_Rect& source, const SDL_FRect& destination,
                            const Color4B& color, BlendMode mode, const Texture* texture) {
    const bool tint = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    // copyTinted() draws the rectangle itself when it returns true. It returns false only before
    // drawing, so the ordinary copy below can take over. Equal sizes are required because the
    // tinted image is made texel for texel.
    if (fastCopies_ && tint && mode == BlendMode::Alpha && float(source.w) == destination.w &&
        float(source.h) == destination.h && copyTinted(image, source, destination, color, texture))
        return;
    SDL_SetTextureBlendMode(image, sdlBlend(mode));
    SDL_SetTextureColorMod(image, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(image, color.a);
    SDL_RenderCopyF(renderer_, image, &source, &destination);
}

// Writes the tinted texels into a streaming image and blends that unscaled. Small rectangles of a
// known texture keep their result in tinted_ for later draws with the same colour; others are
// tinted into tintedScratch_ each time.
bool SdlRenderer::copyTinted(SDL_Texture* image, const SDL_Rect& source, const SDL_FRect& destination,
                             const Color4B& color, const Texture* texture) {
    const SDL_Rect area{0, 0, source.w, source.h};
    Tinted* into = &tintedScratch_;
    // Without a texture there is nothing to recognise the pixels by later, so the result is not
    // kept.
    if (texture && source.w * source.h <= kMaxTintedPixels) {
        const uint64_t serial = texture->getSerial();
        for (Tinted& t : tinted_) {
            // The serial is compared as well as the pointer, since a new texture may be created at
            // the address of one that is gone.
            if (t.texture == texture && t.serial == serial && t.x == source.x && t.y == source.y &&
                t.w == source.w && t.h == source.h && t.color == color) {
                t.lastUse = ++tintedUses_;
                SDL_RenderCopyF(renderer_, t.image, &area, &destination);
                return true;
            }
        }
        if (tinted_.size() < kMaxTinted) {
            into = &tinted_.emplace_back();
        } else {
            // An entry whose texture has gone counts as last used at 0, which puts it ahead of
            // those still in use.
            into = &*std::min_element(tinted_.begin(), tinted_.end(), [](const Tinted& a, const Tinted& b) {
                return (a.texture ? a.lastUse : 0) < (b.texture ? b.lastUse : 0);
            });
        }
    }
    // Cleared before the work starts: if creating the image or a lock fails, a later lookup must
    // not match this entry by its old key.
    into->texture = nullptr;
    // An image that is large enough is reused; otherwise each side grows to its maximum, so a 120
    // x 40 image taken over for 100 x 60 becomes 120 x 60.
    if (!into->image || into->width < source.w || into->height < source.h) {
        if (into->image) SDL_DestroyTexture(into->image);
        into->width = std::max(into->width, source.w);
        into->height = std::max(into->height, source.h);
        into->image = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        into->width, into->height);
        if (!into->image) {
            into->width = into->height = 0;
            return false;
        }
        // Set once per image, as only Alpha draws come here. The colour is already in the pixels,
        // so no colour or alpha modulation is set.
        SDL_SetTextureBlendMode(into->image, SDL_BLENDMODE_BLEND);
    }
    // SDL's software renderer hands out the image itself when a streaming texture is locked.
    void* in = nullptr;
    void* out = nullptr;
    int inPitch = 0, outPitch = 0;
    // The lock returns a pointer to the first texel of the rectangle, not of the image, so the
    // rows below count from 0 on both sides.
    if (SDL_LockTexture(image, &source, &in, &inPitch) != 0) return false;
    if (SDL_LockTexture(into->image, &area, &out, &outPitch) != 0) {
        SDL_UnlockTexture(image);
        return false;
    }
    for (int y = 0; y < source.h; ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in) + size_t(y) * size_t(inPitch));
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + size_t(y) * size_t(outPitch));
        tintPixels(from, to, source.w, color);
    }
    SDL_UnlockTexture(into->image);
    SDL_UnlockTexture(image);
    // The key is recorded only now that the pixels are complete. The scratch image gets none, as
    // it is refilled on each use.
    if (into != &tintedScratch_) {
        into->texture = texture;
        into->serial = texture->getSerial();
        into->x = source.x, into->y = source.y, into->w = source.w, into->h = source.h;
        into->color = color;
        into->lastUse = ++tintedUses_;
    }
    SDL_RenderCopyF(renderer_, into->image, &area, &destination);
    return true;
}

bool SdlRenderer::drawsScaledCopyWhole(const Texture& texture, const Rect& source,
                                       const Rect& destination) const {
    // The cache stretches with linear filtering, so a texture set to nearest would come out
    // smoothed; it is left to SDL.
    if (!scaledCopies_ || !texture.getTexParameters().linear) return false;
    const int dw = int(std::lround(destination.size.width)), dh = int(std::lround(destination.size.height));
    // Compared after rounding: 64 texels drawn 64.3 pixels wide count as unscaled and need no
    // stretched image.
    if (std::lround(source.size.width) == dw && std::lround(source.size.height) == dh) return false;
    const PixelRect box{int(std::lround(destination.origin.x)), int(std::lround(destination.origin.y)), dw,
                        dh};
    // The answer depends on the current clip, so the same copy may be drawn whole in one place and
    // not in another.
    const PixelRect visible = box.intersect(getClip());
    return ScaledCopyCache::suits(dw, dh, long(visible.w) * long(visible.h),
                                  long(getOutputWidth()) * long(getOutputHeight()));
}

void SdlRenderer::applyClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::beginTarget(int width, int height, const Color4B& clearColor) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t || SDL_SetRenderTarget(renderer_, t) != 0) {
        log("Renderer: no %d x %d offscreen target: %s", width, height, SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        return false;
    }
    // Pushed only once SDL has accepted the target, so a failed begin leaves the stack as it was
    // and needs no endTarget().
    targets_.push_back({t, width, height});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    return true;
}

bool SdlRenderer::endTarget(std::vector<uint32_t>& argb) {
    if (targets_.empty()) return false;
    Target top = targets_.back();
    argb.assign(size_t(top.width) * size_t(top.height), 0);
    // Read while the target is still current, because SDL reads from whatever is being rendered
    // to.
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), top.width * 4) == 0;
    if (!ok) log("Renderer: offscreen read-back failed: %s", SDL_GetError());
    // The target is dropped even when the read-back failed, so that begins and ends stay paired.
    targets_.pop_back();
    // SDL is moved back to the outer target, or to the window on null, before the finished texture
    // is destroyed.
    SDL_SetRenderTarget(renderer_, targets_.empty() ? nullptr : targets_.back().texture);
    SDL_DestroyTexture(top.texture);
    return ok;
}

void SdlRenderer::blitPixels(const std::vector<uint32_t>& argb, int width, int height, int x, int y) {
    // One image serves all blits and only grows, so that repeated blits of similar size allocate
    // nothing.
    if (!blitTexture_ || blitWidth_ < width || blitHeight_ < height) {
        if (blitTexture_) SDL_DestroyTexture(blitTexture_);
        blitWidth_ = std::max(blitWidth_, width);
        blitHeight_ = std::max(blitHeight_, height);
        blitTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         blitWidth_, blitHeight_);
        if (!blitTexture_) {
            log("Renderer: no blit texture: %s", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(blitTexture_, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect area{0, 0, width, height};
    SDL_UpdateTexture(blitTexture_, &area, argb.data(), width * 4);
    SDL_Rect dst{x, y, width, height};
    // Only the area just updated is drawn; the rest of the image may hold pixels from an earlier,
    // larger blit.
    SDL_RenderCopy(renderer_, blitTexture_, &area, &dst);
}

}  // namespace eng
