// The Java-facing surface of the library: the native methods of org.chores.engine.GameView.
// They are the whole contract between the app and the library; what the app calls here sets up
// everything the game needs (files, renderer, audio, view).
//
// Threads: nativeContextAttributes and nativeSetFolders run before the first surface, on the
// thread that is about to make it (an EGL config chooser runs on the render thread) or on the
// UI thread before the render thread starts; they are free of the thread rule. Every other
// native runs on the render thread, the one that made the latest surface (nativeSurfaceCreated)
// and whose GL context is current: the app hands touches, keys, pause and resume over to it
// from its event thread. A call from any other thread would race the frame, so it is refused,
// with one log line the first time for each native. No two natives run at once.
#include <GLES2/gl2.h>
#include <jni.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/jni/JavaMethods.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"

namespace {

using Phase = engine::InputRouter::TouchPhase;

bool g_settingsAsked = false;   // the game gave its GL attributes
bool g_started = false;   // a surface with a size came: the game runs
bool g_awaitingSize = false;   // a surface came without a size: the game starts at the next one

// Each surface made counts one up (0: none yet); the thread that made the latest keeps its number.
// A number of the thread's own, not its id: a new thread may get the id of one that has ended.
std::atomic<unsigned> g_surfacesMade{0};
thread_local unsigned t_surfaceMade = 0;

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

// The Java name of the calling thread, or empty when the VM cannot tell it.
std::string javaThreadName(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (!threadClass) return {};
    std::string name;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getName = current ? env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;") : nullptr;
    jobject thread = getName ? env->CallStaticObjectMethod(threadClass, current) : nullptr;
    if (thread && !env->ExceptionCheck()) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thread, getName));
        if (text && !env->ExceptionCheck()) name = toString(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    if (thread) env->DeleteLocalRef(thread);
    env->DeleteLocalRef(threadClass);
    return name;
}

// The calling thread as a log line names it: its Java name, or for a thread that the VM does not
// know, its system name and id.
std::string threadName(JNIEnv* env) {
    JavaVM* vm = engine::java::vm();
    if (!env && vm && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) env = nullptr;
    if (env) {
        const std::string name = javaThreadName(env);
        env->ExceptionClear();   // naming the thread leaves nothing pending for the caller
        if (!name.empty()) return "\"" + name + "\"";
    }
    char system[16] = {};
    pthread_getname_np(pthread_self(), system, sizeof system);
    return engine::format("\"%s\" (system thread %ld)", system, static_cast<long>(syscall(SYS_gettid)));
}

// A native that belongs to the render thread; it reports the first call from another thread.
struct RenderThreadNative {
    const char* name;
    std::atomic<bool> reported{false};
};

// True on the render thread, and before the first surface (no render thread yet, and the game
// has not started: those calls reach nothing). Otherwise the call is refused.
bool onRenderThread(RenderThreadNative& native, JNIEnv* env) {
    const unsigned latest = g_surfacesMade.load();
    if (latest == 0 || latest == t_surfaceMade) return true;
    if (!native.reported.exchange(true)) {
        const std::string line = engine::format(
            "%s called on thread %s, not on the render thread (the one that made the latest surface): refused",
            native.name, threadName(env).c_str());
        engine::systemLog(engine::kLogWarn, "GameView", line.c_str());
    }
    return false;
}

// The first surface with a size: the view at that pixel size, the GLES 2 renderer on the current
// context (drawing into the framebuffer bound now), the audio backend, and the game's launch.
void start(jint width, jint height) {
    g_started = true;
    g_awaitingSize = false;
    contextSettings();
    const long framebuffer = currentWindowFramebuffer();
    if (framebuffer < 0) engine::log("GameView: no GL context is current on the render thread; nothing is drawn");
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    if (framebuffer >= 0)
        runner.setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(static_cast<unsigned>(framebuffer)));
    engine::AudioService::install(std::make_unique<engine::sdl::SdlAudio>());
    engine::View* view = engine::View::withPixelSize("GameView", width, height);
    if (!engine::platform::launch(view)) engine::log("GameView: the application did not finish launching");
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

