#include <libdeflate.h>
#include <spng.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/image/WorkerPool.h"

namespace engine::Png {
namespace {

// kMaxSide and kMaxPixels (Image.h): a corrupt or hostile header must not cost a huge
// allocation (16384 x 16384 would be 1 GiB). The largest pictures drawn are screen-sized; a
// 4096 x 4096 budget leaves room to spare.

struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t length) {
    putBigEndian(out, static_cast<std::uint32_t>(length));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (length) out.insert(out.end(), data, data + length);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + length));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One strip of rows compressed on its own: the rows with their filter byte (none) as raw deflate
// data that ends on a byte boundary, and their Adler-32 sum.
struct Strip {
    int firstRow = 0, rows = 0;
    std::vector<std::uint8_t> packed;
    uLong adler = 1;
    std::size_t rawLength = 0;
    bool ok = false;
};

void compressStrip(const Image& image, bool withAlpha, bool last, Strip& strip) {
    const std::size_t channels = withAlpha ? 4 : 3;
    const std::size_t rowLength = 1 + channels * static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> raw(rowLength * static_cast<std::size_t>(strip.rows));
    for (int r = 0; r < strip.rows; ++r) {
        std::uint8_t* out = raw.data() + static_cast<std::size_t>(r) * rowLength;
        const std::uint8_t* in = image.rgba.data() + static_cast<std::size_t>(strip.firstRow + r) * image.width * 4;
        *out++ = 0;   // filter: none
        if (withAlpha) {
            std::copy(in, in + static_cast<std::size_t>(image.width) * 4, out);
        } else {
            for (int x = 0; x < image.width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    }
    strip.rawLength = raw.size();
    strip.adler = adler32(1L, raw.data(), static_cast<uInt>(raw.size()));

    z_stream z{};
    // Raw deflate (no header of its own): the strips are joined into one stream.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    strip.packed.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = strip.packed.data();
    z.avail_out = static_cast<uInt>(strip.packed.size());
    // The last strip ends the stream; the others end with a sync flush, which leaves the stream
    // open and byte-aligned so that the next strip's data can follow it directly.
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = last ? result == Z_STREAM_END : (result == Z_OK && z.avail_in == 0);
    strip.packed.resize(strip.packed.size() - z.avail_out);
    deflateEnd(&z);
}

// 8-bit RGB or RGBA, rows unfiltered, deflate at level 1 with the default strategy: the
// fastest settings measured that keep the file small. The rows are cut into strips compressed
// side by side on the worker pool and joined into one zlib stream (each strip starts afresh,
// which costs a few hundred bytes), so the encoding takes a fraction of one core's time.
std::optional<std::vector<std::uint8_t>> encode(const Image& image, bool withAlpha) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return std::nullopt;

    WorkerPool& pool = WorkerPool::instance();
    // Strips of at least 64 rows, one for each worker and one for this thread.
    const int strips = std::clamp(image.height / 64, 1, static_cast<int>(pool.workers()) + 1);
    std::vector<Strip> parts(static_cast<std::size_t>(strips));
    for (int i = 0; i < strips; ++i) {
        parts[i].firstRow = image.height * i / strips;
        parts[i].rows = image.height * (i + 1) / strips - parts[i].firstRow;
    }
    std::vector<std::shared_ptr<PoolTask>> tasks;
    for (int i = 1; i < strips; ++i) {
        Strip* part = &parts[i];
        const bool last = i == strips - 1;
        tasks.push_back(pool.submit([&image, withAlpha, last, part] { compressStrip(image, withAlpha, last, *part); }));
    }
    compressStrip(image, withAlpha, strips == 1, parts[0]);
    for (const auto& task : tasks) pool.waitFor(task);

    std::vector<std::uint8_t> stream;
    std::size_t packed = 0;
    for (const Strip& part : parts) packed += part.packed.size();
    stream.reserve(packed + 6);
    // zlib header: deflate with a 32 KiB window, "fastest" level flag; checksum-valid.
    stream.push_back(0x78);
    stream.push_back(0x01);
    uLong adler = 1;
    for (const Strip& part : parts) {
        if (!part.ok) return std::nullopt;
        stream.insert(stream.end(), part.packed.begin(), part.packed.end());
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.rawLength));
    }
    putBigEndian(stream, static_cast<std::uint32_t>(adler));

    std::uint8_t header[13];
    const auto w = static_cast<std::uint32_t>(image.width), h = static_cast<std::uint32_t>(image.height);
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = withAlpha ? 6 : 2;   // RGBA : RGB
    header[10] = header[11] = header[12] = 0;   // deflate, adaptive filtering, no interlace

    static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> out(kSignature, kSignature + 8);
    out.reserve(8 + 25 + stream.size() + 12 + 12);
    putChunk(out, "IHDR", header, sizeof header);
    putChunk(out, "IDAT", stream.data(), stream.size());
    putChunk(out, "IEND", nullptr, 0);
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

