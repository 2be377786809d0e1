#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>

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

namespace {

// Runs `packed` through the inflater. With `out` null the bytes are only counted (in a small
// buffer used over and over); otherwise they are written to `out`, which has room for `limit`.
// Returns how many bytes the stream inflates to, or nothing (and `error`) when it is damaged or
// passes `limit`.
std::optional<std::size_t> runInflater(const std::vector<std::uint8_t>& packed, std::size_t limit, std::uint8_t* out,
                                       std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::size_t> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    z_stream zs{};
    // 15 window bits + 32: accept both gzip and zlib headers.
    if (packed.empty() || inflateInit2(&zs, 15 + 32) != Z_OK) return fail("is not a gzip stream");
    struct StreamEnd {
        z_stream* zs;
        ~StreamEnd() { inflateEnd(zs); }
    } streamEnd{&zs};

    // zlib counts in 32-bit lengths: the input is fed, and the output given room, a piece at a time.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    std::array<std::uint8_t, 1 << 16> scratch;
    const std::uint8_t* in = packed.data();
    std::size_t inLeft = packed.size();
    std::size_t produced = 0;
    for (;;) {
        if (zs.avail_in == 0 && inLeft > 0) {
            const std::size_t n = std::min(inLeft, kPiece);
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = static_cast<uInt>(n);
            in += n;
            inLeft -= n;
        }
        // Counting: always room for a piece more, so that passing the limit shows. Writing: room
        // up to the limit, and one byte of scratch beyond it.
        std::uint8_t* window = scratch.data();
        std::size_t room = scratch.size();
        if (out && produced < limit) {
            window = out + produced;
            room = std::min(limit - produced, kPiece);
        } else if (out) {
            room = 1;
        }
        zs.next_out = window;
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (produced > limit)
            return fail("inflates past " + std::to_string(limit) + " bytes, more than any picture takes");
        if (rc == Z_STREAM_END) return produced;
        if (rc != Z_OK && rc != Z_BUF_ERROR) return fail("is not a gzip stream");
        // Every byte given and room left over, yet no end: the stream is cut short.
        if (zs.avail_in == 0 && inLeft == 0 && zs.avail_out != 0) return fail("is a gzip stream cut short");
    }
}

}   // namespace

// Two runs: the first counts (and refuses a stream past the limit having spent no memory on it),
// the second writes into a buffer of exactly the size counted. Embedded pictures are small, so
// inflating twice costs little; a hostile stream costs a run up to the limit and nothing more.
std::optional<std::vector<std::uint8_t>> inflateStream(const std::vector<std::uint8_t>& packed, std::size_t limit,
                                                       std::string* error) {
    const std::optional<std::size_t> size = runInflater(packed, limit, nullptr, error);
    if (!size) return std::nullopt;
    std::vector<std::uint8_t> out(*size);
    if (!runInflater(packed, *size, out.data(), error)) return std::nullopt;
    return out;
}

std::optional<Image> decodeEmbeddedImage(const std::string& base64, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Memory running out on the way is one more reason to refuse the picture, not to end the app.
    try {
        auto packed = decodeBase64(base64);
        if (!packed || packed->empty()) return fail("textureImageData is not base64");
        std::string inflateError;
        auto bytes = inflateStream(*packed, kMaxEmbeddedPictureBytes, &inflateError);
        if (!bytes) return fail("textureImageData " + inflateError);
        std::string pngError;
        auto image = Png::decode(bytes->data(), bytes->size(), &pngError);
        if (!image) return fail("textureImageData is not a PNG picture (" + pngError + ")");
        return image;
    } catch (const std::bad_alloc&) {
        return fail("textureImageData takes more memory than there is");
    }
}

}   // namespace engine::particles
