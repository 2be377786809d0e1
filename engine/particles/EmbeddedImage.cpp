/*
 * Turns the picture text carried by a particle definition into pixels in three steps: base64 to
 * bytes, those bytes inflated through zlib, and the result read as a PNG. Each step hands its
 * whole output to the next in memory and answers nullopt on bad input, so the chain stops at the
 * first failure and names the step. The functions share nothing but a constant lookup table.
 */
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <array>

namespace engine::particles {

namespace {

// The marks are negative so that none can be mistaken for a digit value, 0 to 63.
constexpr int kNotBase64 = -1;
constexpr int kPadding = -2;
constexpr int kSkip = -3;

constexpr std::array<int, 256> makeBase64Table() {
    std::array<int, 256> t{};
    for (int& v : t) v = kNotBase64;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    t['='] = kPadding;
    for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] = kSkip;
    return t;
}
constexpr auto kBase64 = makeBase64Table();

}   // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (unsigned char c : text) {
        int v = kBase64[c];
        if (v == kSkip) continue;
        if (v == kNotBase64) return std::nullopt;
        if (v == kPadding) {
            padded = true;
            continue;
        }
        if (padded) return std::nullopt;   // data after the padding
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        // Four digits fill 24 bits, three bytes: "TWFu" is 19, 22, 5, 46, which pack to 0x4D616E,
        // "Man".
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return std::nullopt;   // six lone bits cannot end a byte
    // Two digits hold 12 bits, the low 4 being filler: "TQ==" packs to 1232, and 1232 >> 4 is 77,
    // "M". Three digits hold 18 bits with 2 of filler.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> inflateStream(const std::vector<std::uint8_t>& packed) {
    if (packed.empty()) return std::nullopt;
    // Zeroed because zlib reads the allocator fields during init; null there selects its own
    // allocator.
    z_stream zs{};
    // 15 window bits + 32: accept both gzip and zlib headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk;
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
        // Input used up with room left in the chunk means no more output can come. A full chunk
        // may still have output pending, so that case goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;
            break;
        }   // cut short
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<Image> decodeEmbeddedImage(const std::string& base64, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto packed = decodeBase64(base64);
    // Text of nothing but whitespace decodes to an empty vector, not nullopt, hence the second
    // test.
    if (!packed || packed->empty()) return fail("textureImageData is not base64");
    auto bytes = inflateStream(*packed);
    if (!bytes) return fail("textureImageData is not a gzip stream");
    std::string pngError;
    auto image = Png::decode(bytes->data(), bytes->size(), &pngError);
    if (!image) return fail("textureImageData is not a PNG picture (" + pngError + ")");
    return image;
}

}   // namespace engine::particles
