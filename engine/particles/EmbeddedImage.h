#pragma once
// The picture a particle definition may carry inside itself: base64 text of gzip (or zlib)
// compressed PNG bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine::particles {

// Standard base64; whitespace is skipped, any other foreign character is an error.
std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text);
// Inflates a gzip or zlib stream (the header tells which).
std::optional<std::vector<std::uint8_t>> inflateStream(const std::vector<std::uint8_t>& packed);
// The whole chain down to pixels; nothing (and `error`) when any step fails.
std::optional<Image> decodeEmbeddedImage(const std::string& base64, std::string* error);

}   // namespace engine::particles
