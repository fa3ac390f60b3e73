/*
 * Checks decoding images from files and from memory, refusing what cannot be decoded, and saving
 * as PNG. Small fixture images with known sizes and colours serve as input. A save is verified by
 * decoding the saved file again and comparing the pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "tests/kit/LogCapture.h"
#include "tests/kit/TempDir.h"

namespace {

const std::string kFixtures = std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/services/";

// Gives an empty vector when the file cannot be opened.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Image, DecodesPngFromAFileAndJpegFromBytes) {
    eng::Image png;
    ASSERT_TRUE(png.initWithImageFile(kFixtures + "banner.png"));
    EXPECT_EQ(png.getWidth(), 4);
    EXPECT_EQ(png.getHeight(), 3);
    const auto& px = png.getData();
    // Four bytes per pixel, RGBA, with no padding between rows: 4 x 3 pixels make 48 bytes.
    ASSERT_EQ(px.size(), 4u * 3 * 4);
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4, px.begin() + 8), (std::vector<uint8_t>{0, 255, 0, 255}));

    const auto jpegBytes = readBytes(kFixtures + "banner.jpg");
    eng::Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageData(jpegBytes.data(), jpegBytes.size()));
    // Only the size is compared, since JPEG is lossy and exact colours cannot be expected.
    EXPECT_EQ(jpeg.getWidth(), 8);
    EXPECT_EQ(jpeg.getHeight(), 6);
}

TEST(Image, RejectsWhatIsNotAnImage) {
    kit::LogCapture log;
    const std::string text = "<html>not an image</html>";
    auto truncated = readBytes(kFixtures + "banner.png");
    // Half a file still starts with a valid PNG signature, so the refusal has to come from the
    // missing rest.
    truncated.resize(truncated.size() / 2);
    eng::Image image;
    EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    EXPECT_FALSE(image.initWithImageData(truncated.data(), truncated.size()));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    EXPECT_FALSE(image.initWithImageFile(kFixtures + "no_such.png"));
    EXPECT_TRUE(image.isEmpty());
    // One line for each of the four refused inputs.
    EXPECT_EQ(log.count(), 4u);
}

TEST(Image, SavesPngThatReadsBackTheSame) {
    kit::TempDir dir;
    eng::Image source;
    ASSERT_TRUE(source.initWithImageFile(kFixtures + "banner.png"));
    // "sub" does not exist yet, so saving has to create it.
    const std::string target = dir.path() + "sub/copy.jpg";  // the name's extension does not matter
    ASSERT_TRUE(source.saveToFile(target));

    eng::Image again;
    ASSERT_TRUE(again.initWithImageFile(target));
    EXPECT_EQ(again.getData(), source.getData());
    const auto bytes = readBytes(target);
    ASSERT_GE(bytes.size(), 8u);
    // The PNG signature has 'P' as its second byte, while a JPEG has 0xD8 there.
    EXPECT_EQ(bytes[1], 'P');  // a PNG whatever the extension
    // Only the file itself is left behind, no temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);

    kit::LogCapture log;
    // An image that holds nothing is refused, and no file may appear under the target name.
    EXPECT_FALSE(eng::Image().saveToFile(dir.path() + "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
