#pragma once
// Draws textured quads in scene units; the backend maps scene units to pixels and batches
// consecutive quads that share a texture and blend into one draw call.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"

namespace engine {

class Texture;

// GL blend factors by their GL numbers.
struct Blend {
    unsigned src = 770;   // GL_SRC_ALPHA
    unsigned dst = 771;   // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const Blend&) const = default;
};

struct Quad {
    // Corners in scene coordinates: bottom left, bottom right, top left, top right.
    Vec2 corners[4];
    // Texture coordinates of the same corners (v = 0 is the picture's top row).
    Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Rgba8 color;   // multiplies the texel; alpha carries the opacity
};

struct RenderStats {
    unsigned drawCalls = 0;
    unsigned unblendedDrawCalls = 0;   // of drawCalls: opaque pictures drawn with blending off
    unsigned quads = 0;   // quads sent to be drawn
    unsigned skipped = 0;   // quads left out because they could not be seen
    unsigned uploads = 0;   // pictures handed to the backend for the first time
};

// Whether `quad` can change a pixel of a frame `frameWidth` × `frameHeight` scene units big
// (origin bottom left). A quad wholly outside the frame cannot; nor can one of opacity 0 whose
// blend then keeps the frame as it is (source factor: the source alpha; destination factor:
// one minus it, or one). A blend that adds colour whatever the alpha still draws.
inline bool quadCanBeSeen(const Quad& quad, Blend blend, float frameWidth, float frameHeight) {
    constexpr unsigned kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    if (quad.color.a == 0 && blend.src == kSrcAlpha && (blend.dst == kOneMinusSrcAlpha || blend.dst == kOne))
        return false;
    float left = quad.corners[0].x, right = left, bottom = quad.corners[0].y, top = bottom;
    for (const Vec2& c : quad.corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    // A box that only touches an edge covers no pixel of the frame.
    return right > 0 && left < frameWidth && top > 0 && bottom < frameHeight;
}
// Whether `blend`, for a source of full alpha, writes the source unchanged: then a picture with
// no transparent pixel drawn at full opacity needs no blending at all.
inline bool blendCopiesOpaqueSource(Blend blend) {
    constexpr unsigned kZero = 0, kOne = 1, kSrcAlpha = 770, kOneMinusSrcAlpha = 771;
    return (blend.src == kSrcAlpha || blend.src == kOne) && (blend.dst == kOneMinusSrcAlpha || blend.dst == kZero);
}

// The run of quads a backend is filling, which goes out in one draw call. Colour and opacity
// are vertex attributes, so quads of one picture share a run whatever their tint or opacity;
// only a change of picture or of blend starts a new one. A quad that needs no blending (an
// opaque picture at full opacity under a blend that copies it) looks the same drawn with any
// such blend, so it joins a run of its picture under one of them; a run draws with blending off
// while every quad in it needs none.
struct QuadRun {
    bool open = false;
    const Texture* texture = nullptr;
    Blend blend;
    bool blended = false;

    // Adds a quad to the run; false when the quad starts a new run (the run then holds it alone).
    bool add(const Texture* quadTexture, Blend quadBlend, bool needsBlending) {
        if (open && quadTexture == texture) {
            if (!needsBlending && (!blended || blendCopiesOpaqueSource(blend))) return true;
            if (needsBlending && (blended ? quadBlend == blend : blendCopiesOpaqueSource(quadBlend))) {
                blended = true;
                blend = quadBlend;
                return true;
            }
        }
        open = true;
        texture = quadTexture;
        blend = quadBlend;
        blended = needsBlending;
        return false;
    }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame into the current target of `pixelWidth` × `pixelHeight` pixels, cleared
    // to black, with `pixelsPerUnitX/Y` pixels per scene unit and the scene origin at the
    // bottom left pixel.
    virtual void beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) = 0;
    // `texture` null draws a solid quad of `quad.color`.
    virtual void drawQuad(const Texture* texture, const Quad& quad, Blend blend = {}) = 0;
    // Sends what is batched; after this the frame's pixels can be read.
    virtual void endFrame() = 0;

    // Redirects the following frames into an off-screen target of the given size, until
    // endOffscreen, which returns its picture upright (top row first).
    virtual bool beginOffscreen(int pixelWidth, int pixelHeight) = 0;
    virtual std::optional<Image> endOffscreen() = 0;

    // The last finished frame, upright (top row first); nothing on a backend without pixels.
    virtual std::optional<Image> readFramePixels() = 0;

    // A texture is dying: free the backend's copy of it.
    virtual void forgetTexture(Texture& texture) = 0;
    // Whether this backend draws pixels, and so needs pictures decoded.
    virtual bool needsPixels() const { return true; }
    // The GL context was lost and a new one is current, whose window is `windowFramebuffer`:
    // the backend forgets everything it made in the old one (gone with it, so nothing is
    // deleted) and makes it again on next use, every live texture included.
    virtual void contextReplaced(unsigned /*windowFramebuffer*/) {}

    // Figures of the last finished frame.
    const RenderStats& lastFrameStats() const { return last_; }

protected:
    RenderStats current_;
    RenderStats last_;
};

}   // namespace engine
