#pragma once
// An off-screen GL target: an RGBA colour texture, with a depth and stencil buffer when asked.
#include <memory>
#include <optional>

#include "engine/image/Image.h"

namespace engine::gles2 {

class Framebuffer {
public:
    // Needs a current GL context; nothing (and one log line) when the target cannot be made.
    static std::unique_ptr<Framebuffer> create(int pixelWidth, int pixelHeight, bool depthStencil);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    unsigned name() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Its context is gone, and its GL names with it: nothing is deleted when it goes.
    void abandon() { fbo_ = colour_ = depthStencil_ = 0; }

private:
    Framebuffer() = default;
    unsigned fbo_ = 0, colour_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

// Reads `width` × `height` pixels from the bottom left of the bound framebuffer and returns
// them upright (top row first). GL rows run bottom up, so the rows are swapped here.
std::optional<Image> readBoundFramebuffer(int width, int height);

}   // namespace engine::gles2
