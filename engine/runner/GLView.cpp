#include "engine/runner/GLView.h"

#include <cmath>

namespace engine {
namespace {
GLContextAttrs g_contextAttrs;
GLView::Factory& factory() {
    static auto* f = new GLView::Factory;
    return *f;
}
} // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFactory(Factory f) { factory() = std::move(f); }

// The host's factory when one is registered; otherwise a view with no surface of 1024 × 768.
GLView* GLView::create(const std::string& title) {
    if (factory()) {
        if (GLView* view = factory()(title)) return view;
    }
    return createWithFrameSize(title, 1024, 768);
}

GLView* GLView::createWithFrameSize(const std::string& title, int pixelWidth, int pixelHeight) {
    auto* view = new GLView;
    view->title_ = title;
    view->frame_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) { frame_ = {width, height}; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    hasDesign_ = width > 0 && height > 0;
}

// Fixed height: the visible height is the design height and the width follows the screen's
// aspect ratio, rounded up to whole units (1920 × 1080 → 1366 × 768).
Size GLView::getVisibleSize() const {
    if (!hasDesign_ || frame_.height <= 0) return frame_;
    const double width = static_cast<double>(frame_.width) * design_.height / frame_.height;
    // The margin keeps an exact quotient (1024 × 768 → 1024) from rounding up by float noise.
    return {static_cast<float>(std::ceil(width - 1e-6)), design_.height};
}

float GLView::getScaleX() const { return getScaleY(); }
float GLView::getScaleY() const {
    if (!hasDesign_ || frame_.height <= 0) return 1.0f;
    return frame_.height / design_.height;
}

// View pixels have their origin at the top left; scene units at the bottom left.
Vec2 GLView::viewToScene(const Vec2& p) const {
    const float scaleX = getScaleX(), scaleY = getScaleY();
    return {p.x / scaleX, (frame_.height - p.y) / scaleY};
}

} // namespace engine
