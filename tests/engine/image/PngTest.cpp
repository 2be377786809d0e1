#include <gtest/gtest.h>

#include "engine/image/Image.h"

namespace {

engine::Image pattern(int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) {
        image.rgba.push_back(static_cast<std::uint8_t>(i * 7));
        image.rgba.push_back(static_cast<std::uint8_t>(i * 13));
        image.rgba.push_back(static_cast<std::uint8_t>(255 - i));
        image.rgba.push_back(static_cast<std::uint8_t>(i * 31));
    }
    return image;
}

TEST(PngTest, RgbaRoundTripsExactlyTopRowFirst) {
    const engine::Image image = pattern(7, 5);
    auto bytes = engine::Png::encodeRgba(image);
    ASSERT_TRUE(bytes);
    auto back = engine::Png::decode(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->rgba, image.rgba);
}

TEST(PngTest, RgbEncodingDropsAlpha) {
    const engine::Image image = pattern(4, 3);
    auto bytes = engine::Png::encodeRgb(image);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[25], 2);   // IHDR colour type: truecolour without alpha
    auto back = engine::Png::decode(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        EXPECT_EQ(back->rgba[i], image.rgba[i]);
        EXPECT_EQ(back->rgba[i + 2], image.rgba[i + 2]);
        EXPECT_EQ(back->rgba[i + 3], 255);
    }
}

TEST(PngTest, UnreadableDataGivesNothingAndSaysWhy) {
    const std::string junk = "\x89PNG\r\n\x1a\n but then nonsense";
    std::string error;
    EXPECT_FALSE(engine::Png::decode(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::Png::decode(nullptr, 0, &error));
    EXPECT_FALSE(engine::Png::decodeFile("/nonexistent/picture.png", &error));
    engine::Image wrong;
    wrong.width = 2;
    wrong.height = 2;
    wrong.rgba.resize(3);
    EXPECT_FALSE(engine::Png::encodeRgba(wrong));
}

} // namespace