namespace {

// --- the common case: 8-bit RGB and RGBA ---------------------------------------------------
//
// The game's pictures are 8-bit RGB or RGBA without interlacing. For those the compressed data
// is inflated in one call by a whole-buffer inflater (many times quicker than a streaming one on
// the long runs that flat artwork compresses to) and the row filters are undone here. Every
// other kind of PNG goes through the PNG library.

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The compressed data of a picture this path takes, joined in file order; nothing when it does
// not take it (the library then decodes it and reports what is wrong).
struct PlainLayout {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> data;
};

std::optional<PlainLayout> plainLayout(const std::uint8_t* bytes, std::size_t size) {
    static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (size < 8 + 25 || !std::equal(kSignature, kSignature + 8, bytes)) return std::nullopt;
    PlainLayout layout;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        if (size - at < 12) return std::nullopt;
        const std::uint32_t length = be32(bytes + at);
        if (length > size - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        const std::uint8_t* body = bytes + at + 8;
        const bool critical = (type[0] & 0x20) == 0;
        // Chunks that matter to the pixels are checked; a damaged one goes to the library.
        if ((critical || type == "tRNS") && crc32(0L, bytes + at + 4, 4 + length) != be32(body + length))
            return std::nullopt;
        if (at == 8) {
            if (type != "IHDR" || length != 13) return std::nullopt;
            const std::uint32_t w = be32(body), h = be32(body + 4);
            const std::uint8_t depth = body[8], colour = body[9];
            if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || static_cast<std::uint64_t>(w) * h > kMaxPixels)
                return std::nullopt;
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            layout.width = static_cast<int>(w);
            layout.height = static_cast<int>(h);
            layout.channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            layout.data.insert(layout.data.end(), body, body + length);
        } else if (type == "IEND") {
            ended = true;
        } else if (type == "tRNS" || (critical && type != "PLTE")) {
            return std::nullopt;   // a transparent colour, or a chunk this path does not know
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    if (layout.data.empty()) return std::nullopt;
    return layout;
}

// One row's filter undone in place: `row` holds the filtered bytes, `above` the row above
// already undone (zeros for the first row). `Bpp` bytes a pixel: the channels of one pixel are
// independent, so each pixel's channels are worked together.
template <int Bpp>
bool unfilterRowOf(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = Bpp; i < length; i += Bpp)
                for (int k = 0; k < Bpp; ++k) row[i + k] = static_cast<std::uint8_t>(row[i + k] + row[i + k - Bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
            return true;
        case 3:
            for (int k = 0; k < Bpp; ++k) row[k] = static_cast<std::uint8_t>(row[k] + (above[k] >> 1));
            for (std::size_t i = Bpp; i < length; i += Bpp)
                for (int k = 0; k < Bpp; ++k)
                    row[i + k] = static_cast<std::uint8_t>(row[i + k] + ((row[i + k - Bpp] + above[i + k]) >> 1));
            return true;
        case 4:
            for (int k = 0; k < Bpp; ++k) row[k] = static_cast<std::uint8_t>(row[k] + above[k]);
            for (std::size_t i = Bpp; i < length; i += Bpp) {
                for (int k = 0; k < Bpp; ++k) {
                    const int a = row[i + k - Bpp], b = above[i + k], c = above[i + k - Bpp];
                    const int towardsA = b - c, towardsB = a - c;
                    const int pa = std::abs(towardsA), pb = std::abs(towardsB), pc = std::abs(towardsA + towardsB);
                    const int nearer = pb <= pc ? b : c;
                    row[i + k] = static_cast<std::uint8_t>(row[i + k] + ((pa <= pb && pa <= pc) ? a : nearer));
                }
            }
            return true;
        default:
            return false;
    }
}

bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length, int bpp) {
    return bpp == 4 ? unfilterRowOf<4>(filter, row, above, length) : unfilterRowOf<3>(filter, row, above, length);
}

struct InflaterDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

std::optional<Image> decodePlain(const PlainLayout& layout, std::string* error) {
    const std::size_t rowLength = static_cast<std::size_t>(layout.width) * layout.channels;
    const std::size_t stride = rowLength + 1;
    const auto height = static_cast<std::size_t>(layout.height);
    std::vector<std::uint8_t> raw(stride * height);
    // One inflater a thread: pictures decode on several threads at once.
    thread_local std::unique_ptr<libdeflate_decompressor, InflaterDeleter> inflater(libdeflate_alloc_decompressor());
    // Exactly the rows' size, its checksum right: anything shorter, longer or damaged is refused.
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), layout.data.data(), layout.data.size(), raw.data(), raw.size(),
                                   nullptr) != LIBDEFLATE_SUCCESS) {
        setError(error, "damaged compressed data");
        return std::nullopt;
    }
    Image image;
    image.width = layout.width;
    image.height = layout.height;
    image.rgba.resize(static_cast<std::size_t>(layout.width) * height * 4);
    const std::vector<std::uint8_t> zeros(rowLength, 0);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + y * stride;
        const std::uint8_t* above = y ? row - stride + 1 : zeros.data();
        if (!unfilterRow(row[0], row + 1, above, rowLength, layout.channels)) {
            setError(error, "unknown row filter");
            return std::nullopt;
        }
        std::uint8_t* out = image.rgba.data() + y * static_cast<std::size_t>(layout.width) * 4;
        if (layout.channels == 4) {
            std::copy(row + 1, row + 1 + rowLength, out);
        } else {
            const std::uint8_t* in = row + 1;
            for (int x = 0; x < layout.width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
    }
    return image;
}

std::optional<Image> decodeAnyKind(const std::uint8_t* data, std::size_t size, std::string* error);

}   // namespace

// A picture's memory is taken at once from its header (some 128 MiB for the largest):
// when there is not that much, the picture is refused like any other unreadable one, rather than
// ending the app from a decoding thread.
std::optional<Image> decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    try {
        return decodeAnyKind(data, size, error);
    } catch (const std::bad_alloc&) {
        setError(error, "not enough memory for its pixels");
        return std::nullopt;
    }
}

namespace {

std::optional<Image> decodeAnyKind(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (!data || size == 0) {
        setError(error, "empty data");
        return std::nullopt;
    }
    if (std::optional<PlainLayout> plain = plainLayout(data, size)) return decodePlain(*plain, error);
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

}   // namespace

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
