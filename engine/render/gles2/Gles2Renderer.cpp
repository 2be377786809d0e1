#include "engine/render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/gles2/Framebuffer.h"
#include "engine/render/gles2/QuadProgram.h"
#include "engine/texture/Texture.h"

namespace engine::gles2 {
namespace {

// 16-bit indices: 4 vertices a quad, so at most 16384 quads in one draw call.
constexpr std::size_t kMaxQuadsPerBatch = 16384;

}   // namespace

Gles2Renderer::Gles2Renderer(unsigned windowFramebuffer)
    : windowFbo_(windowFramebuffer), program_(std::make_unique<QuadProgram>()) {
    vertices_.reserve(1024 * 4);
}

Gles2Renderer::~Gles2Renderer() {
    for (Texture* texture : uploaded_) {
        GLuint name = texture->gpuHandle;
        glDeleteTextures(1, &name);
        texture->gpuHandle = 0;
    }
    if (glReady_) {
        offscreen_.reset();
        program_->destroy();
        for (VertexBuffer& buffer : vertexBuffers_) glDeleteBuffers(1, &buffer.name);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteTextures(1, &whiteTexture_);
    }
}

bool Gles2Renderer::ensureGlObjects() {
    if (glReady_) return true;
    if (glFailed_) return false;
    if (!program_->build()) {
        glFailed_ = true;
        return false;
    }
    for (VertexBuffer& buffer : vertexBuffers_) glGenBuffers(1, &buffer.name);
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        // Corners are bottom left, bottom right, top left, top right: two triangles.
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base,
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 2),
                                  static_cast<GLushort>(base + 1),
                                  static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);

    // Solid quads sample this, so they share the one program and batch with each other.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glReady_ = true;
    return true;
}

unsigned Gles2Renderer::textureFor(const Texture* texture) {
    if (!texture) return whiteTexture_;
    auto* tex = const_cast<Texture*>(texture);   // the handle is the renderer's cache slot
    if (uploaded_.count(tex)) return tex->gpuHandle;
    if (!glReady_) return 0;
    const Image& image = tex->image();   // waits for its decoding (helping the pool meanwhile)
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return whiteTexture_;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pictures of any size: GLES2 allows non-power-of-two textures with edge clamping and
    // no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    tex->gpuHandle = name;
    uploaded_.insert(tex);
    ++current_.uploads;
    // GL has its own copy now; a picture from a file frees its decoded pixels.
    tex->pixelsUploaded();
    return name;
}

void Gles2Renderer::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    glViewport(0, 0, target_.width, target_.height);
}

