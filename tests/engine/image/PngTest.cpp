/*
 * Checks the PNG encoder and decoder by round trips, by comparison with the PNG library, and with
 * files damaged in known ways. pattern() supplies the pixels for the round trips. Two helpers make
 * files the encoder would not write: one changes the size in a real header, the other packs raw
 * rows with chosen filter bytes. Both compute the chunk checksums again, so a refusal comes from
 * the intended damage and not from a wrong checksum. libraryDecode() gives the reference pixels
 * where the expected result is not known beforehand.
 */
#include <gtest/gtest.h>
#include <spng.h>
#include <zlib.h>

#include <filesystem>

#include "engine/files/Files.h"
#include "engine/image/Image.h"

namespace {

// The channels run at different steps and wrap at 256, so swapped channels or shifted pixels show
// up in a comparison. Pixel 40, for instance, is 280 - 256 = 24, 520 - 512 = 8, 255 - 40 = 215 and
// 1240 - 1024 = 216. Alpha varies too, which the tests that drop it rely on.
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
    // If encoding fails, 33 zero bytes stand in: the signature (8) and a whole IHDR chunk (25),
    // just enough for the writes below to stay in range.
    auto bytes = engine::Png::encodeRgba(pattern(4, 4)).value_or(std::vector<std::uint8_t>(33));
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // PNG stores numbers high byte first: 16384 becomes 0, 0, 64, 0.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, w);   // IHDR data starts after the signature (8), length (4) and type (4)
    put32(20, h);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is
    // stored right after them at 29. It has to be computed after both sizes are in place.
    put32(29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

TEST(PngTest, HugeClaimedSizeIsRefusedFromTheHeaderAlone) {
    struct Case {
        std::uint32_t w, h;
        bool tooLarge;
    };
    // 100000 x 1 is a small number of pixels but still too large, so a single long side is enough
    // for refusal. 64 x 64 passes the size check and fails later, because the data holds just 4 x
    // 4 pixels; its error must therefore be a different one.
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
    // Unequal sides, so that a swapped width and height would be noticed.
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
    // The width takes bytes 16 to 19, the height 20 to 23 and the bit depth 24, which puts the
    // colour type at 25.
    EXPECT_EQ((*bytes)[25], 2);   // IHDR colour type: truecolour without alpha
    auto back = engine::Png::decode(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        EXPECT_EQ(back->rgba[i], image.rgba[i]);
        EXPECT_EQ(back->rgba[i + 2], image.rgba[i + 2]);
        // The decoder fills in full alpha where the file has none. The pattern's first pixel has
        // alpha 0, so alpha carried through would fail at once.
        EXPECT_EQ(back->rgba[i + 3], 255);
    }
}

TEST(PngTest, UnreadableDataGivesNothingAndSaysWhy) {
    // The signature is right, so the data has to be refused for what follows it.
    const std::string junk = "\x89PNG\r\n\x1a\n but then nonsense";
    std::string error;
    EXPECT_FALSE(engine::Png::decode(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::Png::decode(nullptr, 0, &error));
    EXPECT_FALSE(engine::Png::decodeFile("/nonexistent/picture.png", &error));
    // A 2 x 2 picture needs 16 bytes and has 3; the encoder must notice this before it reads the
    // pixels.
    engine::Image wrong;
    wrong.width = 2;
    wrong.height = 2;
    wrong.rgba.resize(3);
    EXPECT_FALSE(engine::Png::encodeRgba(wrong));
}

// Pictures of one to many strips (the encoder cuts rows into strips of at least 64 and joins
// their compressed data): every size decodes back exactly, alpha kept or dropped.
TEST(PngTest, PicturesOfAnyHeightRoundTripThroughTheStripEncoder) {
    // Heights up to 64 cannot be cut, since a strip has at least 64 rows. 129 is one row more than
    // two smallest strips, and 768 has room for up to twelve.
    for (const int height : {1, 63, 64, 129, 300, 768}) {
        engine::Image image = pattern(301, height);
        // 97 is one more than a multiple of 4, so the changed bytes fall on red, green, blue and
        // alpha in turn.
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
        // What the RGB file should give back: the same colours with every alpha at 255.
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
    // The IEND chunk is 12 bytes: length, type and checksum of 4 each, with no data. This copy and
    // the three below still hold the true width and height in bytes 16 to 23, yet the header must
    // be refused, so reading the size alone is not enough.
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

// What the PNG library itself makes of `bytes`, as RGBA.
std::optional<std::vector<std::uint8_t>> libraryDecode(const std::vector<std::uint8_t>& bytes) {
    spng_ctx* ctx = spng_ctx_new(0);
    std::optional<std::vector<std::uint8_t>> out;
    std::size_t size = 0;
    // The spng calls return 0 on success, so each "!" reads as "worked"; the size is asked for
    // only once the buffer is set.
    if (!spng_set_png_buffer(ctx, bytes.data(), bytes.size()) && !spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size)) {
        std::vector<std::uint8_t> pixels(size);
        // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha channel; without it, pictures that
        // mark transparency that way would come out opaque here. On failure `out` stays empty, and
        // the context is freed either way.
        if (!spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) out = std::move(pixels);
    }
    spng_ctx_free(ctx);
    return out;
}

// Every picture of the resource pack (written by another encoder, with every row filter)
// decodes to exactly what the PNG library makes of it.
TEST(PngTest, EveryPictureOfThePackDecodesAsThePngLibraryDecodesIt) {
    int large = 0, pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        const auto bytes = engine::Files::readFile(entry.path().string()).value();
        const auto expected = libraryDecode(bytes);
        ASSERT_TRUE(expected) << entry.path();
        std::string error;
        const auto decoded = engine::Png::decode(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(decoded) << entry.path() << ": " << error;
        EXPECT_EQ(decoded->rgba, *expected) << entry.path();
        ++pictures;
        if (decoded->width * decoded->height >= 256 * 256) ++large;
    }
    // Without these counts, a folder with no pictures in it would pass without comparing anything.
    EXPECT_GT(pictures, 20);
    EXPECT_GT(large, 2);   // screen-sized backgrounds among them
}

// A 512 x 256 RGB picture from rows given with their filter bytes, compressed as one stream.
std::vector<std::uint8_t> pngOfRows(const std::vector<std::uint8_t>& rows, std::size_t cut = 0) {
    std::vector<std::uint8_t> out = {137, 80, 78, 71, 13, 10, 26, 10};
    auto chunk = [&out](const char* type, const std::vector<std::uint8_t>& data) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(data.size() >> s));
        // Taken after the length is written, because the checksum covers the type and data but not
        // the length.
        const std::size_t at = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        const uLong crc = crc32(0, out.data() + at, static_cast<uInt>(out.size() - at));
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(crc >> s));
    };
    // 0, 0, 2, 0 is 2 x 256 = 512 wide and 0, 0, 1, 0 is 256 high, followed by 8 bits per channel
    // and colour type 2, which is RGB.
    chunk("IHDR", {0, 0, 2, 0, 0, 0, 1, 0, 8, 2, 0, 0, 0});
    // The buffer is sized for the worst case; compress2 then sets `length` to the bytes really
    // used.
    uLongf length = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(length);
    compress2(packed.data(), &length, rows.data(), static_cast<uLong>(rows.size()), 6);
    // The cut is made before the chunk is built, so the chunk's length and checksum fit the
    // shortened data and just the compressed stream inside is broken.
    packed.resize(length - cut);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return out;
}

TEST(PngTest, APictureWithBadRowsOrDataIsRefusedWithItsReason) {
    // One filter byte and 512 pixels of 3 bytes make 1537 bytes a row.
    const std::size_t stride = 1 + 512 * 3;
    std::vector<std::uint8_t> rows(stride * 256);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i * 11);
    // This overwrites the first byte of each row, so it has to come after the fill. The filters
    // run 0, 1, 2, 3, 4 and start again.
    for (std::size_t y = 0; y < 256; ++y) rows[y * stride] = static_cast<std::uint8_t>(y % 5);   // every filter
    struct Case {
        const char* what;
        std::vector<std::uint8_t> png;
        const char* reason;   // null: decodes
    };
    std::vector<std::uint8_t> badFilter = rows;
    // Row 100 had filter 0; 5 is one past the highest filter PNG defines.
    badFilter[100 * stride] = 5;
    std::vector<std::uint8_t> tooLong = rows;
    tooLong.insert(tooLong.end(), 40, 0);
    std::vector<std::uint8_t> tooShort(rows.begin(), rows.end() - 40);
    for (const Case& c :
         {Case{"sound rows", pngOfRows(rows), nullptr}, Case{"filter 5 on row 100", pngOfRows(badFilter), "filter"},
          Case{"data past the last row", pngOfRows(tooLong), "damaged"},
          Case{"data ending inside the last row", pngOfRows(tooShort), "damaged"},
          Case{"stream cut short", pngOfRows(rows, 20), "damaged"}}) {
        std::string error;
        const auto decoded = engine::Png::decode(c.png.data(), c.png.size(), &error);
        EXPECT_EQ(decoded.has_value(), c.reason == nullptr) << c.what;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        } else if (decoded) {
            // The row bytes are filtered, so the pixels they stand for are not known directly; the
            // library's result serves as the reference.
            EXPECT_EQ(decoded->rgba, libraryDecode(c.png).value()) << c.what;
        }
    }
}

}   // namespace
