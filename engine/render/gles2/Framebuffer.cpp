/*
 * Makes off-screen render targets and reads pixels back from whichever framebuffer is bound.
 * Creation builds a target from a texture and, on request, a depth and stencil buffer, then puts
 * the caller's bindings back before acting on the completeness status. The object owns its GL
 * names and deletes them at its end unless they were abandoned, so its context must be current
 * then too.
 */
#include "engine/render/gles2/Framebuffer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine::gles2 {

std::unique_ptr<Framebuffer> Framebuffer::create(int pixelWidth, int pixelHeight, bool depthStencil) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("gles2: cannot make a %d x %d off-screen target", pixelWidth, pixelHeight);
        return nullptr;
    }
    // Owned from the start, so the early return for an incomplete target also deletes the GL names
    // made so far.
    std::unique_ptr<Framebuffer> fb(new Framebuffer);
    fb->width_ = pixelWidth;
    fb->height_ = pixelHeight;

    // A target can be made in the middle of a window frame, so the three bindings changed below
    // are noted and restored.
    GLint previousFbo = 0, previousTexture = 0, previousRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);

    glGenTextures(1, &fb->colour_);
    glBindTexture(GL_TEXTURE_2D, fb->colour_);
    // The texture has one level only, and the default minifying filter expects mipmaps; edge
    // clamping is what GLES2 requires for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth, pixelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenFramebuffers(1, &fb->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->colour_, 0);

    // Packed depth + stencil is an extension in GLES2; without it the target has colour only,
    // which is all that quads drawn in order need.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (depthStencil && extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &fb->depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, fb->depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelWidth, pixelHeight);
        // Core GLES2 has no joint attachment point, so the one buffer is attached twice.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->depthStencil_);
    }

    // Must be asked while the new framebuffer is still bound.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("gles2: off-screen target of %d x %d is incomplete (status 0x%x)", pixelWidth, pixelHeight, status);
        return nullptr;
    }
    return fb;
}

Framebuffer::~Framebuffer() {
    // Zero marks a name that was never made or was abandoned.
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
}

std::optional<Image> readBoundFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    while (glGetError() != GL_NO_ERROR) {}   // report only this read's own error
    // Rows must follow each other without padding, as the buffer is sized for width * 4 bytes a
    // row: with alignment 8, a row of 3 pixels would take 16 bytes, not 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log("gles2: reading %d x %d pixels failed (GL error 0x%x)", width, height, error);
        return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The two indices meet in the middle: of 5 rows, 0 and 4, then 1 and 3 change places, and row
    // 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + top * row, image.rgba.begin() + (top + 1) * row,
                         image.rgba.begin() + bottom * row);
    return image;
}

}   // namespace engine::gles2