void Gles2Renderer::beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) {
    current_ = {};
    vertices_.clear();
    runs_.clear();
    run_ = {};
    target_.fbo = inOffscreen_ && offscreen_ ? offscreen_->name() : windowFbo_;
    target_.width = pixelWidth;
    target_.height = pixelHeight;
    target_.ppuX = pixelsPerUnitX;
    target_.ppuY = pixelsPerUnitY;
    if (!inOffscreen_) windowFrame_ = target_;
    // Every picture loaded since the last frame that is still in use decodes side by side now;
    // the first draw of each waits for it.
    TextureCache::instance().startDecoding();
    if (!ensureGlObjects()) return;
    bindTarget();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Gles2Renderer::drawQuad(const Texture* texture, const Quad& quad, Blend blend) {
    if (!quadCanBeSeen(quad, blend, static_cast<float>(target_.width) / target_.ppuX,
                       static_cast<float>(target_.height) / target_.ppuY)) {
        ++current_.skipped;
        return;
    }
    ++current_.quads;
    const bool blended = !(quad.color.a == 255 && blendCopiesOpaqueSource(blend) && (!texture || texture->isOpaque()));
    if (vertices_.size() >= kMaxQuadsPerBatch * 4) flush();   // the index buffer numbers this many quads at most
    if (run_.add(texture, blend, blended)) {
        runs_.back().blend = run_.blend;
        runs_.back().blended = run_.blended;
    } else {
        runs_.push_back({textureFor(texture), blend, blended, vertices_.size() / 4, 0});
    }
    ++runs_.back().quads;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({quad.corners[i].x, quad.corners[i].y, quad.uv[i].x, quad.uv[i].y, quad.color.r,
                             quad.color.g, quad.color.b, quad.color.a});
}

void Gles2Renderer::flush() {
    run_ = {};   // the next quad opens a new run
    if (vertices_.empty() || !glReady_) {
        vertices_.clear();
        runs_.clear();
        return;
    }
    const QuadProgram& p = *program_;
    glUseProgram(p.program);
    // Scene units → pixels → clip space, origin at the bottom left of the target.
    glUniform4f(p.toClip, 2.0f * target_.ppuX / static_cast<float>(target_.width),
                2.0f * target_.ppuY / static_cast<float>(target_.height), -1.0f, -1.0f);
    glUniform1i(p.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    // The buffers keep their storage from frame to frame, taken in turn: an upload goes into the
    // one used two uploads before (so no draw still waiting in GL reads it), which grows only
    // when the quads outgrow it.
    VertexBuffer& buffer = vertexBuffers_[nextVertexBuffer_];
    nextVertexBuffer_ = (nextVertexBuffer_ + 1) % vertexBuffers_.size();
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    if (bytes > buffer.capacity) {
        buffer.capacity = std::max(bytes, buffer.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(p.position);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a vertex offset as a pointer
    glVertexAttribPointer(p.position, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(p.texCoord);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a vertex offset as a pointer
    glVertexAttribPointer(p.texCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(p.color);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes a vertex offset as a pointer
    glVertexAttribPointer(p.color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));

    // State is set only where it changes from one run to the next.
    unsigned boundTexture = ~0u;
    int blending = -1;
    Blend blendSet{~0u, ~0u};
    for (const Run& run : runs_) {
        if (run.glTexture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, run.glTexture);
            boundTexture = run.glTexture;
        }
        if (run.blended) {
            if (blending != 1) glEnable(GL_BLEND);
            blending = 1;
            if (!(run.blend == blendSet)) {
                // Colour by the quad's blend; destination alpha accumulates coverage so that
                // frames stay opaque where something opaque lies beneath.
                glBlendFuncSeparate(run.blend.src, run.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                blendSet = run.blend;
            }
        } else {
            // Opaque pixels at full opacity replace what lies beneath, alpha included (it is 1).
            if (blending != 0) glDisable(GL_BLEND);
            blending = 0;
        }
        // The index buffer numbers quads from the first: a run starts at its first quad's indices.
        const std::size_t firstIndex = run.firstQuad * 6 * sizeof(GLushort);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes an index offset as a pointer
        const void* indices = reinterpret_cast<const void*>(firstIndex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_SHORT, indices);
        ++current_.drawCalls;
        if (!run.blended) ++current_.unblendedDrawCalls;
    }
    vertices_.clear();
    runs_.clear();
}

void Gles2Renderer::endFrame() {
    flush();
    if (finishEveryFrame_ && glReady_ && !inOffscreen_) glFinish();
    last_ = current_;
    current_ = {};
}

bool Gles2Renderer::beginOffscreen(int pixelWidth, int pixelHeight) {
    if (inOffscreen_) {
        log("gles2: an off-screen target is already active");
        return false;
    }
    if (!ensureGlObjects()) return false;
    // May be asked in the middle of a window frame: keep its batch and state for endOffscreen.
    flush();
    savedTarget_ = target_;
    savedStats_ = current_;
    if (!offscreen_ || offscreen_->width() != pixelWidth || offscreen_->height() != pixelHeight) {
        offscreen_.reset();
        offscreen_ = Framebuffer::create(pixelWidth, pixelHeight, false);
        if (!offscreen_) return false;
    }
    inOffscreen_ = true;
    return true;
}

std::optional<Image> Gles2Renderer::endOffscreen() {
    if (!inOffscreen_) return std::nullopt;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->name());
    std::optional<Image> picture = readBoundFramebuffer(offscreen_->width(), offscreen_->height());
    inOffscreen_ = false;
    target_ = savedTarget_;
    current_ = savedStats_;
    if (target_.width > 0) bindTarget();
    return picture;
}

std::optional<Image> Gles2Renderer::readFramePixels() {
    if (!glReady_ || windowFrame_.width <= 0) return std::nullopt;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, windowFrame_.fbo);
    std::optional<Image> picture = readBoundFramebuffer(windowFrame_.width, windowFrame_.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    return picture;
}

void Gles2Renderer::forgetTexture(Texture& texture) {
    // Quads of this texture still waiting must be drawn while it exists.
    if (texture.gpuHandle != 0 && !runs_.empty()) {
        flush();
    }
    if (!uploaded_.erase(&texture)) return;
    GLuint name = texture.gpuHandle;
    glDeleteTextures(1, &name);
    texture.gpuHandle = 0;
}

// The old context took every GL object with it; their names may already stand for objects of
// the new context, so none is deleted. Textures are uploaded again when next drawn (a picture
// from a file reads it again), the program and buffers are built again at the next frame.
void Gles2Renderer::contextReplaced(unsigned windowFramebuffer) {
    for (Texture* texture : uploaded_) texture->gpuHandle = 0;
    uploaded_.clear();
    if (offscreen_) offscreen_->abandon();
    offscreen_.reset();
    inOffscreen_ = false;
    *program_ = QuadProgram{};
    vertexBuffers_ = {};
    indexBuffer_ = whiteTexture_ = 0;
    glReady_ = glFailed_ = false;
    vertices_.clear();
    runs_.clear();
    run_ = {};
    windowFbo_ = windowFramebuffer;
    target_ = windowFrame_ = Target{};
}

}   // namespace engine::gles2
