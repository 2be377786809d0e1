// The desktop host's one native: GameView.runDesktopWindow, which opens the SDL2 window and runs
// the game in it. Kept here, out of engine_jni, so that the JNI layer needs no SDL.
#include <jni.h>

#include <string>

#include "engine/gl/sdl/DesktopWindow.h"

namespace {
std::string toString(JNIEnv* env, jstring text) {
    std::string result;
    if (!text) return result;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    return result;
}
}   // namespace

extern "C" JNIEXPORT jint JNICALL Java_org_chores_engine_GameView_runDesktopWindow(JNIEnv* env, jclass, jint width,
                                                                                   jint height, jstring resourceDir,
                                                                                   jint maxFrames,
                                                                                   jstring screenshotPath) {
    engine::sdl::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.resourceDir = toString(env, resourceDir);
    options.maxFrames = maxFrames;
    options.screenshotPath = toString(env, screenshotPath);
    return engine::sdl::runDesktopWindow(options);
}
