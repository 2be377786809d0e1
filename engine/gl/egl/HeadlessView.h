#pragma once
// A view with no window: a headless GL context whose "window" is a framebuffer object of the
// frame size. A Gles2Renderer made with `windowFramebuffer()` draws the frames there, and
// reads them back.
#include <memory>
#include <string>

#include "engine/runner/View.h"

namespace engine::gles2 {
class Framebuffer;
}

namespace engine::egl {

class EglContext;

class HeadlessView : public View {
public:
    // Makes the context with View::contextSettings() (so ask the application for them
    // first), then the frame buffer. Null (and one log line) when either cannot be made.
    // Autoreleased, like every factory-made object.
    static HeadlessView* create(const std::string& title, int pixelWidth, int pixelHeight);
    ~HeadlessView() override;

    unsigned windowFramebuffer() const;
    bool makeCurrent();

private:
    HeadlessView();
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<gles2::Framebuffer> window_;
};

}   // namespace engine::egl
