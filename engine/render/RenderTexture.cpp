/*
 * Produces a picture of a node in steps that depend on each other: create fixes the pixel size,
 * render draws and reads back, and saveToFile encodes the pixels last read. No GL object is held
 * here; the target belongs to the renderer, and what stays is a copy of the pixels. Failures are
 * logged and reported as null or false, except that a null node gives false silently.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/runner/GLView.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Node.h"

namespace engine {

RenderTexture* RenderTexture::create(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("RenderTexture: no target of %d x %d pixels", pixelWidth, pixelHeight);
        return nullptr;
    }
    auto* target = new RenderTexture();
    target->width_ = pixelWidth;
    target->height_ = pixelHeight;
    target->autorelease();
    return target;
}

bool RenderTexture::render(Node* node) {
    if (!node) return false;
    SceneRunner& runner = SceneRunner::instance();
    Renderer& renderer = runner.renderer();
    // May come in the middle of a window frame: the GLES2 backend draws what is batched and saves
    // that frame's target and figures until endOffscreen. It must precede beginFrame, which picks
    // the framebuffer to draw into.
    if (!renderer.beginOffscreen(width_, height_)) {
        log("RenderTexture: cannot draw into a %d x %d target", width_, height_);
        return false;
    }
    // Same scale as the window's frames, so a target of the window's size holds what the
    // screen shows.
    const GLView* view = runner.getView();
    const float ppuX = view ? view->getScaleX() : 1.0f;
    const float ppuY = view ? view->getScaleY() : 1.0f;
    renderer.beginFrame(width_, height_, ppuX, ppuY);
    // Starts from the identity, so the transforms of the node's parents are not passed in.
    node->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.endFrame();
    std::optional<Image> picture = renderer.endOffscreen();
    if (!picture || picture->width != width_ || picture->height != height_) {
        log("RenderTexture: reading the %d x %d picture failed", width_, height_);
        return false;
    }
    // Reached only with a picture of the full size, so a failed read keeps the earlier one.
    image_ = std::move(picture);
    return true;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    if (!image_) {
        log("RenderTexture: nothing drawn to save as %s", path.c_str());
        return false;
    }
    std::optional<std::vector<std::uint8_t>> png = Png::encodeRgb(*image_);
    if (!png) {
        log("RenderTexture: cannot encode the picture for %s", path.c_str());
        return false;
    }
    if (!FileUtils::writeFileAtomically(path, *png)) {
        log("RenderTexture: cannot save %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
