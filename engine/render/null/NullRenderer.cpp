#include "engine/render/null/NullRenderer.h"

#include "engine/texture/Texture.h"

namespace engine::null {

void NullRenderer::beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) {
    current_ = {};
    frameWidth_ = static_cast<float>(pixelWidth) / pixelsPerUnitX;
    frameHeight_ = static_cast<float>(pixelHeight) / pixelsPerUnitY;
    run_ = {};
}

// Same batching rule as the GL backend (QuadRun); a run is counted when it ends, drawn with
// blending off if none of its quads needed it.
void NullRenderer::drawQuad(const Texture* texture, const Quad& quad, Blend blend) {
    if (!quadCanBeSeen(quad, blend, frameWidth_, frameHeight_)) {
        ++current_.skipped;
        return;
    }
    ++current_.quads;
    const bool blended =
        !(quad.color.a == 255 && blendCopiesOpaqueSource(blend) && (!texture || texture->isKnownOpaque()));
    const QuadRun ending = run_;
    if (!run_.add(texture, blend, blended)) countRun(ending);
}

void NullRenderer::countRun(const QuadRun& run) {
    if (!run.open) return;
    ++current_.drawCalls;
    if (!run.blended) ++current_.unblendedDrawCalls;
}

void NullRenderer::endFrame() {
    countRun(run_);
    run_ = {};
    last_ = current_;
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
