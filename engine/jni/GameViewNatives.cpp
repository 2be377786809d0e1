// The Java-facing surface of the library: the native methods of org.chores.engine.GameView.
// They are the whole contract between the app and the library; what the app calls here sets up
// everything the game needs (files, renderer, audio, view).
//
// Threads: nativeContextAttributes and nativeSetFolders run before the first surface, on the
// thread that is about to make it (an EGL config chooser runs on the render thread) or on the
// UI thread before the render thread starts. Every other native runs on the render thread, the
// one whose GL context is current: the app hands touches, keys, pause and resume over to it
// from its event thread. No two natives run at once.
#include <GLES2/gl2.h>
#include <jni.h>

#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"

namespace {

using Phase = engine::InputRouter::TouchPhase;

bool g_settingsAsked = false;   // the game gave its GL attributes
bool g_started = false;   // the first surface came: the game runs

std::string toString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

engine::ContextSettings contextSettings() {
    if (!g_settingsAsked) {
        engine::platform::requestContextSettings();
        g_settingsAsked = true;
    }
    return engine::View::contextSettings();
}

// The framebuffer the caller's surface draws into (0 for a window surface), or -1 when no GL
// context is current on this thread.
long currentWindowFramebuffer() {
    if (!glGetString(GL_VERSION)) return -1;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

bool validSize(const char* what, jint width, jint height) {
    if (width > 0 && height > 0) return true;
    engine::log("GameView: ignored a %s of %d x %d pixels", what, static_cast<int>(width), static_cast<int>(height));
    return false;
}

}   // namespace

extern "C" {

// Before any surface: the GL attributes the game asks for, as red, green, blue, alpha, depth
// and stencil bits, for the app's EGL configuration.
JNIEXPORT jintArray JNICALL Java_org_chores_engine_GameView_nativeContextAttributes(JNIEnv* env, jclass) {
    const engine::ContextSettings s = contextSettings();
    const jint bits[6] = {s.redBits, s.greenBits, s.blueBits, s.alphaBits, s.depthBits, s.stencilBits};
    jintArray array = env->NewIntArray(6);
    if (!array) return nullptr;   // OutOfMemoryError is pending for the caller
    env->SetIntArrayRegion(array, 0, 6, bits);
    return array;
}

// Before any surface: the folder of the resource pack and the app's private writable folder.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeSetFolders(JNIEnv* env, jclass, jstring resourceFolder,
                                                                        jstring saveFolder) {
    engine::platform::setFolders(toString(env, resourceFolder), toString(env, saveFolder));
}

// Render thread, the surface's GL context current. The first time: the view at its pixel size,
// the GLES 2 renderer on that context, the audio backend, and the game's launch. Again later
// (a new context: the old one was lost with everything made in it): every GL object and every
// live texture is made again on the new context; the running scene is kept.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeSurfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    if (!validSize("surface", width, height)) return;
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    const long framebuffer = currentWindowFramebuffer();
    if (framebuffer < 0) engine::log("GameView: no GL context is current on the render thread; nothing is drawn");
    if (g_started) {
        if (framebuffer >= 0) {
            if (dynamic_cast<engine::gles2::Gles2Renderer*>(&runner.renderer()))
                runner.renderer().contextReplaced(static_cast<unsigned>(framebuffer));
            else
                runner.setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(static_cast<unsigned>(framebuffer)));
        }
        if (engine::View* view = runner.view())
            view->setPixelSize(static_cast<float>(width), static_cast<float>(height));
        return;
    }
    g_started = true;
    contextSettings();
    if (framebuffer >= 0)
        runner.setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(static_cast<unsigned>(framebuffer)));
    engine::AudioService::install(std::make_unique<engine::sdl::SdlAudio>());
    engine::View* view = engine::View::withPixelSize("GameView", width, height);
    if (!engine::platform::launch(view)) engine::log("GameView: the application did not finish launching");
}

// Render thread: the surface has a new pixel size.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (!validSize("surface size", width, height)) return;
    if (engine::View* view = engine::SceneRunner::instance().view())
        view->setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

// Render thread: one frame of `dt` seconds, drawn into the surface.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeFrame(JNIEnv*, jclass, jfloat dt) {
    if (g_started) engine::platform::frame(dt);
}

// Render thread: touches in view pixels, origin top left, by pointer id.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Began, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Moved, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::platform::touch(Phase::Ended, id, {x, y});
}

// The gesture was taken away: whatever held the touch lets go of it, and nothing fires.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchCancelled(JNIEnv*, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    engine::platform::touch(Phase::Cancelled, id, {x, y});
}

// Render thread: a key was released, by the platform's key code (4 is the back key).
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeKeyReleased(JNIEnv*, jclass, jint keyCode) {
    engine::platform::keyReleased(engine::platform::keyFromDevice(keyCode));
}

// Render thread: the app went to the background; no frames come until nativeResume. Before
// the first surface the game has not launched, and neither call reaches it.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativePause(JNIEnv*, jclass) {
    if (g_started) engine::platform::enterBackground();
}

// Render thread: the app came back to the foreground.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeResume(JNIEnv*, jclass) {
    if (g_started) engine::platform::enterForeground();
}

}   // extern "C"
