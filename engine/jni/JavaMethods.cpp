#include "engine/jni/JavaMethods.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

JavaVM* g_javaVM = nullptr;

// Classes kept by keepClass: class path and global reference. Written in the load hook, read by
// lookups on any thread.
std::mutex g_keptMutex;
std::vector<std::pair<std::string, jclass>> g_kept;

jclass keptClass(const char* classPath) {
    std::lock_guard<std::mutex> lock(g_keptMutex);
    for (const auto& [path, cls] : g_kept)
        if (path == classPath) return cls;
    return nullptr;
}

// A thread that env() attached is detached when it ends: the VM must not outlive an attached
// native thread's exit (some VMs abort the process then).
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Calls a no-argument String method (getName, getMessage) and copies its result. Any exception
// that the call itself raises is dropped, so describing a fault never leaves a new one pending.
std::string callStringMethod(JNIEnv* env, jobject object, jclass cls, const char* name) {
    jmethodID method = env->GetMethodID(cls, name, "()Ljava/lang/String;");
    if (!method) {
        env->ExceptionClear();
        return {};
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(object, method));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    if (!text) return {};
    std::string result;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->DeleteLocalRef(text);
    return result;
}

// "java.lang.NoSuchMethodError: showInterstitial" for a pending throwable (already cleared).
std::string describeThrowable(JNIEnv* env, jthrowable throwable) {
    jclass throwableClass = env->GetObjectClass(throwable);
    jclass classClass = env->FindClass("java/lang/Class");
    std::string className;
    if (classClass) {
        className = callStringMethod(env, throwableClass, classClass, "getName");
        env->DeleteLocalRef(classClass);
    } else {
        env->ExceptionClear();
    }
    std::string message = callStringMethod(env, throwable, throwableClass, "getMessage");
    env->DeleteLocalRef(throwableClass);
    if (className.empty()) className = "unknown Java exception";
    return message.empty() ? className : className + ": " + message;
}

// A host that lacks a method is normal (the game skips the call), so the miss goes to the
// system log rather than the game's debug log, whose lines belong to the game. `what` names what
// was looked for; the pending exception, if any, is described and cleared.
void reportMiss(JNIEnv* env, const std::string& what, const char* consequence) {
    std::string why = "no Java exception";
    if (env->ExceptionCheck()) {
        jthrowable throwable = env->ExceptionOccurred();
        env->ExceptionClear();
        why = throwable ? describeThrowable(env, throwable) : std::string("unknown Java exception");
        if (throwable) env->DeleteLocalRef(throwable);
    }
    std::string line = format("JavaMethods: %s not found (%s); %s", what.c_str(), why.c_str(), consequence);
    systemLog(kLogWarn, "JavaMethods", line.c_str());
}

void reportLookupMiss(JNIEnv* env, const char* classPath, const char* methodName, const char* signature) {
    reportMiss(env,
               format("static method %s.%s%s", classPath ? classPath : "?", methodName ? methodName : "?",
                      signature ? signature : ""),
               "call skipped");
}

}   // namespace

void java::keepVm(JavaVM* vm) { g_javaVM = vm; }

JavaVM* java::vm() { return g_javaVM; }

JNIEnv* java::env() {
    if (!g_javaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint status = g_javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("JavaMethods: no JNI environment for this thread (GetEnv returned %d)", static_cast<int>(status));
        return nullptr;
    }
    // A native thread the VM has not seen yet: attach it, and detach it when it ends.
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("engine thread"), nullptr};
    if (g_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("JavaMethods: could not attach this thread to the Java VM");
        return nullptr;
    }
    t_attached.vm = g_javaVM;
    return env;
}

bool java::keepClass(const char* classPath) {
    if (!classPath) return false;
    JNIEnv* env = java::env();
    if (!env) return false;
    if (keptClass(classPath)) return true;
    jclass local = env->FindClass(classPath);
    if (!local) {
        reportMiss(env, format("class %s", classPath), "not kept");
        return false;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        env->ExceptionClear();
        return false;
    }
    std::lock_guard<std::mutex> lock(g_keptMutex);
    g_kept.emplace_back(classPath, global);
    return true;
}

bool java::findStaticMethod(StaticMethod& info, const char* classPath, const char* methodName, const char* signature) {
    info = {};
    JNIEnv* env = java::env();
    if (!env) return false;

    jclass kept = classPath ? keptClass(classPath) : nullptr;
    // The caller deletes the class as a local reference, so a kept class is handed out as one.
    jclass cls = kept ? static_cast<jclass>(env->NewLocalRef(kept)) : env->FindClass(classPath);
    if (!cls) {
        // NoClassDefFoundError is pending.
        reportLookupMiss(env, classPath, methodName, signature);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        // NoSuchMethodError is pending.
        reportLookupMiss(env, classPath, methodName, signature);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.owner = cls;
    info.id = method;
    return true;
}

bool java::clearPendingException(JNIEnv* env, const char* methodName) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable throwable = env->ExceptionOccurred();
    // Cleared before describing it: no other JNI call is allowed while an exception is pending.
    env->ExceptionClear();
    std::string what = throwable ? describeThrowable(env, throwable) : std::string("unknown Java exception");
    if (throwable) env->DeleteLocalRef(throwable);
    log("JavaMethods: Java method \"%s\" raised %s (cleared)", methodName ? methodName : "?", what.c_str());
    return true;
}

}   // namespace engine
