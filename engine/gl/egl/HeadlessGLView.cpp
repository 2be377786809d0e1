/*
 * Builds a GLView that draws into a framebuffer object instead of a window. The context comes
 * first because GL objects can only be made with one current; the view itself is allocated once
 * both exist, so a failure leaves no half-made view.
 */
#include "engine/gl/egl/HeadlessGLView.h"

#include "engine/base/Log.h"
#include "engine/gl/egl/EglContext.h"
#include "engine/render/gles2/Framebuffer.h"

namespace engine::egl {

HeadlessGLView::HeadlessGLView() = default;

// Members go in reverse order: the frame buffer while its context still exists, then the context.
HeadlessGLView::~HeadlessGLView() {
    if (context_) context_->makeCurrent();
}

HeadlessGLView* HeadlessGLView::create(const std::string& title, int pixelWidth, int pixelHeight) {
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    std::unique_ptr<EglContext> context = EglContext::create(attrs);
    if (!context) return nullptr;
    // Either kind of bits is enough to pass true: depth 0 with stencil 8 does, 0 with 0 does not.
    std::unique_ptr<gles2::Framebuffer> window =
        gles2::Framebuffer::create(pixelWidth, pixelHeight, attrs.depthBits > 0 || attrs.stencilBits > 0);
    if (!window) {
        log("egl: no %d x %d frame buffer for the view \"%s\"", pixelWidth, pixelHeight, title.c_str());
        return nullptr;
    }
    auto* view = new HeadlessGLView();
    view->context_ = std::move(context);
    view->window_ = std::move(window);
    view->setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    view->autorelease();
    return view;
}

// window_ needs no null check, as create hands out only views that have one.
unsigned HeadlessGLView::windowFramebuffer() const { return window_->name(); }

bool HeadlessGLView::makeCurrent() { return context_->makeCurrent(); }

} // namespace engine::egl
