// The library's Java-facing surface: the host app drives the game through GameView's natives.
// The natives are bound to the Java class as the VM binds them when it loads the library (the
// game is linked into this test, so they are registered by hand), then called through the VM.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JavaMethods.h"
#include "engine/runner/View.h"
#include "tests/shell/ShellTestSupport.h"

extern "C" {
// Defined in the game code linked into this test. The names follow JNI's pattern of package, class
// and method joined by underscores, and the second parameter is the class because the Java methods
// are static.
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeCreateView(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeFrame(JNIEnv*, jclass, jfloat);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchBegan(JNIEnv*, jclass, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchMoved(JNIEnv*, jclass, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeTouchEnded(JNIEnv*, jclass, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeKeyReleased(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativePause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_org_chores_engine_GameView_nativeResume(JNIEnv*, jclass);
}

namespace {

using harness::Boot;
using harness::GameHarness;
using harness::HostVariant;

// The Java class with its natives bound; calls go through the VM like the app's calls.
class JavaGameView {
public:
    // A failure on the way leaves bound_ false, which the test reads through ok(). The class
    // reference is local, so the object must be used and destroyed on the thread that made it.
    JavaGameView() {
        env_ = engine::java::env();
        if (!env_) return;
        cls_ = env_->FindClass("org/chores/engine/GameView");
        if (!cls_) {
            // FindClass leaves an error pending on a miss, and further JNI calls need it cleared.
            env_->ExceptionClear();
            return;
        }
        // Each row ties a Java name and signature to a function. The cast drops the function's
        // type, so the signature has to be kept in step with the C++ parameters by hand: (IFF)V
        // stands for jint, jfloat, jfloat and no result.
        const JNINativeMethod natives[] = {
            {const_cast<char*>("nativeCreateView"), const_cast<char*>("(II)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeCreateView)},
            {const_cast<char*>("nativeFrame"), const_cast<char*>("(F)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeFrame)},
            {const_cast<char*>("nativeTouchBegan"), const_cast<char*>("(IFF)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeTouchBegan)},
            {const_cast<char*>("nativeTouchMoved"), const_cast<char*>("(IFF)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeTouchMoved)},
            {const_cast<char*>("nativeTouchEnded"), const_cast<char*>("(IFF)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeTouchEnded)},
            {const_cast<char*>("nativeKeyReleased"), const_cast<char*>("(I)V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeKeyReleased)},
            {const_cast<char*>("nativePause"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativePause)},
            {const_cast<char*>("nativeResume"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&Java_org_chores_engine_GameView_nativeResume)},
        };
        // Fails (NoSuchMethodError) if a Java declaration's name or signature differs.
        bound_ = env_->RegisterNatives(cls_, natives, static_cast<jint>(std::size(natives))) == JNI_OK;
        if (!bound_) env_->ExceptionClear();
    }
    ~JavaGameView() {
        if (cls_) env_->DeleteLocalRef(cls_);
    }
    bool ok() const { return bound_; }

    void createView(int w, int h) { call("nativeCreateView", "(II)V", w, h); }
    // A float passed through C varargs becomes a double, which is what the VM reads for an F; the
    // cast spells this out.
    void frame(float dt) { call("nativeFrame", "(F)V", static_cast<double>(dt)); }
    void touchBegan(float x, float y) {
        call("nativeTouchBegan", "(IFF)V", 0, static_cast<double>(x), static_cast<double>(y));
    }
    void touchEnded(float x, float y) {
        call("nativeTouchEnded", "(IFF)V", 0, static_cast<double>(x), static_cast<double>(y));
    }
    void keyReleased(int code) { call("nativeKeyReleased", "(I)V", code); }
    void pause() { call("nativePause", "()V"); }
    void resume() { call("nativeResume", "()V"); }

private:
    // The arguments go on as C varargs, unchecked against the signature, so the wrappers above
    // have to pass matching types. A failed assertion returns from this method only, not from the
    // test.
    template <class... Args>
    void call(const char* name, const char* signature, Args... args) {
        jmethodID method = env_->GetStaticMethodID(cls_, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env_->CallStaticVoidMethod(cls_, method, args...);
        ASSERT_FALSE(env_->ExceptionCheck()) << name;
    }
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    bool bound_ = false;
};

TEST(GameViewNatives, TheHostAppStartsAndDrivesTheGameThroughTheJavaClass) {
    GameHarness h(shelltest::kScreen16x9, HostVariant::Recording, Boot::Manual);
    h.loadLibrary();
    JavaGameView view;
    ASSERT_TRUE(view.ok());
    // Zeroed so that the 24 depth bits checked below can only come from the launch.
    engine::View::setContextSettings({0, 0, 0, 0, 0, 0});

    view.createView(1920, 1080);
    EXPECT_EQ(engine::View::contextSettings().depthBits, 24);
    ASSERT_NE(h.runner().view(), nullptr);
    EXPECT_EQ(h.runner().view()->pixelSize(), engine::Size(1920, 1080));
    // The height is held at 768 and the width follows the view's shape: 1920 * 768 / 1080 =
    // 1365.33, rounded up to 1366.
    EXPECT_EQ(h.runner().visibleSize(), engine::Size(1366, 768));
    HelloWorld* title = h.screen<HelloWorld>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(h.audio().musicFile(), "BG.mp3");

    // Frames: the title's first blink shuts the eye from 0.3 s to 0.4 s.
    for (int i = 0; i < 21; ++i) view.frame(1.0f / 60.0f);
    // 21 frames of 1/60 s make 0.35 s, the middle of the shut period, so small rounding in the sum
    // does no harm.
    EXPECT_EQ(title->eyeSprite[0]->fileName(), "main_char_eye_close.png");

    // Keys and touches in view pixels.
    view.keyReleased(BACK_KEY_CODE);
    // Compares the whole list, so it also shows that no other host call was recorded up to here.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"BackButtonClicked"});
    // The tap point is worked out from the button's own position, so the test does not repeat
    // layout numbers.
    const engine::Vec2 more = h.sceneToScreen(title->moreButton->position());
    view.touchBegan(more.x, more.y);
    view.touchEnded(more.x, more.y);
    EXPECT_EQ(h.countHostCalls("OpenMoreGame"), 1);
    // The expected line is rebuilt from the location the title stored, so this tests the logging
    // and its format, not the coordinate conversion.
    EXPECT_TRUE(h.logged(engine::format("x==>%f,y==>%f", title->touchLocation.x, title->touchLocation.y)));

    // Background and back.
    view.pause();
    EXPECT_FALSE(h.runner().framesRunning());
    EXPECT_TRUE(h.audio().musicPaused());
    view.resume();
    EXPECT_TRUE(h.runner().framesRunning());
    EXPECT_FALSE(h.audio().musicPaused());

    // Play acts when the touch begins, so no end is sent; one frame later the transition must be
    // under way.
    const engine::Vec2 play = h.sceneToScreen(title->playButton->position());
    view.touchBegan(play.x, play.y);
    view.frame(1.0f / 60.0f);
    EXPECT_TRUE(h.inTransition());

    // A surface made again at another size resizes the view; the game is not launched twice.
    view.createView(1024, 768);
    EXPECT_EQ(h.runner().view()->pixelSize(), engine::Size(1024, 768));
    int tracks = 0;
    // Adds 1 for each track start; a second launch would start the music again and make it 2.
    for (const auto& call : h.audio().calls()) tracks += call.op == "playTrack";
    EXPECT_EQ(tracks, 1);
}

}   // namespace
