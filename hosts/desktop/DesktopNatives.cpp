// The desktop host's one native: GameView.runDesktopWindow, which opens the SDL2 window and runs
// the game in it. Kept here, out of engine_jni, so that the JNI layer needs no SDL.
#include <jni.h>

#include <string>

#include "engine/gl/sdl/DesktopWindow.h"

extern "C" JNIEXPORT jint JNICALL Java_org_chores_engine_GameView_runDesktopWindow(JNIEnv* env, jclass, jint width,
                                                                                 jint height, jstring resourceDir) {
    engine::sdl::DesktopOptions options;
    options.width = width;
    options.height = height;
    if (resourceDir) {
        if (const char* chars = env->GetStringUTFChars(resourceDir, nullptr)) {
            options.resourceDir = chars;
            env->ReleaseStringUTFChars(resourceDir, chars);
        }
    }
    return engine::sdl::runDesktopWindow(options);
}
