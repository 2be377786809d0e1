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
// The current thread's environment; null without a VM. A native thread the VM has not seen is
// attached (named "engine thread") and detached again when it ends, as the VM requires.
JNIEnv* env();

// Finds the class at `classPath` ("pkg/Name") and keeps a global reference to it, so that
// later lookups work from any thread. Call it from the load hook, on the loading thread: only
// there does the lookup use the app's own class loader (on a natively attached thread it is
// the system loader, which does not see the app's classes). False (one system-log line, no
// exception pending) when the class is not there.
bool keepClass(const char* classPath);

// Finds static method `methodName` with JNI `signature` on the class at `classPath`
// ("pkg/Name"): a kept class (keepClass) when there is one, else the class as the current
// thread finds it. On failure returns false and leaves no Java exception pending.
bool findStaticMethod(StaticMethod& method, const char* classPath, const char* methodName, const char* signature);

// After a call into Java: a pending exception is described in one log line and cleared,
// so the game goes on. Returns true when there was one.
bool clearPendingException(JNIEnv* env, const char* methodName);

}   // namespace java

}   // namespace engine

// The game's native entry, called once by the library's load hook with the loading thread's
// environment. The game defines it.
extern "C" void game_library_loaded(JNIEnv* env);
