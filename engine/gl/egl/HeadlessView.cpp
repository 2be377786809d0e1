/*
 * Gives a View its own headless context and a framebuffer object standing in for the window. Until
 * the view takes them over, local unique_ptrs own both, so an early return releases whatever was
 * already made.
 */
#include "engine/gl/egl/HeadlessView.h"

#include "engine/base/Log.h"
#include "engine/gl/egl/EglContext.h"
#include "engine/render/gles2/Framebuffer.h"

namespace engine::egl {

HeadlessView::HeadlessView() = default;

// Members go in reverse order: the frame buffer while its context still exists, then the context.
HeadlessView::~HeadlessView() {
    // GL names mean something only within their context, and another view's may be current by now.
    // The test covers a view that was never given a context.
    if (context_) context_->makeCurrent();
}

HeadlessView* HeadlessView::create(const std::string& title, int pixelWidth, int pixelHeight) {
    const ContextSettings attrs = View::contextSettings();
    std::unique_ptr<EglContext> context = EglContext::create(attrs);
    if (!context) return nullptr;
    // Runs on the context that EglContext::create has just left current; calling it earlier would
    // have no GL to work with.
    std::unique_ptr<gles2::Framebuffer> window =
        gles2::Framebuffer::create(pixelWidth, pixelHeight, attrs.depthBits > 0 || attrs.stencilBits > 0);
    if (!window) {
        log("egl: no %d x %d frame buffer for the view \"%s\"", pixelWidth, pixelHeight, title.c_str());
        return nullptr;
    }
    auto* view = new HeadlessView();
    view->context_ = std::move(context);
    view->window_ = std::move(window);
    view->setPixelSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    view->letGoAtFrameEnd();
    return view;
}

unsigned HeadlessView::windowFramebuffer() const { return window_->name(); }

bool HeadlessView::makeCurrent() { return context_->makeCurrent(); }

}   // namespace engine::egl
