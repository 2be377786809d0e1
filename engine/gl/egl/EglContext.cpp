/*
 * Brings up a GLES 2 context that has no surface, giving up with a log line and null at the first
 * step that fails. Creation runs from the client extensions to the display, the display's own
 * extensions, a config, the context and last makeCurrent. The context handle is stored in the
 * half-built object before it is made current, so the destructor frees it if that last step fails.
 */
#include "engine/gl/egl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine::egl {
namespace {

// Matches whole names only, since strstr also finds a name inside a longer one. Looking for
// "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and
// passed over; the second ends the string and counts. A null list, as from a failed
// eglQueryString, holds no extension.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}   // namespace

std::unique_ptr<EglContext> EglContext::create(const ContextSettings& attrs) {
    // The platform is chosen here rather than left to EGL_PLATFORM, so that a display in the
    // environment never changes where test frames come from.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") ||
        !hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        log("egl: the surfaceless platform is not available");
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("egl: eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Initialising an already initialised display is harmless in EGL, so a second context can go
    // through here too.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("egl: cannot initialise the surfaceless display (error 0x%x)", eglGetError());
        return nullptr;
    }
    std::unique_ptr<EglContext> result(new EglContext);
    result->display_ = display;
    result->attrs_ = attrs;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        log("egl: EGL_KHR_surfaceless_context is not supported");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("egl: cannot bind the GLES API (error 0x%x)", eglGetError());
        return nullptr;
    }
    // EGL_SURFACE_TYPE defaults to EGL_WINDOW_BIT; the 0 admits configs that cannot back a window.
    // The bit sizes are minimums, so the config may have more than was asked for.
    const EGLint configAttribs[] = {
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE,
        0,
        EGL_RED_SIZE,
        attrs.redBits,
        EGL_GREEN_SIZE,
        attrs.greenBits,
        EGL_BLUE_SIZE,
        attrs.blueBits,
        EGL_ALPHA_SIZE,
        attrs.alphaBits,
        EGL_DEPTH_SIZE,
        attrs.depthBits,
        EGL_STENCIL_SIZE,
        attrs.stencilBits,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count is checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        log("egl: no config with r%d g%d b%d a%d depth %d stencil %d", attrs.redBits, attrs.greenBits, attrs.blueBits,
            attrs.alphaBits, attrs.depthBits, attrs.stencilBits);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        log("egl: cannot create a GLES 2 context (error 0x%x)", eglGetError());
        return nullptr;
    }
    result->context_ = context;
    if (!result->makeCurrent()) return nullptr;
    return result;
}

bool EglContext::makeCurrent() {
    // Passing no surfaces relies on EGL_KHR_surfaceless_context, which create checks for. The
    // binding holds for the calling thread only.
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        log("egl: cannot make the context current (error 0x%x)", eglGetError());
        return false;
    }
    return true;
}

EglContext::~EglContext() {
    // Only this context is let go: one that failed half-way must not unbind another in use.
    if (!display_ || !context_) return;
    // EGL puts off destroying a context while it is current, so it is unbound first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process and stays initialised; a later
    // context reuses it.
}

}   // namespace engine::egl
