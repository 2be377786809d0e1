#pragma once
// Draws textured quads in scene units; the backend maps scene units to pixels and batches
// consecutive quads that share a texture and blend into one draw call.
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
    unsigned quads = 0;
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
