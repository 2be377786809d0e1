#pragma once
#include "engine/render/Renderer.h"

namespace engine::null {

// Draws nothing, but counts quads and draw calls with the same skipping and batching rules as
// the GL backend, so frame costs can be measured without a GPU. It decodes no picture: a
// picture counts as opaque (drawn without blending) only when that is known without decoding.
class NullRenderer : public Renderer {
public:
    void beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) override;
    void drawQuad(const Texture* texture, const Quad& quad, Blend blend) override;
    void endFrame() override;
    bool beginOffscreen(int pixelWidth, int pixelHeight) override;
    std::optional<Image> endOffscreen() override;
    std::optional<Image> readFramePixels() override { return std::nullopt; }
    void forgetTexture(Texture&) override {}
    bool needsPixels() const override { return false; }

private:
    void countRun(const QuadRun& run);

    QuadRun run_;
    float frameWidth_ = 0, frameHeight_ = 0;   // scene units
    int offscreenW_ = 0, offscreenH_ = 0;
    bool offscreen_ = false;
};

}   // namespace engine::null
