// The library's load hook: the Java VM calls it once when the app loads the library.
#include <jni.h>

#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    native_app_init(engine::JniHelper::getEnv());
    return JNI_VERSION_1_6;
}
