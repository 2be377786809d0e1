#pragma once
// What must hold for any bytes handed to the readers of the files the game loads: the picture
// decoder and the particle-definition reader with the picture a definition may carry. Shared
// by the fuzz targets (which stop at the first fault) and by the test that replays the inputs
// kept from earlier faults. Each returns the fault, or empty when the input was read or refused
// as it should be.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/image/Image.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystem.h"

namespace fuzzing {

// A decoded picture's pixels are all there; a small one survives being written and read again.
inline std::string pictureFault(const engine::Image& image) {
    if (image.width <= 0 || image.height <= 0) return "a picture of no pixels";
    const auto pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.rgba.size() != pixels * 4) return "a pixel buffer that does not fit the picture's size";
    if (pixels > 256 * 256) return {};
    auto png = engine::Png::encodeRgba(image);
    if (!png) return "a decoded picture cannot be written";
    auto again = engine::Png::decode(png->data(), png->size());
    if (!again || again->width != image.width || again->height != image.height || again->rgba != image.rgba)
        return "a decoded picture changes when written and read again";
    return {};
}

inline std::string pngFault(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::Png::decode(data, size, &error);
    if (!image) return error.empty() ? "refused without a reason" : std::string();
    return pictureFault(*image);
}

inline std::string particleDefinitionFault(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::ParticleDefinition d;
    std::string error;
    if (!engine::ParticleDefinition::parse(xml, d, &error)) return error.empty() ? "refused without a reason" : "";
    if (d.maxParticles < 1 || d.maxParticles > engine::ParticleDefinition::kMaxParticlesCeiling)
        return "maxParticles " + std::to_string(d.maxParticles) + " taken";
    if (!(d.life > 0) || !std::isfinite(d.life)) return "a particle life that is not a positive number taken";
    if (d.emitterType != 0 && d.emitterType != 1) return "an unknown emitter type taken";
    if (d.textureImageData.empty()) return {};
    std::string why;
    auto picture = engine::particles::decodeEmbeddedImage(d.textureImageData, &why);
    if (!picture) return why.empty() ? "an embedded picture refused without a reason" : std::string();
    return pictureFault(*picture);
}

// Any bytes as the compressed stream of an embedded picture (the base64 around it left out, so
// that the fuzzer works on the stream itself): inflated within the limit, then decoded.
inline std::string embeddedPictureFault(const std::uint8_t* data, std::size_t size) {
    std::string why;
    auto bytes =
        engine::particles::inflateStream({data, data + size}, engine::particles::kMaxEmbeddedPictureBytes, &why);
    if (!bytes) return why.empty() ? "a stream refused without a reason" : std::string();
    if (bytes->size() > engine::particles::kMaxEmbeddedPictureBytes) return "a stream inflated past the limit";
    return pngFault(bytes->data(), bytes->size());
}

}   // namespace fuzzing
