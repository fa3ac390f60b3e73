/*
 * Turns encoded pictures into tightly packed RGBA bytes and writes such bytes back as PNG. The
 * loaders check their input, let SDL_image decode it and pass the surface to adoptSurface, which
 * converts it and fills the pixel buffer. For memory input, small header parsers read the declared
 * size and walk the PNG chunks before the decoder sees anything. The overload with limits checks
 * the size twice, once as declared and once as decoded. Saving wraps the buffer without copying,
 * writes a temporary file and renames it.
 */
#include "engine/platform/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// Decoding may start on several threads at once, so call_once makes a single one do the setup
// while the others wait. A missing codec is only logged here; the decode itself then reports
// failure.
void initImageCodecs() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) log("Image: codec init incomplete: %s", IMG_GetError());
    });
}

// Reads up to four bytes, most significant first: 0x01 0x02 gives 258.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// PNG: the signature, then the IHDR chunk with width and height.
bool pngSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the chunk type (4), width (4) and
    // height (4). The size test comes first so that the comparisons stay inside the data.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = bigEndian(data + 16, 4);
    height = bigEndian(data + 20, 4);
    return true;
}

// Every chunk of a PNG lies whole inside the bytes, up to IEND. SDL_image ignores a short read,
// so a chunk that runs past the end makes libpng go on reading stale bytes without end (a damaged
// ancillary chunk is only a warning to it): such a file must never reach the decoder.
bool pngChunksWhole(const uint8_t* data, size_t size) {
    // Starts just past the signature. Callers run pngSize first, which guarantees at least 24
    // bytes, so the subtraction below cannot wrap.
    size_t at = 8;
    // A chunk takes 12 bytes besides its content: length, type and checksum. In a 45-byte file,
    // IHDR at 8 with length 13 leads to 33, where the remaining 12 bytes fit an empty IEND.
    while (size - at >= 12) {
        const uint32_t length = bigEndian(data + at, 4);
        // PNG limits a length to 31 bits. The second test subtracts instead of adding, so a huge
        // length cannot overflow, and it keeps the next offset within size.
        if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

// JPEG: the markers after SOI up to the first start-of-frame, which holds height and width (the
// decoder takes its size from the same first frame header).
bool jpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t i = 2;
    // Four bytes are the marker and the length field after it.
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        // End of image or start of scan.
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
        const size_t length = bigEndian(data + i + 2, 2);
        // The length field counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker come length (2), precision (1), height (2) and width (2). That
            // makes 7 bytes by the segment's own count and 9 from the marker on.
            if (length < 7 || i + 9 > size) return false;
            height = bigEndian(data + i + 5, 2);
            width = bigEndian(data + i + 7, 2);
            return true;
        }
        // The length excludes the two marker bytes: a segment at 2 with length 16 is followed by
        // one at 20.
        i += 2 + length;
    }
    return false;
}

}  // namespace

bool Image::readDeclaredSize(const uint8_t* data, size_t size, int& width, int& height, const char*& format) {
    uint32_t w = 0;
    uint32_t h = 0;
    if (data && pngSize(data, size, w, h)) {
        format = "PNG";
    } else if (data && jpegSize(data, size, w, h)) {
        format = "JPG";
    } else {
        return false;
    }
    // Sizes are returned as int, so larger values are refused rather than turned negative. width
    // and height are left untouched on failure.
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Takes ownership of the surface and frees it on success and failure alike. If the conversion
// fails, the image keeps its former pixels.
bool Image::adoptSurface(void* raw) {
    auto* loaded = static_cast<SDL_Surface*>(raw);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Image: cannot convert to RGBA: %s", SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    // Widening before the multiplication keeps the byte count of a large image from overflowing
    // int.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: pitch can exceed width * 4, while
    // rgba_ has no gaps.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("Image: no file %s", path.c_str());
        return false;
    }
    initImageCodecs();
    SDL_Surface* loaded = IMG_Load(full.c_str());
    if (!loaded) {
        log("Image: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return adoptSurface(loaded);
}

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    // SDL takes the length as an int, so larger buffers are refused before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        log("Image: no image data (%zu bytes)", size);
        return false;
    }
    uint32_t w = 0;
    uint32_t h = 0;
    // Only data that starts as a PNG is held to the chunk check; other formats go straight to
    // SDL_image.
    if (pngSize(data, size, w, h) && !pngChunksWhole(data, size)) {
        log("Image: a PNG of %zu bytes with a chunk cut off or no end; not decoded", size);
        return false;
    }
    initImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close rw itself, whether or not decoding works.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log("Image: cannot decode %zu bytes: %s", size, IMG_GetError());
        return false;
    }
    return adoptSurface(loaded);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, int maxWidth, int maxHeight) {
    int width = 0;
    int height = 0;
    const char* format = nullptr;
    if (size > static_cast<size_t>(INT32_MAX) || !readDeclaredSize(data, size, width, height, format)) {
        log("Image: %zu bytes are no PNG or JPEG with a size; not decoded", size);
        return false;
    }
    // Each side has its own limit: with 1024 x 1024, an image of 2000 x 10 is refused despite its
    // few pixels.
    if (width > maxWidth || height > maxHeight) {
        log("Image: declares %d x %d, more than %d x %d; not decoded", width, height, maxWidth, maxHeight);
        return false;
    }
    if (std::strcmp(format, "PNG") == 0 && !pngChunksWhole(data, size)) {
        log("Image: a PNG of %zu bytes with a chunk cut off or no end; not decoded", size);
        return false;
    }
    initImageCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // Decoded as the format the header names, so no other decoder is ever tried on the bytes.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, format) : nullptr;
    if (!loaded) {
        log("Image: cannot decode %zu bytes: %s", size, IMG_GetError());
        return false;
    }
    // The first check relied on the header as parsed here; this one holds the decoder's actual
    // result to the same limits.
    if (loaded->w > maxWidth || loaded->h > maxHeight) {
        log("Image: decoded %d x %d, more than %d x %d; dropped", loaded->w, loaded->h, maxWidth, maxHeight);
        SDL_FreeSurface(loaded);
        return false;
    }
    return adoptSurface(loaded);
}

bool Image::saveToFile(const std::string& path) const {
    if (isEmpty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    namespace fs = std::filesystem;
    // A relative path goes to the writable directory, whereas initWithImageFile looks in the
    // search roots. Reloading a saved image by the same relative path works only if that directory
    // is among them.
    const fs::path target = fs::path(path).is_absolute()
                                ? fs::path(path)
                                : fs::path(FileUtils::getInstance()->getWritablePath()) / path;
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own per save, so two saves of one path never write the same temporary file.
    static std::atomic<unsigned> serial{0};
    const fs::path tmp = target.string() + ".tmp" + std::to_string(++serial);

    // The surface borrows rgba_ instead of copying it, so freeing it leaves the pixels alone. The
    // const_cast is needed because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot wrap pixels for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const int rc = IMG_SavePNG(surface, tmp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        log("Image: cannot write %s: %s", tmp.c_str(), IMG_GetError());
        // Removes whatever part of the temporary file was written; the target has not been touched
        // yet.
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        log("Image: cannot move %s into place: %s", target.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
