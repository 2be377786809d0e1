#include "engine/render/null/NullRenderer.h"

#include "engine/texture/Texture.h"

namespace engine::null {

void NullRenderer::beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) {
    current_ = {};
    frameWidth_ = static_cast<float>(pixelWidth) / pixelsPerUnitX;
    frameHeight_ = static_cast<float>(pixelHeight) / pixelsPerUnitY;
    batchOpen_ = false;
    lastTexture_ = nullptr;
}

// Same batching rule as the GL backend: a quad joins the open batch when it shares its
// texture and blend; otherwise it starts a new draw call.
void NullRenderer::drawQuad(const Texture* texture, const Quad& quad, Blend blend) {
    if (!quadCanBeSeen(quad, blend, frameWidth_, frameHeight_)) {
        ++current_.skipped;
        return;
    }
    ++current_.quads;
    const bool blended =
        !(quad.color.a == 255 && blendCopiesOpaqueSource(blend) && (!texture || texture->isKnownOpaque()));
    if (!batchOpen_ || texture != lastTexture_ || blended != lastBlended_ || (blended && !(blend == lastBlend_))) {
        ++current_.drawCalls;
        if (!blended) ++current_.unblendedDrawCalls;
        batchOpen_ = true;
        lastTexture_ = texture;
        lastBlend_ = blend;
        lastBlended_ = blended;
    }
}

void NullRenderer::endFrame() {
    last_ = current_;
    batchOpen_ = false;
}

bool NullRenderer::beginOffscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    offscreen_ = true;
    offscreenW_ = pixelWidth;
    offscreenH_ = pixelHeight;
    return true;
}

// No pixels are drawn: the off-screen picture is opaque black of the asked size.
std::optional<Image> NullRenderer::endOffscreen() {
    if (!offscreen_) return std::nullopt;
    offscreen_ = false;
    Image image;
    image.width = offscreenW_;
    image.height = offscreenH_;
    image.rgba.assign(static_cast<std::size_t>(offscreenW_) * offscreenH_ * 4, 0);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}   // namespace engine::null
