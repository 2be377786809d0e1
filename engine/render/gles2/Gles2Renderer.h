#pragma once
// The OpenGL ES 2.0 backend: one program for textured quads, batched into a vertex buffer so
// that consecutive quads sharing a texture and a blend go out in one draw call, whatever their
// colour and opacity.
//
// Quads that cannot be seen (outside the frame, or of opacity 0) are left out before batching,
// so they never split the batch around them. A run whose quads are all of full opacity, showing
// a picture with no transparent pixel, is drawn with blending off. Pictures are uploaded when first drawn (their
// decoding, started for every new picture at the frame's beginning, runs on the decode pool);
// the texture then frees its decoded pixels.
//
// Needs a current GL context from construction to destruction. Frames go into the "window"
// framebuffer (0 for an on-screen surface, or an FBO of a headless view) unless an off-screen
// target is active.
#include <array>
#include <cstddef>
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
    // Waits at the end of every frame until GL has carried it out. For a window with no buffer
    // swap to pace it (a headless view), so that frames do not pile up in the driver.
    void setFinishEveryFrame(bool finish) { finishEveryFrame_ = finish; }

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
    bool finishEveryFrame_ = false;
    bool glReady_ = false, glFailed_ = false;
    std::unique_ptr<QuadProgram> program_;
    struct VertexBuffer {
        unsigned name = 0;
        std::size_t capacity = 0;   // bytes of storage GL holds for it
    };
    std::array<VertexBuffer, 3> vertexBuffers_{};
    std::size_t nextVertexBuffer_ = 0;
    unsigned indexBuffer_ = 0, whiteTexture_ = 0;

    // A frame's quads wait in one vertex array and go out together: one upload, then one draw
    // call a run of quads (QuadRun). The arrays keep their capacity from frame to frame.
    struct Run {
        unsigned glTexture = 0;
        Blend blend;
        bool blended = true;
        std::size_t firstQuad = 0, quads = 0;
    };
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    QuadRun run_;   // the run the next quad may join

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
