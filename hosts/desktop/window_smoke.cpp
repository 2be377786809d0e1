// Opens the desktop window with a trivial application (one orange square on black) on the GLES 2
// renderer, runs a few frames on this thread, saves the last one and checks it: the square in
// the middle, black in the corner.
// Usage: window_smoke [--frames N] [--size WxH] [--screenshot PATH]
// Exit 0 when the frame was drawn as expected; 1 otherwise (also with no display).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/files/Files.h"
#include "engine/gl/sdl/DesktopWindow.h"
#include "engine/image/Image.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/runner/Application.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Shared by writeSquare and the final check, so the colour put into the picture and the colour
// looked for in the screenshot cannot drift apart.
constexpr std::uint8_t kOrange[3] = {255, 128, 0};

class SmokeApplication : public engine::Application {
public:
    bool launchFinished() override {
        engine::SceneRunner& runner = engine::SceneRunner::instance();
        runner.view()->setDesignResolution(1024, 768, engine::DesignFit::FixedHeight);
        runner.setFrameInterval(1.0 / 60.0);
        engine::Scene* scene = engine::Scene::create();
        // The bare name has to match the file that main writes into the folder it hands to
        // setFolders before launching.
        engine::Sprite* square = engine::Sprite::create("smoke_square.png");
        const engine::Size visible = runner.visibleSize();
        // Centred on the visible size rather than the design size, because the check samples the
        // middle pixel of the window whatever its shape.
        square->setPosition(visible.width / 2, visible.height / 2);
        square->setScale(4);
        scene->addChild(square);
        runner.start(scene);
        return true;
    }
    void enteredBackground() override {}
    void enteringForeground() override {}
};

bool writeSquare(const std::string& path) {
    engine::Image image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = kOrange[0];
        image.rgba[i + 1] = kOrange[1];
        image.rgba[i + 2] = kOrange[2];
        // Full alpha, so blending over the black background leaves the orange unchanged for the
        // comparison.
        image.rgba[i + 3] = 255;
    }
    auto png = engine::Png::encodeRgba(image);
    return png && engine::Files::writeFileAtomically(path, *png);
}

// Allows a difference of 3 per channel for rounding on the way through the GPU: a green of 128
// passes from 125 to 131. The bytes widen to int before subtracting, so a negative difference is
// handled by abs. Alpha is not compared.
bool near(const std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
}

}   // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    engine::sdl::WindowOptions options;
    options.title = "window smoke";
    int frames = 5;
    std::error_code error;
    // The process id gives runs going on at the same time a folder each.
    const fs::path folder = fs::temp_directory_path(error) / ("window_smoke_" + std::to_string(::getpid()));
    fs::create_directories(folder, error);
    options.screenshotPath = (folder / "frame.png").string();
    options.attributes = engine::View::contextSettings();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--frames")
            frames = std::atoi(value.c_str());
        else if (flag == "--screenshot")
            options.screenshotPath = value;
        else if (flag == "--size")
            std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height);
        else {
            std::fprintf(stderr, "window_smoke: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so such a frame count is refused here too.
    // Status 2 marks bad arguments, 1 a run that failed.
    if (frames <= 0 || options.width <= 0 || options.height <= 0) {
        std::fprintf(stderr, "window_smoke: --frames and --size must be positive\n");
        return 2;
    }
    // Set after the options are parsed, so that the frame saved is the last one the loop below
    // runs.
    options.screenshotFrame = frames;
    if (error || !writeSquare((folder / "smoke_square.png").string())) {
        std::fprintf(stderr, "window_smoke: cannot write the picture into %s\n", folder.c_str());
        return 1;
    }

    SmokeApplication application;
    engine::platform::setFolders(folder.string(), folder.string());
    // The window comes before the renderer because opening it makes the GL context current on this
    // thread. Its events are dropped.
    if (!engine::sdl::openDesktopWindow(options, [](const engine::sdl::WindowEvent&) {})) return 1;
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    runner.setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(0));
    engine::platform::launch(engine::View::withPixelSize("window smoke", options.width, options.height));
    // A fixed step instead of measured time, so each run advances the scene equally.
    for (int i = 0; i < frames; ++i) engine::platform::frame(1.0f / 60.0f);

    std::string why;
    std::optional<engine::Image> frame = engine::Png::decodeFile(options.screenshotPath, &why);
    if (!frame) {
        std::fprintf(stderr, "window_smoke: no screenshot at %s (%s)\n", options.screenshotPath.c_str(), why.c_str());
        return 1;
    }
    // Four bytes per pixel, rows from the top: in a frame 800 wide, pixel (2, 2) starts at byte (2
    // * 800 + 2) * 4 = 6408.
    const auto pixel = [&](int x, int y) { return &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4]; };
    const bool sized = frame->width == options.width && frame->height == options.height;
    const bool drawn = sized && near(pixel(frame->width / 2, frame->height / 2), kOrange[0], kOrange[1], kOrange[2]) &&
        near(pixel(2, 2), 0, 0, 0);
    std::printf("window_smoke: %d frames, %d x %d frame %s\n", frames, frame->width, frame->height,
                drawn ? "drawn" : "NOT drawn as expected");
    // The default screenshot goes with the folder; a path given with --screenshot outside it
    // stays.
    fs::remove_all(folder, error);
    return drawn ? 0 : 1;
}
