#pragma once
// Decoded pictures (8-bit RGBA, top row first) and PNG coding.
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
// Decodes PNG bytes to RGBA. Returns nothing (and writes `error`) for data that is not a
// readable PNG.
std::optional<Image> decode(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
std::optional<Image> decodeFile(const std::string& path, std::string* error = nullptr);
// Encodes as an 8-bit RGB PNG (alpha dropped).
std::optional<std::vector<std::uint8_t>> encodeRgb(const Image& image);
// Encodes with alpha (screenshots keep it).
std::optional<std::vector<std::uint8_t>> encodeRgba(const Image& image);
}   // namespace Png

}   // namespace engine
