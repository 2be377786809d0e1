// The Java-facing surface of the engine: the native methods of org.chores.engine.GameView, through
// which the host app starts the library and hands it frames, touches, keys, pause and resume.
// Each one forwards to engine::platform, on the thread the host calls it from (the engine's).
#include <jni.h>

#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"

namespace {

using Phase = engine::InputRouter::TouchPhase;

bool g_launched = false;

}   // namespace

extern "C" {

// The host's view exists at `width` × `height` pixels. The first call asks for the GL attributes,
// makes the engine's view and launches the game; a later call (the surface was made again at
// another size) only resizes the view.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeCreateView(JNIEnv*, jclass, jint width, jint height) {
    if (width <= 0 || height <= 0) {
        engine::log("GameView: ignored a view of %d x %d pixels", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    if (g_launched) {
        if (engine::View* view = engine::SceneRunner::instance().view())
            view->setPixelSize(static_cast<float>(width), static_cast<float>(height));
        return;
    }
    engine::platform::requestContextSettings();
    engine::View* view = engine::View::withPixelSize("GameView", width, height);
    g_launched = engine::platform::launch(view);
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeFrame(JNIEnv*, jclass, jfloat dt) {
    engine::platform::frame(dt);
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Began, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Moved, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Ended, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeKeyReleased(JNIEnv*, jclass, jint keyCode) {
    engine::platform::keyReleased(keyCode);
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativePause(JNIEnv*, jclass) {
    engine::platform::enterBackground();
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeResume(JNIEnv*, jclass) {
    engine::platform::enterForeground();
}

}   // extern "C"
