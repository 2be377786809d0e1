#pragma once
// The Java VM and static-method lookup for calls from the game into the host app.
#include <jni.h>

namespace engine {

struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass owner = nullptr;   // the class, a local reference: the caller deletes it
    jmethodID id = nullptr;
};

namespace java {

// Keeps the process's Java VM (from the library's load hook) for every later call.
void keepVm(JavaVM* vm);
JavaVM* vm();
// The current thread's environment (attached when needed); null without a VM.
JNIEnv* env();

// Finds static method `methodName` with JNI `signature` on the class at `classPath`
// ("pkg/Name"). On failure returns false and leaves no Java exception pending.
bool findStaticMethod(StaticMethod& method, const char* classPath, const char* methodName, const char* signature);

// After a call into Java: a pending exception is described in one log line and cleared,
// so the game goes on. Returns true when there was one.
bool clearPendingException(JNIEnv* env, const char* methodName);

}   // namespace java

}   // namespace engine

// The game's native entry, called once by the library's load hook with the loading thread's
// environment. The game defines it.
extern "C" void game_library_loaded(JNIEnv* env);
