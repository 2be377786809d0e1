#include <gtest/gtest.h>
#include <zlib.h>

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

// A real small PNG whose header claims `w` × `h` pixels (its checksum made right again), so
// only the header tells it apart from a picture of that size whose data was cut short.
std::vector<std::uint8_t> withClaimedSize(std::uint32_t w, std::uint32_t h) {
    auto bytes = engine::Png::encodeRgba(pattern(4, 4)).value_or(std::vector<std::uint8_t>(33));
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, w);   // IHDR data starts after the signature (8), length (4) and type (4)
    put32(20, h);
    put32(29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

TEST(PngTest, HugeClaimedSizeIsRefusedFromTheHeaderAlone) {
    struct Case {
        std::uint32_t w, h;
        bool tooLarge;
    };
    for (const Case& c : {Case{16384, 16384, true}, Case{8000, 8000, true}, Case{100000, 1, true}, Case{1, 9000, true},
                          Case{64, 64, false}}) {
        const auto bytes = withClaimedSize(c.w, c.h);
        std::string error;
        EXPECT_FALSE(engine::Png::decode(bytes.data(), bytes.size(), &error)) << c.w << "x" << c.h;
        // Refused up front, not after taking the memory and finding the data short.
        EXPECT_EQ(error.find("too large") != std::string::npos, c.tooLarge) << c.w << "x" << c.h << ": " << error;
    }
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

// Pictures of one to many strips (the encoder cuts rows into strips of at least 64 and joins
// their compressed data): every size decodes back exactly, alpha kept or dropped.
TEST(PngTest, PicturesOfAnyHeightRoundTripThroughTheStripEncoder) {
    for (const int height : {1, 63, 64, 129, 300, 768}) {
        engine::Image image = pattern(301, height);
        for (std::size_t i = 0; i < image.rgba.size(); i += 97) image.rgba[i] ^= 0x5a;   // less regular
        auto rgba = engine::Png::encodeRgba(image);
        auto rgb = engine::Png::encodeRgb(image);
        ASSERT_TRUE(rgba && rgb) << height;
        std::string error;
        auto backRgba = engine::Png::decode(rgba->data(), rgba->size(), &error);
        ASSERT_TRUE(backRgba) << height << ": " << error;
        EXPECT_EQ(backRgba->rgba, image.rgba) << height;
        auto backRgb = engine::Png::decode(rgb->data(), rgb->size(), &error);
        ASSERT_TRUE(backRgb) << height << ": " << error;
        engine::Image opaque = image;
        for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
        EXPECT_EQ(backRgb->rgba, opaque.rgba) << height;
    }
}

TEST(PngTest, HeaderGivesTheSizeAndWhetherAnyPixelCanBeSeeThroughWithoutDecoding) {
    const auto rgba = engine::Png::encodeRgba(pattern(30, 20)).value();
    const auto rgb = engine::Png::encodeRgb(pattern(30, 20)).value();
    auto header = engine::Png::readHeader(rgba.data(), rgba.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 30);
    EXPECT_EQ(header->height, 20);
    EXPECT_TRUE(header->mayBeTranslucent);
    header = engine::Png::readHeader(rgb.data(), rgb.size());
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->mayBeTranslucent);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> noEnd(rgb.begin(), rgb.end() - 12);   // the end marker cut off
    std::vector<std::uint8_t> half(rgb.begin(), rgb.begin() + static_cast<long>(rgb.size() / 2));
    std::vector<std::uint8_t> notPng = rgb;
    notPng[1] = 'X';
    std::vector<std::uint8_t> noHeader = rgb;
    noHeader[12] = 'X';   // the first chunk's type is no longer IHDR
    for (const Case& c : {Case{"no end", noEnd}, Case{"half", half}, Case{"signature", notPng},
                          Case{"first chunk", noHeader}, Case{"empty", {}}}) {
        std::string error;
        EXPECT_FALSE(engine::Png::readHeader(c.bytes.data(), c.bytes.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}   // namespace
