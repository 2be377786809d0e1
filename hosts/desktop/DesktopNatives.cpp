// The desktop host's one native of its own: it makes the window and its GL context, as an app's
// surface view does, and hands the window's events back to the Java host. Everything else the
// host does goes through GameView's natives, exactly as on the device.
#include <jni.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/gl/sdl/DesktopWindow.h"
#include "engine/jni/JavaMethods.h"

namespace {

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// The Java listener, called on the window's event thread (attached by engine::java::env and
// detached again when the thread ends).
struct Listener {
    jobject object = nullptr;   // global reference, kept for the life of the window
    jmethodID method = nullptr;

    void operator()(const engine::sdl::WindowEvent& event) const {
        JNIEnv* env = engine::java::env();
        if (!env) return;
        env->CallVoidMethod(object, method, static_cast<jint>(event.kind), static_cast<jfloat>(event.x),
                            static_cast<jfloat>(event.y), static_cast<jint>(event.key));
        engine::java::clearPendingException(env, "onWindowEvent");
    }
};

}   // namespace

// Render thread: opens a window of `width` x `height` pixels whose GLES 2 context has the six
// `attributes` (red, green, blue, alpha, depth, stencil bits) and is current on the caller
// afterwards. `listener.onWindowEvent(kind, x, y, key)` receives the window's events on the
// window's own thread; kinds: 0 touch began, 1 moved, 2 ended, 3 key released (platform key
// code), 4 minimised, 5 restored, 6 closed (the last). With `screenshotFrame` > 0 that frame is
// also saved as a PNG at `screenshotPath`. False without a display (one line on stderr).
extern "C" JNIEXPORT jboolean JNICALL Java_org_chores_game_DesktopWindow_nativeOpen(
    JNIEnv* env, jclass, jint width, jint height, jstring title, jintArray attributes, jstring screenshotPath,
    jint screenshotFrame, jobject listener) {
    if (!listener || !attributes || env->GetArrayLength(attributes) != 6 || width <= 0 || height <= 0) {
        engine::log("desktop window: nativeOpen needs a size, six GL attributes and a listener");
        return JNI_FALSE;
    }
    jint bits[6] = {};
    env->GetIntArrayRegion(attributes, 0, 6, bits);
    engine::sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.title = toString(env, title);
    options.attributes = {bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]};
    options.screenshotPath = toString(env, screenshotPath);
    options.screenshotFrame = screenshotFrame;

    jclass listenerClass = env->GetObjectClass(listener);
    Listener call;
    call.method = env->GetMethodID(listenerClass, "onWindowEvent", "(IFFI)V");
    env->DeleteLocalRef(listenerClass);
    if (!call.method) {
        engine::java::clearPendingException(env, "onWindowEvent");
        return JNI_FALSE;
    }
    // Kept for as long as the window may report (the process's life).
    call.object = env->NewGlobalRef(listener);
    return engine::sdl::openDesktopWindow(options, call) ? JNI_TRUE : JNI_FALSE;
}
