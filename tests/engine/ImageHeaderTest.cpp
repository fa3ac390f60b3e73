// Images from outside: the size the header declares is read first, and an image declared larger
// than the caller allows (or one that is no PNG or JPEG) is refused before anything is decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "tests/kit/LogCapture.h"

namespace {

const std::string kFixtures = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/services/";

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<size_t>(i)] = value & 0xFF;
}

// The fixture PNG with another size in its header (the pixels stay those of 4 x 3).
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
    auto bytes = readBytes(kFixtures + "banner.png");
    putBigEndian(bytes, 16, width, 4);
    putBigEndian(bytes, 20, height, 4);
    return bytes;
}

// The fixture JPEG with another size in its frame header.
std::vector<uint8_t> jpegDeclaring(uint32_t width, uint32_t height) {
    auto bytes = readBytes(kFixtures + "banner.jpg");
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
            break;
        }
    }
    return bytes;
}

TEST(ImageHeader, DeclaredSizesOfPngAndJpeg) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool known;
        int width, height;
        std::string format;
    };
    const std::string gif = "GIF89a\x10\x00\x10\x00";
    const Case cases[] = {
        {"png", readBytes(kFixtures + "banner.png"), true, 4, 3, "PNG"},
        {"jpeg", readBytes(kFixtures + "banner.jpg"), true, 8, 6, "JPG"},
        {"huge png", pngDeclaring(20000, 20000), true, 20000, 20000, "PNG"},
        {"huge jpeg", jpegDeclaring(65535, 65535), true, 65535, 65535, "JPG"},
        {"png of no width", pngDeclaring(0, 3), false, 0, 0, ""},
        {"png past int", pngDeclaring(0x80000000u, 3), false, 0, 0, ""},
        {"gif", std::vector<uint8_t>(gif.begin(), gif.end()), false, 0, 0, ""},
        {"cut png", std::vector<uint8_t>{0x89, 'P', 'N', 'G'}, false, 0, 0, ""},
        {"jpeg without a frame", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}, false, 0, 0, ""},
        {"empty", {}, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        const char* format = "";
        EXPECT_EQ(eng::Image::readDeclaredSize(c.bytes.data(), c.bytes.size(), width, height, format),
                  c.known)
            << c.name;
        if (!c.known) continue;
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(format, c.format) << c.name;
    }
}

TEST(ImageHeader, TooLargeOrUnknownImagesAreRefusedBeforeDecoding) {
    const std::string bmp = "BM" + std::string(60, '\0');
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"20000 x 20000 png", pngDeclaring(20000, 20000), "declares 20000 x 20000"},
        {"2049 wide png", pngDeclaring(2049, 3), "declares 2049 x 3"},
        {"2049 high jpeg", jpegDeclaring(8, 2049), "declares 8 x 2049"},
        {"bmp", std::vector<uint8_t>(bmp.begin(), bmp.end()), "no PNG or JPEG"},
    };
    for (const Case& c : cases) {
        kit::LogCapture log;
        eng::Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), 2048, 2048)) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        ASSERT_EQ(log.count(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    }
    // A chunk that runs past the end: SDL_image would leave libpng reading stale bytes for ever.
    auto cut = readBytes(kFixtures + "banner.png");
    putBigEndian(cut, 33, 0x804, 4);  // the length of the gAMA chunk
    for (const bool bounded : {true, false}) {
        kit::LogCapture log;
        eng::Image image;
        EXPECT_FALSE(bounded ? image.initWithImageData(cut.data(), cut.size(), 2048, 2048)
                             : image.initWithImageData(cut.data(), cut.size()));
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("chunk cut off"), std::string::npos) << log.lines()[0];
    }
    // Within the bound both formats decode as usual.
    for (const std::string name : {"banner.png", "banner.jpg"}) {
        const auto bytes = readBytes(kFixtures + name);
        eng::Image image;
        EXPECT_TRUE(image.initWithImageData(bytes.data(), bytes.size(), 2048, 2048)) << name;
        EXPECT_FALSE(image.isEmpty()) << name;
    }
}

}  // namespace
