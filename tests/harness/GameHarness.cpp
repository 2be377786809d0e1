/*
 * Starts a Java VM in the test process, boots the game library against it and reads back the calls
 * that the Java test host recorded. The constructor gets the VM, empties the host's log and, for a
 * full boot, runs the load hook, the context settings and the launch in that order. The VM and its
 * class path are process-wide state that outlives a harness, so later ones share them. Reading or
 * clearing the log crosses JNI with the calling thread's environment; without a VM the list comes
 * back empty and clearing does nothing.
 */
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/AppLifecycle.h"
#include "engine/runner/View.h"

namespace harness {

namespace {

// The Java VM of this process. A VM cannot be made twice in one process, so the first
// harness's host variant is the one every later harness of the process gets.
JavaVM* g_vm = nullptr;
// Class path the running VM was started with, set only once creation has succeeded; a later
// harness compares its own against it.
std::string g_classPath;

const char* variantFolder(HostVariant host) {
    switch (host) {
        case HostVariant::Recording:
            return "recording";
        case HostVariant::LackingMethods:
            return "lacking";
        case HostVariant::Throwing:
            return "throwing";
    }
    return "recording";
}

// Returns the process's VM, creating it on first use, or null with a test failure when it cannot
// start. A request for another variant is reported as a failure too, but still gets the running
// VM.
JavaVM* javaVMWith(HostVariant host) {
    const std::string classPath = std::string(GAME_JAVA_TEST_CLASSES) + "/" + variantFolder(host);
    if (g_vm) {
        if (classPath != g_classPath)
            ADD_FAILURE() << "this process's JVM already runs the host at " << g_classPath
                          << "; one host variant per test process";
        return g_vm;
    }
    // The options keep raw pointers into these two strings, so both must live until
    // JNI_CreateJavaVM has returned.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::string noSignalsOption = "-Xrs";   // leaves SIGINT and SIGTERM to the test runner
    JavaVMOption options[2] = {};
    options[0].optionString = classPathOption.data();
    options[1].optionString = noSignalsOption.data();
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    // With JNI_FALSE an option the VM does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "could not start a Java VM with class path " << classPath;
        // Null is what the other functions test for, and it lets the next harness try again.
        g_vm = nullptr;
        return nullptr;
    }
    g_classPath = classPath;
    return g_vm;
}

// A JNIEnv is valid only on its own thread, so it is looked up at each use rather than stored.
// GetEnv succeeds on an attached thread, such as the one that created the VM; another thread is
// attached first.
JNIEnv* envOf(JavaVM* vm) {
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

constexpr const char* kCallLogClass = "org/chores/game/HostCallLog";

// A static method of the test host's call log, or null (with the failure reported).
jmethodID callLogMethod(JNIEnv* env, jclass& cls, const char* name, const char* signature) {
    // On success the caller owns the local reference in `cls` and must delete it; on failure `cls`
    // is null and there is nothing to free. A failed lookup leaves a Java exception pending, which
    // has to be cleared before further JNI calls.
    cls = env->FindClass(kCallLogClass);
    if (!cls) {
        env->ExceptionClear();
        ADD_FAILURE() << "the test host has no " << kCallLogClass;
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        cls = nullptr;
        ADD_FAILURE() << kCallLogClass << " has no " << name << signature;
    }
    return method;
}

}   // namespace

GameHarness::GameHarness(ScreenSize size, HostVariant host, Boot boot) : EngineHarness(size) {
    javaVMWith(host);
    // Comes before the boot: calls left by an earlier harness in this process are dropped, while
    // those made during start-up stay in the log.
    clearHostCalls();
    if (boot == Boot::Full) {
        loadLibrary();
        requestContextSettings();
        launch();
    }
}

GameHarness::~GameHarness() = default;

void GameHarness::loadLibrary() {
    if (!g_vm) return;
    // The game is linked into the test, so the hook is called as the VM would call it.
    JNI_OnLoad(g_vm, nullptr);
}

engine::ContextSettings GameHarness::requestContextSettings() {
    engine::View::setContextSettings({0, 0, 0, 0, 0, 0});
    glAttrs_ = engine::platform::requestContextSettings();
    return glAttrs_;
}

bool GameHarness::launch() {
    engine::View* view = engine::View::withPixelSize("GameHarness", size_.width, size_.height);
    return engine::platform::launch(view);
}

std::vector<std::string> GameHarness::hostCalls() const {
    std::vector<std::string> result;
    JNIEnv* env = envOf(g_vm);
    if (!env) return result;
    jclass cls = nullptr;
    jmethodID calls = callLogMethod(env, cls, "calls", "()[Ljava/lang/String;");
    if (!calls) return result;
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, calls));
    // A throwing `calls` and a null array are handled alike: one test failure and an empty result.
    if (env->ExceptionCheck() || !array) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        ADD_FAILURE() << "reading the test host's calls failed";
        return result;
    }
    const jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            result.emplace_back(chars);
            env->ReleaseStringUTFChars(text, chars);
        }
        // Freed on each pass, so a long log does not pile up local references until the native
        // method returns.
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(cls);
    return result;
}

void GameHarness::clearHostCalls() {
    JNIEnv* env = envOf(g_vm);
    if (!env) return;
    jclass cls = nullptr;
    jmethodID clear = callLogMethod(env, cls, "clear", "()V");
    if (!clear) return;
    env->CallStaticVoidMethod(cls, clear);
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
}

// Counts exact matches only: "name(true)" is not counted when asked for "name".
int GameHarness::countHostCalls(const std::string& call) const {
    std::vector<std::string> calls = hostCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void GameHarness::settle(float maxSeconds) {
    // One frame first: a replacement asked for since the last frame starts its transition there.
    frames(1);
    // The frame above counts towards the limit, hence the start at 1: 2.0 s gives a limit of 120,
    // so at most 119 more frames follow. Even a limit of 0 has run one frame.
    const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
    for (int i = 1; i < limit && inTransition(); ++i) frames(1);
}

}   // namespace harness
