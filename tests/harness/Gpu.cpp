/*
 * Gives the scene runner a GLES2 renderer that draws into a headless view, and turns the last
 * frame into colours or a PNG file. Frames are read through the runner's current renderer, so the
 * session keeps no picture of its own and each probe reads a whole frame back. When no view could
 * be made, the constructor and destructor leave the runner's renderer alone.
 */
#include "tests/harness/Gpu.h"

#include <cstdlib>
#include <filesystem>

#include "engine/files/Files.h"
#include "engine/gl/egl/HeadlessView.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneRunner.h"

namespace harness {

GpuSession::GpuSession(ScreenSize size) {
    view_ = engine::egl::HeadlessView::create("harness", size.width, size.height);
    if (!view_) return;
    // Paired with letGo in the destructor; neither runs when creation failed.
    view_->hold();
    auto renderer = std::make_unique<engine::gles2::Gles2Renderer>(view_->windowFramebuffer());
    // No buffer swap paces a headless view: without this the driver queues frame after frame.
    renderer->setFinishEveryFrame(true);
    engine::SceneRunner::instance().setRenderer(std::move(renderer));
}

GpuSession::~GpuSession() {
    if (!view_) return;
    // GL calls need a current context, so the renderer is swapped while this one is current and
    // the view is still held.
    view_->makeCurrent();
    engine::SceneRunner::instance().setRenderer(std::make_unique<engine::null::NullRenderer>());
    view_->letGo();
}

std::optional<engine::Image> GpuSession::lastFrame() const {
    return engine::SceneRunner::instance().renderer().readFramePixels();
}

// A frame that cannot be read gives the same magenta as a point outside the picture.
engine::Rgba8 GpuSession::pixel(int x, int y) const {
    std::optional<engine::Image> frame = lastFrame();
    return frame ? pixelAt(*frame, x, y) : engine::Rgba8{255, 0, 255, 255};
}

bool GpuSession::saveScreenshot(const std::string& path) const {
    std::optional<engine::Image> frame = lastFrame();
    if (!frame) return false;
    std::optional<std::vector<std::uint8_t>> png = engine::Png::encodeRgba(*frame);
    return png && engine::Files::writeFileAtomically(path, *png);
}

engine::Rgba8 pixelAt(const engine::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {255, 0, 255, 255};
    // Four bytes per pixel, rows from the top: in a 1024 wide image (10, 2) starts at (2 * 1024 +
    // 10) * 4 = 8232.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

engine::Rgba8 pixelAtScene(const GpuSession& gpu, const EngineHarness& h, engine::Vec2 scene) {
    const engine::Vec2 px = h.sceneToScreen(scene);
    return gpu.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
}

int colourDistance(engine::Rgba8 a, engine::Rgba8 b) {
    // Ranges from 0 for equal colours to 765 for black against white.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string screenshotPath(const std::string& name) {
    const char* dir = std::getenv("GAME_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(engine::Files::instance().saveFolder());
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}   // namespace harness
