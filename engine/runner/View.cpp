#include "engine/runner/View.h"

#include <cmath>

namespace engine {
namespace {
ContextSettings g_contextAttrs;
View::Factory& factory() {
    static auto* f = new View::Factory;
    return *f;
}
}   // namespace

void View::setContextSettings(const ContextSettings& attrs) { g_contextAttrs = attrs; }
ContextSettings View::contextSettings() { return g_contextAttrs; }

void View::setFactory(Factory f) { factory() = std::move(f); }

// The host's factory when one is registered; otherwise a view with no surface of 1024 × 768.
View* View::create(const std::string& title) {
    if (factory()) {
        if (View* view = factory()(title)) return view;
    }
    return withPixelSize(title, 1024, 768);
}

View* View::withPixelSize(const std::string& title, int pixelWidth, int pixelHeight) {
    auto* view = new View;
    view->title_ = title;
    view->frame_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    view->letGoAtFrameEnd();
    return view;
}

void View::setPixelSize(float width, float height) { frame_ = {width, height}; }

void View::setDesignResolution(float width, float height, DesignFit) {
    design_ = {width, height};
    hasDesign_ = width > 0 && height > 0;
}

// Fixed height: the visible height is the design height and the width follows the screen's
// aspect ratio, rounded up to whole units (1920 × 1080 → 1366 × 768).
Size View::visibleSize() const {
    if (!hasDesign_ || frame_.height <= 0) return frame_;
    const double width = static_cast<double>(frame_.width) * design_.height / frame_.height;
    // The margin keeps an exact quotient (1024 × 768 → 1024) from rounding up by float noise.
    return {static_cast<float>(std::ceil(width - 1e-6)), design_.height};
}

float View::scaleX() const { return scaleY(); }
float View::scaleY() const {
    if (!hasDesign_ || frame_.height <= 0) return 1.0f;
    return frame_.height / design_.height;
}

// View pixels have their origin at the top left; scene units at the bottom left.
Vec2 View::viewToScene(const Vec2& p) const {
    const float sx = scaleX(), sy = scaleY();
    return {p.x / sx, (frame_.height - p.y) / sy};
}

}   // namespace engine
