/*
 * Sets the engine's process-wide services to a known state for a test, then passes frames, touches
 * and keys to them through the engine's platform entry points. The runner, log, files and audio
 * are singletons shared by successive harnesses, so construction first shuts down what is running
 * and destruction shuts it down again. Scene and design points are converted to screen pixels
 * before they become touches. Input calls run no frames themselves, except the taps, so a test
 * steps time explicitly.
 */
#include "tests/harness/EngineHarness.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneTransition.h"
#include "engine/runner/View.h"

#ifndef GAME_ASSET_DIR
#define GAME_ASSET_DIR "assets"
#endif

namespace harness {

using engine::InputRouter;
using engine::Vec2;

namespace {
constexpr float kDesignWidth = 1024, kDesignHeight = 768;
}   // namespace

EngineHarness::EngineHarness(ScreenSize size) : size_(size) {
    engine::Log::record();   // the debug and system lines are kept for the tests, off stderr
    engine::SceneRunner::instance().shutdown();   // whatever an earlier harness left
    engine::Log::clear();
    engine::Log::forgetBadFiles();   // a fresh engine tells each bad file again, once
    // A fixed seed makes the engine's random draws start from the same point in each harness.
    engine::Random::seed(1);

    auto& files = engine::Files::instance();
    files.setFolders({GAME_ASSET_DIR});
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-harness-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself. If it fails, writableDir_ stays empty:
    // saves then go to the shared temporary folder, which the destructor must not delete.
    if (::mkdtemp(pattern.data())) writableDir_ = pattern;
    files.setSaveFolder(writableDir_.empty() ? std::filesystem::temp_directory_path().string() : writableDir_);

    engine::AudioService::install(std::make_unique<engine::recording::RecordingAudio>());

    auto& runner = engine::SceneRunner::instance();
    runner.setRenderer(std::make_unique<engine::null::NullRenderer>());
    engine::View* view = engine::View::withPixelSize("harness", size.width, size.height);
    view->setDesignResolution(kDesignWidth, kDesignHeight, engine::DesignFit::FixedHeight);
    runner.setView(view);
}

EngineHarness::~EngineHarness() {
    engine::SceneRunner::instance().shutdown();
    if (!writableDir_.empty()) {
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(writableDir_, ignored);
    }
}

void EngineHarness::frames(int count) {
    for (int i = 0; i < count; ++i) engine::platform::frame(kFrameTime);
}

void EngineHarness::advance(float seconds) {
    // 2.6 seconds gives 156 frames; less than half a frame gives none.
    frames(static_cast<int>(std::lround(static_cast<double>(seconds) * 60.0)));
}

void EngineHarness::touchDown(float px, float py, int id) {
    engine::platform::touch(InputRouter::TouchPhase::Began, id, {px, py});
}
void EngineHarness::touchMove(float px, float py, int id) {
    engine::platform::touch(InputRouter::TouchPhase::Moved, id, {px, py});
}
void EngineHarness::touchUp(float px, float py, int id) {
    engine::platform::touch(InputRouter::TouchPhase::Ended, id, {px, py});
}

void EngineHarness::touchCancel(float px, float py, int id) {
    engine::platform::touch(InputRouter::TouchPhase::Cancelled, id, {px, py});
}

void EngineHarness::tap(float px, float py) {
    touchDown(px, py);
    frames(1);
    touchUp(px, py);
    frames(1);
}

// The game places a design point (1024 × 768 space) at design × (visible / design size) in the
// scene: under the fixed-height policy only x stretches, by visible width / 1024.
Vec2 EngineHarness::designToScreen(Vec2 design) const {
    // On a 1280 × 720 screen the visible size is about 1365.3 × 768, so design x 512 becomes scene
    // x 682.7 and then pixel 640, the middle.
    const engine::Size visible = runner().visibleSize();
    return sceneToScreen({design.x * visible.width / kDesignWidth, design.y * visible.height / kDesignHeight});
}

Vec2 EngineHarness::sceneToScreen(Vec2 scene) const {
    // Height alone sets the scale, and y is flipped: at 720 pixels high the scale is 0.9375, so
    // scene (100, 0) lands on pixel (93.75, 720).
    const float scale = static_cast<float>(size_.height) / kDesignHeight;
    return {scene.x * scale, static_cast<float>(size_.height) - scene.y * scale};
}

void EngineHarness::tapDesign(Vec2 design) {
    Vec2 p = designToScreen(design);
    tap(p.x, p.y);
}

void EngineHarness::tapScene(Vec2 scene) {
    Vec2 p = sceneToScreen(scene);
    tap(p.x, p.y);
}

void EngineHarness::dragScene(Vec2 from, Vec2 to, int moves, bool release) {
    Vec2 start = sceneToScreen(from), end = sceneToScreen(to);
    touchDown(start.x, start.y);
    // Counting from 1 skips the start, already touched, and ends exactly on `to`: four moves give
    // t = 0.25, 0.5, 0.75, 1. With zero moves nothing is divided.
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
    }
    // Without release, touch 0 stays down until the test ends or cancels it.
    if (release) touchUp(end.x, end.y);
}

void EngineHarness::keyUp(int keyCode) { engine::platform::keyReleased(keyCode); }
void EngineHarness::background() { engine::platform::enterBackground(); }
void EngineHarness::foreground() { engine::platform::enterForeground(); }

engine::Scene* EngineHarness::screenScene() const { return runner().screenScene(); }

bool EngineHarness::inTransition() const {
    return dynamic_cast<engine::SceneTransition*>(runner().shownScene()) != nullptr;
}

engine::recording::RecordingAudio& EngineHarness::audio() const {
    // A test may install another backend, and a reference cannot report that, so the process stops
    // with a message.
    auto* recording = dynamic_cast<engine::recording::RecordingAudio*>(&engine::AudioService::instance());
    if (!recording) {
        std::fprintf(stderr, "EngineHarness: the installed audio backend is not the recording one\n");
        std::abort();
    }
    return *recording;
}

const std::vector<std::string>& EngineHarness::logLines() const { return engine::Log::debugLines(); }

bool EngineHarness::logged(const std::string& line) const { return countLogged(line) > 0; }

int EngineHarness::countLogged(const std::string& line) const {
    int n = 0;
    // Only whole lines count; a line that merely contains the text does not match.
    for (const auto& l : logLines())
        if (l == line) ++n;
    return n;
}

}   // namespace harness
