#pragma once
// Decoded pictures (8-bit RGBA, top row first) and PNG coding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4, top row first
};

namespace Png {
// The largest picture the decoder takes; larger ones are refused from their header, before any
// pixel memory is taken.
inline constexpr std::uint32_t kMaxSide = 8192;
inline constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;
// The largest PNG file worth reading: the largest picture's rows (four bytes a pixel, a filter
// byte a row) stored without any compression, with room for its chunks' framing and a few small
// extra chunks. Anything longer cannot be a picture the decoder takes.
inline constexpr std::size_t kMaxFileBytes = kMaxPixels * 4 + kMaxSide + (std::size_t{1} << 20);

// What a PNG's chunks tell without decoding its pixels.
struct Header {
    int width = 0;
    int height = 0;
    bool mayBeTranslucent = true;   // false when the format has no alpha and no transparent colour
};
// Reads the header and walks the chunks to the end marker, so that a file cut short or with
// a broken chunk is refused at once, before any pixel is decoded. Returns nothing (and
// writes `error`) for data that is not a readable PNG; data it accepts can still fail to
// decode when a compressed stream inside it is damaged.
std::optional<Header> readHeader(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
// Decodes PNG bytes to RGBA. Returns nothing (and writes `error`) for data that is not a
// readable PNG.
std::optional<Image> decode(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
std::optional<Image> decodeFile(const std::string& path, std::string* error = nullptr);
// Encodes as an 8-bit RGB PNG (alpha dropped), compressed for speed on the worker pool.
std::optional<std::vector<std::uint8_t>> encodeRgb(const Image& image);
// Encodes with alpha (screenshots keep it).
std::optional<std::vector<std::uint8_t>> encodeRgba(const Image& image);
}   // namespace Png

}   // namespace engine
