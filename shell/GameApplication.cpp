#include "shell/GameApplication.h"

#include <new>

#include "bridge/AdCall_Jni.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaMethods.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"

namespace {
constexpr const char* kWindowTitle = "My Game";
constexpr const char* kBackgroundTrack = "BG.mp3";
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr int kSystemLogDebug = 3;
}   // namespace

// The engine's load hook calls this once; the application registers itself with the engine,
// which reaches every later callback through it. It lives as long as the library. The host
// class is kept here, on the loading thread, where the app's class loader finds it: the bridge
// calls it later from whatever thread the game runs on.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): the application object is never deleted on purpose
extern "C" void game_library_loaded(JNIEnv* /*env*/) {
    engine::systemLog(kSystemLogDebug, "main", "game_library_loaded");
    engine::java::keepClass(HOST_ACTIVITY_CLASS_PATH);
    new (std::nothrow) GameApplication;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void GameApplication::chooseContextSettings() {
    engine::ContextSettings attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::View::setContextSettings(attrs);
}

bool GameApplication::launchFinished() {
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    engine::View* view = runner.view();
    if (!view) {
        view = engine::View::create(kWindowTitle);
        runner.setView(view);
    }
    runner.showStatistics(false);
    runner.setFrameInterval(kFrameInterval);
    view->setDesignResolution(DESIGN_WIDTH, DESIGN_HEIGHT, engine::DesignFit::FixedHeight);

    // The only place the track starts; it loops across every scene change from here on.
    if (MUSIC == 1) engine::AudioService::instance().playTrack(kBackgroundTrack, true);

    if (engine::Scene* title = HelloWorld::createScene()) runner.start(title);
    return true;
}

void GameApplication::enteredBackground() {
    engine::SceneRunner::instance().stopFrames();
    if (MUSIC == 1) {
        engine::AudioService::instance().pauseTrack();
        engine::AudioService::instance().pauseEffects();
    }
}

void GameApplication::enteringForeground() {
    engine::SceneRunner::instance().resumeFrames();
    if (MUSIC == 1) {
        engine::AudioService::instance().resumeTrack();
        engine::AudioService::instance().resumeEffects();
    }
}
