/*
 * Draws a node tree through the SceneRunner's renderer into an off-screen target and keeps the
 * result as an image in memory, which can then be written out as a PNG. A render brackets an
 * ordinary frame between beginOffscreen and endOffscreen. The stored image changes only when a
 * render succeeds, so saving after a failed one writes the previous picture, if there is one.
 */
#include "engine/render/OffscreenTarget.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/render/Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"
#include "engine/scene/Node.h"

namespace engine {

OffscreenTarget* OffscreenTarget::create(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("OffscreenTarget: no target of %d x %d pixels", pixelWidth, pixelHeight);
        return nullptr;
    }
    auto* target = new OffscreenTarget();
    target->width_ = pixelWidth;
    target->height_ = pixelHeight;
    target->letGoAtFrameEnd();
    return target;
}

bool OffscreenTarget::render(Node* node) {
    if (!node) return false;
    SceneRunner& runner = SceneRunner::instance();
    Renderer& renderer = runner.renderer();
    if (!renderer.beginOffscreen(width_, height_)) {
        log("OffscreenTarget: cannot draw into a %d x %d target", width_, height_);
        return false;
    }
    // Same scale as the window's frames, so a target of the window's size holds what the
    // screen shows.
    const View* view = runner.view();
    // With a scale of 2, an 800 x 600 target shows 400 x 300 scene units; without a view one unit
    // is one pixel.
    const float ppuX = view ? view->scaleX() : 1.0f;
    const float ppuY = view ? view->scaleY() : 1.0f;
    renderer.beginFrame(width_, height_, ppuX, ppuY);
    node->drawTree(renderer, Transform2D::identity(), 1.0f);
    renderer.endFrame();
    // Called before any check, as it also ends the redirection: left open, later window frames
    // would go off screen and the next beginOffscreen would be refused.
    std::optional<Image> picture = renderer.endOffscreen();
    if (!picture || picture->width != width_ || picture->height != height_) {
        log("OffscreenTarget: reading the %d x %d picture failed", width_, height_);
        return false;
    }
    image_ = std::move(picture);
    return true;
}

bool OffscreenTarget::savePng(const std::string& path) const {
    if (!image_) {
        log("OffscreenTarget: nothing drawn to save as %s", path.c_str());
        return false;
    }
    // Encoded whole in memory before the file is touched.
    std::optional<std::vector<std::uint8_t>> png = Png::encodeRgb(*image_);
    if (!png) {
        log("OffscreenTarget: cannot encode the picture for %s", path.c_str());
        return false;
    }
    if (!Files::writeFileAtomically(path, *png)) {
        log("OffscreenTarget: cannot save %s", path.c_str());
        return false;
    }
    return true;
}

}   // namespace engine
