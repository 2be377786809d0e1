#pragma once
// The picture a particle definition may carry inside itself: base64 text of gzip (or zlib)
// compressed PNG bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine::particles {

// Standard base64; whitespace is skipped, any other foreign character is an error.
std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text);
// Inflates a gzip or zlib stream (the header tells which), at most `limit` bytes of it: a stream
// that would inflate further is refused as soon as it passes the limit, so a small hostile
// stream cannot take more than `limit` bytes of memory. Nothing (and `error`, the reason as the
// end of a sentence about the stream: "is not a gzip stream") when refused.
std::optional<std::vector<std::uint8_t>> inflateStream(const std::vector<std::uint8_t>& packed, std::size_t limit,
                                                       std::string* error = nullptr);
// What an embedded picture may inflate to: the largest PNG the picture decoder takes.
inline constexpr std::size_t kMaxEmbeddedPictureBytes = Png::kMaxFileBytes;
// The whole chain down to pixels; nothing (and `error`) when any step fails.
std::optional<Image> decodeEmbeddedImage(const std::string& base64, std::string* error);

}   // namespace engine::particles