// Render thread, the surface's GL context current; the calling thread becomes the render thread.
// The size may come here or, as a surface view's renderer has it, as 0 x 0 here and then in
// nativeSurfaceChanged: the game starts at the first valid size. Again later (a new context:
// the old one was lost with everything made in it): every GL object and every live texture is
// made again on the new context; the running scene is kept.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeSurfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    t_surfaceMade = g_surfacesMade.fetch_add(1) + 1;
    // 0 x 0: the size follows in nativeSurfaceChanged, as a surface view's renderer gives it.
    const bool sized = !(width == 0 && height == 0) && validSize("surface", width, height);
    if (!g_started) {
        if (sized)
            start(width, height);
        else
            g_awaitingSize = true;
        return;
    }
    engine::SceneRunner& runner = engine::SceneRunner::instance();
    const long framebuffer = currentWindowFramebuffer();
    if (framebuffer < 0) {
        engine::log("GameView: no GL context is current on the render thread; nothing is drawn");
    } else if (dynamic_cast<engine::gles2::Gles2Renderer*>(&runner.renderer())) {
        runner.renderer().contextReplaced(static_cast<unsigned>(framebuffer));
    } else {
        runner.setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(static_cast<unsigned>(framebuffer)));
    }
    if (engine::View* view = runner.view(); view && sized)
        view->setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

// Render thread: the surface has a new pixel size. After a surface that came without one, the
// first valid size starts the game.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeSurfaceChanged(JNIEnv* env, jclass, jint width,
                                                                            jint height) {
    static RenderThreadNative native{"nativeSurfaceChanged"};
    if (!onRenderThread(native, env) || !validSize("surface size", width, height)) return;
    if (!g_started) {
        if (g_awaitingSize) start(width, height);
        return;
    }
    if (engine::View* view = engine::SceneRunner::instance().view())
        view->setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

// Render thread: one frame of `dt` seconds, drawn into the surface.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeFrame(JNIEnv* env, jclass, jfloat dt) {
    static RenderThreadNative native{"nativeFrame"};
    if (!onRenderThread(native, env)) return;
    if (g_started) engine::platform::frame(dt);
}

// Render thread: touches in view pixels, origin top left, by pointer id.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchBegan(JNIEnv* env, jclass, jint id, jfloat x,
                                                                        jfloat y) {
    static RenderThreadNative native{"nativeTouchBegan"};
    if (!onRenderThread(native, env)) return;
    engine::platform::touch(Phase::Began, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchMoved(JNIEnv* env, jclass, jint id, jfloat x,
                                                                        jfloat y) {
    static RenderThreadNative native{"nativeTouchMoved"};
    if (!onRenderThread(native, env)) return;
    engine::platform::touch(Phase::Moved, id, {x, y});
}

JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchEnded(JNIEnv* env, jclass, jint id, jfloat x,
                                                                        jfloat y) {
    static RenderThreadNative native{"nativeTouchEnded"};
    if (!onRenderThread(native, env)) return;
    engine::platform::touch(Phase::Ended, id, {x, y});
}

// The gesture was taken away: whatever held the touch lets go of it, and nothing fires.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchCancelled(JNIEnv* env, jclass, jint id, jfloat x,
                                                                            jfloat y) {
    static RenderThreadNative native{"nativeTouchCancelled"};
    if (!onRenderThread(native, env)) return;
    engine::platform::touch(Phase::Cancelled, id, {x, y});
}

// Render thread: a key was released, by the platform's key code (4 is the back key).
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeKeyReleased(JNIEnv* env, jclass, jint keyCode) {
    static RenderThreadNative native{"nativeKeyReleased"};
    if (!onRenderThread(native, env)) return;
    engine::platform::keyReleased(engine::platform::keyFromDevice(keyCode));
}

// Render thread: the app went to the background; no frames come until nativeResume. Before
// the first surface the game has not launched, and neither call reaches it.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativePause(JNIEnv* env, jclass) {
    static RenderThreadNative native{"nativePause"};
    if (!onRenderThread(native, env)) return;
    if (g_started) engine::platform::enterBackground();
}

// Render thread: the app came back to the foreground.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeResume(JNIEnv* env, jclass) {
    static RenderThreadNative native{"nativeResume"};
    if (!onRenderThread(native, env)) return;
    if (g_started) engine::platform::enterForeground();
}

}   // extern "C"
