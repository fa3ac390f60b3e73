// A decoded image (ARGB8888, straight alpha, rows top to bottom) uploaded lazily to each renderer
// that draws it. Textures never change their pixels once made, so a sprite or frame holding one
// keeps what it showed even after the cache lets go of it.
//
// Pixels on the CPU: the renderer holds its own copy of an upload, so a texture loaded from a
// file gives its pixels up once uploaded. Whatever reads them back later (a second renderer's
// upload, such as the offscreen one that composes frames; a bitmap font's glyphs composed into
// a label) gets them again through getPixels(), from a software renderer's upload or by decoding
// the file anew, and the texture keeps them from then on. Textures made from pixels (labels,
// offscreen results, screenshots) have no file to return to and keep theirs.
//
// Loading: PNG and JPEG are decoded by their content, whatever the file's
// extension says, since a banner saved from the feed may be a JPEG under any name. (How banners
// are saved belongs to the image service.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class SdlRenderer;

class Texture : public Ref {
public:
    struct TexParams {
        bool linear = true;   // smooth filtering when scaled
        bool repeat = false;  // a texture rectangle past the image tiles it
    };

    // `path` is a resource path or an absolute path; null (logged) when missing or undecodable.
    static RefPtr<Texture> createWithFile(const std::string& path);
    // A file's pixels, decoded and not yet a texture.
    struct Decoded {
        std::vector<uint32_t> argb;
        int width = 0, height = 0;
    };
    // Decodes the file at `fullPath` (already resolved); false (logged) when undecodable. It
    // touches nothing shared, so it may run on any thread.
    static bool decodeFile(const std::string& fullPath, Decoded& out);
    // The texture of decoded pixels loaded from `fullPath`; null (logged) when empty.
    static RefPtr<Texture> createWithDecoded(Decoded decoded, const std::string& fullPath);
    // `argb` holds width * height pixels; null (logged) when the sizes disagree.
    static RefPtr<Texture> createWithPixels(std::vector<uint32_t> argb, int width, int height);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One design unit per pixel.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The pixels on the CPU (see the top of this file); empty only when a released texture's
    // file can no longer be decoded (logged).
    const std::vector<uint32_t>& getPixels() const;
    // Whether the pixels are held on the CPU now; for tests and benchmarks.
    bool holdsPixels() const { return !pixels_.empty(); }
    // ARGB of the pixel at (x, y) from the top-left; 0 outside the image.
    uint32_t getPixel(int x, int y) const;
    // The full path the texture was loaded from ("" when made from pixels).
    const std::string& getPath() const { return path_; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    // True when every pixel is fully opaque (worked out on the first call).
    bool isOpaque() const;
    // A number no other texture has had: tells a new texture from a gone one at the same address.
    uint64_t getSerial() const { return serial_; }
    void setAntiAliasTexParameters() { setTexParameters({true, params_.repeat}); }
    void setAliasTexParameters() { setTexParameters({false, params_.repeat}); }
    bool isRepeat() const { return params_.repeat; }

    bool init(std::vector<uint32_t> argb, int width, int height, std::string path);

    Texture() = default;

private:
    friend class SdlRenderer;

    struct Slot {
        SdlRenderer* owner = nullptr;
        void* handle = nullptr;  // SDL_Texture*
    };
    // Backend uploads, one per renderer that drew this texture. A texture is rarely drawn by
    // more than the output and the offscreen renderer, so two are held inline: a label whose
    // text changes every frame makes a new texture each frame, and its upload allocates nothing.
    static constexpr int kInlineSlots = 2;
    mutable Slot inlineSlots_[kInlineSlots];
    mutable std::vector<Slot> moreSlots_;
    Slot* findSlot(const SdlRenderer* owner) const;
    void addSlot(SdlRenderer* owner, void* handle) const;
    void removeSlot(const SdlRenderer* owner) const;
    // The pixels for an upload, got back for this call alone when they were given up.
    const std::vector<uint32_t>& pixelsForUpload(std::vector<uint32_t>& scratch) const;
    // Gives the pixels up after an upload, unless something reads them on the CPU.
    void uploaded() const;
    bool recoverPixels(std::vector<uint32_t>& out) const;
    template <class F>
    void forEachSlot(F f) const {
        for (Slot& s : inlineSlots_)
            if (s.owner) f(s);
        for (Slot& s : moreSlots_) f(s);
    }

    mutable std::vector<uint32_t> pixels_;
    // Set once a CPU reader asked for the pixels; a texture without a file always keeps them.
    mutable bool keepsPixels_ = false;
    int width_ = 0, height_ = 0;
    std::string path_;
    TexParams params_;
    uint64_t serial_ = 0;
    mutable int8_t opaque_ = -1;  // -1: not worked out yet
};

}  // namespace eng
