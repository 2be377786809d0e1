#pragma once
// The Java VM and static-method lookup for calls from the game into the host app.
#include <jni.h>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;    // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The current thread's environment (attached when needed); null without a VM.
    static JNIEnv* getEnv();

    // Finds static method `methodName` with JNI `signature` on the class at `classPath`
    // ("pkg/Name"). On failure returns false and leaves no Java exception pending.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // After a call into Java: a pending exception is described in one log line and cleared,
    // so the game goes on. Returns true when there was one.
    static bool clearPendingException(JNIEnv* env, const char* methodName);
};

} // namespace engine

// The game's native entry, called once by the library's load hook with the loading thread's
// environment. The game defines it.
extern "C" void native_app_init(JNIEnv* env);
