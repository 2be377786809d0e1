#pragma once
// Real pixels for a harness: a headless GL context whose window is a frame buffer of the
// screen size, with the GLES2 renderer installed. Make it once the harness exists (the harness
// installs the null renderer when it is built); from then on every frame is drawn for real, and
// finished before the next one starts.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "tests/harness/EngineHarness.h"

namespace engine::egl {
class HeadlessView;
}

namespace harness {

class GpuSession {
public:
    explicit GpuSession(ScreenSize size);
    // Puts the null renderer back and ends the context.
    ~GpuSession();
    GpuSession(const GpuSession&) = delete;
    GpuSession& operator=(const GpuSession&) = delete;

    // False when no headless context could be made (the log says why).
    bool ok() const { return view_ != nullptr; }
    engine::egl::HeadlessView* view() const { return view_; }

    // The last frame drawn, top row first.
    std::optional<engine::Image> lastFrame() const;
    // RGBA of the last frame at screen pixel (x, y), origin top left.
    engine::Rgba8 pixel(int x, int y) const;
    // The last frame as an RGBA PNG.
    bool saveScreenshot(const std::string& path) const;

private:
    engine::egl::HeadlessView* view_ = nullptr;   // held
};

// RGBA of `image` at (x, y), origin top left; opaque magenta outside the picture, which no
// probe of a test expects.
engine::Rgba8 pixelAt(const engine::Image& image, int x, int y);

// RGBA of the last frame that `gpu` drew for `h` at a point in scene coordinates.
engine::Rgba8 pixelAtScene(const GpuSession& gpu, const EngineHarness& h, engine::Vec2 scene);

// The sum of the three colour channels' differences (alpha aside).
int colourDistance(engine::Rgba8 a, engine::Rgba8 b);

// Where a test keeps the screenshot `name`: in $GAME_SCREENSHOT_DIR when set (the README's
// pictures are made that way), else in the test's writable folder. The folder is made if needed.
std::string screenshotPath(const std::string& name);

}   // namespace harness
