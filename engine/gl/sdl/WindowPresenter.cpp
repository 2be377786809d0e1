/*
 * Keeps the game's fixed-size frame in a texture-backed framebuffer and draws that texture into
 * the window as one quad. After create, bindFrame directs drawing into the frame; each present
 * switches to framebuffer 0, paints the bars and the quad, then binds the frame again. The two
 * framebuffers thus alternate, and whatever is drawn between presents lands in the texture.
 */
#include "engine/gl/sdl/WindowPresenter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/base/Log.h"
#include "engine/gl/sdl/Letterbox.h"

namespace engine::sdl {
namespace {

// Corners are already in clip space and map to texture coordinates by halving and shifting: -1
// gives 0 and 1 gives 1. No vertical flip is needed, as the framebuffer and its texture both count
// rows from the bottom.
constexpr const char* kVertexShader = R"(
attribute vec2 corner;
varying vec2 uv;
void main() {
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D frame;
varying vec2 uv;
void main() { gl_FragColor = texture2D(frame, uv); })";

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result
// directly.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    glDeleteShader(shader);
    return 0;
}

}   // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::create(int frameWidth, int frameHeight) {
    std::unique_ptr<WindowPresenter> p(new WindowPresenter);
    p->width_ = frameWidth;
    p->height_ = frameHeight;

    glGenTextures(1, &p->colour_);
    glBindTexture(GL_TEXTURE_2D, p->colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth, frameHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps, which this texture lacks; sampling it would then
    // not show the frame. GLES 2 also requires clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &p->depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, p->depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, frameWidth, frameHeight);
    glGenFramebuffers(1, &p->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, p->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p->colour_, 0);
    // GLES 2 core has no combined attachment point, so the one packed renderbuffer is attached
    // twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, p->depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p->depthStencil_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    p->program_ = glCreateProgram();
    // If either shader failed, the program is never linked, its link status stays false and the
    // check below catches it.
    if (vertex && fragment) {
        glAttachShader(p->program_, vertex);
        glAttachShader(p->program_, fragment);
        glLinkProgram(p->program_);
    }
    // A shader attached to a program is only marked here and lives on until the program is
    // deleted.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(p->program_, GL_LINK_STATUS, &linked);
    // Returning destroys the presenter, which deletes what was made; GL ignores names that are
    // still 0.
    if (!complete || !linked) {
        log("desktop window: cannot make the %d x %d frame the window shows (GL error 0x%x)", frameWidth, frameHeight,
            glGetError());
        return nullptr;
    }
    p->cornerAttribute_ = glGetAttribLocation(p->program_, "corner");
    p->frameUniform_ = glGetUniformLocation(p->program_, "frame");
    // Triangle strip order: bottom left, bottom right, top left, top right.
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &p->corners_);
    glBindBuffer(GL_ARRAY_BUFFER, p->corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return p;
}

WindowPresenter::~WindowPresenter() {
    glDeleteBuffers(1, &corners_);
    glDeleteProgram(program_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteTextures(1, &colour_);
}

void WindowPresenter::bindFrame() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void WindowPresenter::present(int windowWidth, int windowHeight) const {
    const Letterbox box = Letterbox::fit(width_, height_, windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_BLEND);
    // glClear obeys the scissor box but not the viewport, so a scissor left on by the game would
    // keep the bars from being cleared fully.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom; the box's top is measured from the window's top.
    const float scaledHeight = box.scale * static_cast<float>(height_);
    // A 1024 x 768 frame in an 800 x 800 window has scale 0.78125, so it is 800 x 600 with box.y
    // 100, and the viewport starts at 800 - 100 - 600 = 100.
    glViewport(static_cast<GLint>(box.x), static_cast<GLint>(static_cast<float>(windowHeight) - box.y - scaledHeight),
               static_cast<GLsizei>(box.scale * static_cast<float>(width_)), static_cast<GLsizei>(scaledHeight));
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(frameUniform_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glEnableVertexAttribArray(static_cast<GLuint>(cornerAttribute_));
    // With corners_ bound, the null pointer is an offset of 0 into that buffer.
    glVertexAttribPointer(static_cast<GLuint>(cornerAttribute_), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(static_cast<GLuint>(cornerAttribute_));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    bindFrame();
}

}   // namespace engine::sdl
