#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/files/Files.h"
#include "engine/image/Image.h"

namespace engine::Png {
namespace {

// Pictures larger than this are refused from their header, before any pixel memory is taken:
// a corrupt or hostile header must not cost a huge allocation (16384 x 16384 would be 1 GiB).
// The largest pictures drawn are screen-sized; a 4096 x 4096 budget leaves room to spare.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::optional<std::vector<std::uint8_t>> encode(const Image& image, bool withAlpha) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return std::nullopt;
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return std::nullopt;
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Speed over size: the photo is saved while the player waits. The fastest deflate, run
    // lengths only, over rows filtered against the row above (no per-row filter search) is
    // several times quicker than the defaults for a file a little larger.
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_STRATEGY, Z_RLE);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (spng_set_ihdr(ctx.get(), &ihdr)) return std::nullopt;

    std::vector<std::uint8_t> pixels;
    if (withAlpha) {
        pixels = image.rgba;
    } else {
        pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
        for (std::size_t i = 0, o = 0; i < image.rgba.size(); i += 4, o += 3) {
            pixels[o] = image.rgba[i];
            pixels[o + 1] = image.rgba[i + 1];
            pixels[o + 2] = image.rgba[i + 2];
        }
    }
    if (spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        return std::nullopt;
    std::size_t length = 0;
    int err = 0;
    void* buffer = spng_get_png_buffer(ctx.get(), &length, &err);
    if (!buffer || err) {
        std::free(buffer);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + length);
    std::free(buffer);
    return out;
}

}   // namespace

std::optional<Header> readHeader(const std::uint8_t* data, std::size_t size, std::string* error) {
    static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (!data || size == 0) {
        setError(error, "empty data");
        return std::nullopt;
    }
    if (size < 8 || !std::equal(kSignature, kSignature + 8, data)) {
        setError(error, "not a PNG signature");
        return std::nullopt;
    }
    auto be32 = [data](std::size_t at) {
        return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
               (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
    };
    Header header;
    bool first = true, translucent = false, ended = false;
    std::uint8_t colourType = 0;
    for (std::size_t at = 8; !ended;) {
        if (size - at < 12) {
            setError(error, "file cut short");
            return std::nullopt;
        }
        const std::uint32_t length = be32(at);
        const char* type = reinterpret_cast<const char*>(data + at + 4);
        if (length > size - at - 12) {
            setError(error, "file cut short");
            return std::nullopt;
        }
        const std::uint8_t* body = data + at + 8;
        if (first) {
            if (std::string_view(type, 4) != "IHDR" || length != 13) {
                setError(error, "no header chunk");
                return std::nullopt;
            }
            const std::uint32_t w = be32(at + 8), h = be32(at + 12);
            if (w == 0 || h == 0) {
                setError(error, "picture of no pixels");
                return std::nullopt;
            }
            if (w > kMaxSide || h > kMaxSide || static_cast<std::uint64_t>(w) * h > kMaxPixels) {
                setError(error, "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + " pixels)");
                return std::nullopt;
            }
            header.width = static_cast<int>(w);
            header.height = static_cast<int>(h);
            colourType = body[9];
            first = false;
        }
        const std::string_view name(type, 4);
        if (name == "tRNS") translucent = true;
        if (name == "IEND") ended = true;
        at += 12 + static_cast<std::size_t>(length);
    }
    // Grey with alpha, RGB with alpha.
    header.mayBeTranslucent = translucent || colourType == 4 || colourType == 6;
    return header;
}

std::optional<Image> decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (!data || size == 0) {
        setError(error, "empty data");
        return std::nullopt;
    }
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) {
        setError(error, "out of memory");
        return std::nullopt;
    }
    // spng's own limit only backs ours up; the header is checked below, with one message.
    spng_set_image_limits(ctx.get(), 0x7fffffffu, 0x7fffffffu);
    spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
    if (int e = spng_set_png_buffer(ctx.get(), data, size)) {
        setError(error, spng_strerror(e));
        return std::nullopt;
    }

    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr)) {
        setError(error, spng_strerror(e));
        return std::nullopt;
    }
    if (ihdr.width > kMaxSide || ihdr.height > kMaxSide ||
        static_cast<std::uint64_t>(ihdr.width) * ihdr.height > kMaxPixels) {
        setError(error,
                 "picture too large (" + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " pixels)");
        return std::nullopt;
    }
    std::size_t outSize = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize)) {
        setError(error, spng_strerror(e));
        return std::nullopt;
    }

    Image image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.rgba.resize(outSize);
    if (int e = spng_decode_image(ctx.get(), image.rgba.data(), outSize, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        setError(error, spng_strerror(e));
        return std::nullopt;
    }
    return image;
}

std::optional<Image> decodeFile(const std::string& path, std::string* error) {
    auto bytes = Files::readFile(path);
    if (!bytes) {
        setError(error, "cannot read file");
        return std::nullopt;
    }
    return decode(bytes->data(), bytes->size(), error);
}

std::optional<std::vector<std::uint8_t>> encodeRgb(const Image& image) { return encode(image, false); }
std::optional<std::vector<std::uint8_t>> encodeRgba(const Image& image) { return encode(image, true); }

}   // namespace engine::Png
