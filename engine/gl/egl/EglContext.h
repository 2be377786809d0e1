#pragma once
// A headless GLES 2 context on Mesa's surfaceless EGL platform: no display and no surface;
// frames go into framebuffer objects.
#include <memory>

#include "engine/runner/View.h"

namespace engine::egl {

class EglContext {
public:
    // Makes the context with `attrs` (colour, depth and stencil bits) and makes it current.
    // Nothing (and one log line) when no such context can be made.
    static std::unique_ptr<EglContext> create(const ContextSettings& attrs);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent();
    const ContextSettings& attrs() const { return attrs_; }

private:
    EglContext() = default;
    void* display_ = nullptr;   // EGLDisplay
    void* context_ = nullptr;   // EGLContext
    ContextSettings attrs_;
};

}   // namespace engine::egl
