#include "shell/GameApplication.h"

#include <new>

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/runner/GLView.h"
#include "engine/runner/SceneRunner.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"

namespace {
constexpr const char* kWindowTitle = "My Game";
constexpr const char* kBackgroundTrack = "BG.mp3";
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr int kSystemLogDebug = 3;
} // namespace

// The engine's load hook calls this once; the application registers itself with the engine,
// which reaches every later callback through it. It lives as long as the library.
extern "C" void native_app_init(JNIEnv* /*env*/) {
    engine::systemLog(kSystemLogDebug, "main", "native_app_init");
    new (std::nothrow) GameApplication;
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::launchFinished() {
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    engine::GLView* view = runner.getView();
    if (!view) {
        view = engine::GLView::create(kWindowTitle);
        runner.setView(view);
    }
    runner.setDisplayStats(false);
    runner.setAnimationInterval(kFrameInterval);
    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FixedHeight);

    // The only place the track starts; it loops across every scene change from here on.
    if (MUSIC == 1) engine::AudioService::instance().playBackgroundMusic(kBackgroundTrack, true);

    if (engine::Scene* title = HelloWorld::createScene()) runner.runWithScene(title);
    return true;
}

void GameApplication::enteredBackground() {
    engine::SceneRunner::instance().stopAnimation();
    if (MUSIC == 1) {
        engine::AudioService::instance().pauseBackgroundMusic();
        engine::AudioService::instance().pauseAllEffects();
    }
}

void GameApplication::enteringForeground() {
    engine::SceneRunner::instance().startAnimation();
    if (MUSIC == 1) {
        engine::AudioService::instance().resumeBackgroundMusic();
        engine::AudioService::instance().resumeAllEffects();
    }
}
