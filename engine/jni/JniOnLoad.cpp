// The library's load hook: the Java VM calls it once when the app loads the library.
#include <jni.h>

#include "engine/jni/JavaMethods.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::java::keepVm(vm);
    game_library_loaded(engine::java::env());
    return JNI_VERSION_1_6;
}
