/*
 * Builds the GL program that draws quads, from two shader sources embedded as strings. Both stages
 * are compiled first, then linked, and only a successful link fills in the attribute and uniform
 * locations. Everything here needs a current GL context, and a failure leaves no GL object behind.
 */
#include "engine/render/gles2/QuadProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"

namespace engine::gles2 {
namespace {

// Scene units are mapped to clip space by one scale and offset per axis (u_toClip.xy, .zw).
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_toClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// GLES 2 fragment shaders have no default float precision, so without the precision line this
// would not compile. A white texel (1, 1, 1, 1) leaves the vertex colour unchanged.
constexpr const char* kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 on failure, which GL never uses for a real shader; the caller owns any other result.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("gles2: %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}   // namespace

bool QuadProgram::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSource);
    // Both stages were compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log("gles2: quad program does not link: %s", info);
        // Also zeroes the handle, so a later destroy() does nothing.
        destroy();
        return false;
    }
    // Locations are fixed by linking, so they are asked for only now.
    position = glGetAttribLocation(program, "a_position");
    texCoord = glGetAttribLocation(program, "a_texCoord");
    color = glGetAttribLocation(program, "a_color");
    toClip = glGetUniformLocation(program, "u_toClip");
    texture = glGetUniformLocation(program, "u_texture");
    return true;
}

void QuadProgram::destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}

}   // namespace engine::gles2
