#pragma once
// The OpenGL ES 2.0 backend: one program for textured quads, batched into a vertex buffer so
// that consecutive quads sharing a texture and a blend go out in one draw call.
//
// Needs a current GL context from construction to destruction. Frames go into the "window"
// framebuffer (0 for an on-screen surface, or an FBO of a headless view) unless an off-screen
// target is active.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::gles2 {

class Framebuffer;
struct QuadProgram;

class Gles2Renderer : public Renderer {
public:
    explicit Gles2Renderer(unsigned windowFramebuffer = 0);
    ~Gles2Renderer() override;

    void beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) override;
    void drawQuad(const Texture* texture, const Quad& quad, Blend blend) override;
    void endFrame() override;
    bool beginOffscreen(int pixelWidth, int pixelHeight) override;
    std::optional<Image> endOffscreen() override;
    // Reads the window target; on a double-buffered surface call it before the swap.
    std::optional<Image> readFramePixels() override;
    void forgetTexture(Texture& texture) override;
    void contextReplaced(unsigned windowFramebuffer) override;

    unsigned windowFramebuffer() const { return windowFbo_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // Where the frames go and how scene units map onto it.
    struct Target {
        unsigned fbo = 0;
        int width = 0, height = 0;
        float ppuX = 1, ppuY = 1;
    };

    bool ensureGlObjects();
    unsigned textureFor(const Texture* texture);
    void bindTarget();
    void flush();

    unsigned windowFbo_;
    bool glReady_ = false, glFailed_ = false;
    std::unique_ptr<QuadProgram> program_;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0, whiteTexture_ = 0;

    std::vector<Vertex> vertices_;
    const Texture* batchTexture_ = nullptr;
    Blend batchBlend_;
    bool hasBatchState_ = false;

    Target target_;   // the frame being drawn
    Target windowFrame_;   // the last frame begun on the window (read back by readFramePixels)
    std::unique_ptr<Framebuffer> offscreen_;
    bool inOffscreen_ = false;
    Target savedTarget_;   // restored by endOffscreen
    RenderStats savedStats_;

    // Textures this renderer uploaded; their handles are reset when it goes away, so a later
    // renderer uploads them afresh.
    std::unordered_set<Texture*> uploaded_;
};

}   // namespace engine::gles2
