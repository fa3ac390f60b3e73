// Decoded images: PNG or JPEG from a file or from bytes in memory, saved back out as PNG.
//
// Pixels are held as 8-bit RGBA, rows top to bottom. Decoding and saving are safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    // `path` is a resource path or an absolute path. False (logged) when missing or undecodable.
    bool initWithImageFile(const std::string& path);
    // False (logged) when the bytes are not an image SDL_image can decode, or a PNG whose chunks
    // do not all lie whole inside the bytes (the decoder would read past the end without end).
    bool initWithImageData(const uint8_t* data, size_t size);
    // For images from outside: as above, but only PNG or JPEG, and refused (logged) before anything
    // is decoded when the header declares more than maxWidth x maxHeight pixels.
    bool initWithImageData(const uint8_t* data, size_t size, int maxWidth, int maxHeight);

    // The size a PNG or JPEG header declares and the format ("PNG" or "JPG"); false for anything
    // else, or a header that declares no size.
    static bool readDeclaredSize(const uint8_t* data, size_t size, int& width, int& height,
                                 const char*& format);

    // Writes a PNG through a temporary file beside `path`, renamed over it once complete, so a
    // failed save leaves the old file as it was. False (logged) on any failure or when empty.
    bool saveToFile(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& getData() const { return rgba_; }

private:
    bool adoptSurface(void* surface);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
