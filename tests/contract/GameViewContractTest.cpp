// The library as an app drives it: the real shared library, loaded by the app's own class loader
// in a VM under its JNI checks, reached only through GameView's natives from a render thread
// whose headless GL context the test made from the attributes the library asked for.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/contract/AppHost.h"

namespace {

using contract::AppHost;
using contract::Picture;
using contract::Rgba;
using contract::SizeOrder;

constexpr int kBackKey = 4;   // the platform's back key
constexpr double kSampleRate = 44100;

// Places in the game's 1024 x 768 design space.
constexpr float kPlay[2] = {512, 118.44f};
constexpr float kMore[2] = {80, 100};
constexpr float kEmptyTitleSpot[2] = {512, 300};   // sky between the characters and the buttons
constexpr float kFirstCharacter[2] = {141.6f, 350};
constexpr float kFirstLevel[2] = {507.01f, 581.68f};

// Frames that cover a scene transition (0.5 s) and then some.
constexpr int kTransitionFrames = 40;

class GameViewContract : public ::testing::Test {
protected:
    void boot(int width, int height, SizeOrder order = SizeOrder::WithCreation) {
        if (!AppHost::firstInProcess()) GTEST_SKIP() << "the library starts once per process: run one test a process";
        host = std::make_unique<AppHost>(width, height);
        ASSERT_TRUE(host->ok());
        host->start(order);
        ASSERT_FALSE(HasFatalFailure());
    }

    void tapDesign(const float (&at)[2]) {
        const auto p = host->designToPixel(at[0], at[1]);
        host->tap(p[0], p[1]);
    }

    // Title → character selection → level selection → level 1, each change settled.
    void playToLevel1() {
        tapDesign(kPlay);
        host->frames(kTransitionFrames);
        tapDesign(kFirstCharacter);
        host->frames(kTransitionFrames);
        tapDesign(kFirstLevel);
        host->frames(kTransitionFrames);
    }

    // Frames drawn in real time for `seconds`, so that the sound keeps pace with them.
    void playFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            host->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    std::size_t soundFrames() const { return host->soundSoFar().size() / 2; }

    // The line that refuses `native` called on the thread of that Java name.
    int refusals(const std::string& native, const std::string& thread) const {
        return host->countInStderr("W/GameView: " + native + " called on thread \"" + thread + "\"");
    }

    // Every JNI call of the test, the library and the host went by the VM's checks.
    void TearDown() override {
        if (host) {
            EXPECT_EQ(host->countInStderr("WARNING in native method"), 0) << "the VM's JNI checks";
        }
    }

    std::unique_ptr<AppHost> host;
};

bool orange(Rgba c) { return c.r > 200 && c.g > 80 && c.g < 170 && c.b < 110; }
bool purple(Rgba c) { return c.b > 130 && c.r > 70 && c.r < 170 && c.g < 110; }

int differingPixels(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            if (std::abs(a.rgba[i + k] - b.rgba[i + k]) > 2) {
                ++n;
                break;
            }
    return n;
}

// The title at 800 x 480: beside the buttons' labels the play button is orange, the more button
// purple, and the sky is blue.
void expectTitleAt800x480(AppHost& host) {
    const Picture frame = host.picture();
    ASSERT_EQ(frame.width, 800);
    const auto play = host.designToPixel(kPlay[0], kPlay[1]);
    const auto more = host.designToPixel(kMore[0], kMore[1]);
    const auto sky = host.designToPixel(kEmptyTitleSpot[0], kEmptyTitleSpot[1]);
    EXPECT_TRUE(orange(frame.at(int(play[0]) - 50, int(play[1]) + 15)));
    EXPECT_TRUE(purple(frame.at(int(more[0]), int(more[1]) - 17)));
    const Rgba background = frame.at(int(sky[0]), int(sky[1]));
    EXPECT_GT(background.b, 120) << "the title's sky is blue";
}

TEST_F(GameViewContract, TheTitleIsDrawnFromTheResourceFolderAfterTheStartUpLine) {
    boot(800, 480);
    EXPECT_EQ(host->contextAttributes(), (std::array<int, 6>{8, 8, 8, 8, 24, 8}));
    host->frames(90);
    expectTitleAt800x480(*host);

    EXPECT_EQ(host->countInStderr("D/main: game_library_loaded\n"), 1);
    EXPECT_EQ(host->countInStderr("Cannot load picture"), 0);
}

// A surface view's renderer is told of the surface without a size, and of the size just after.
TEST_F(GameViewContract, ASurfaceMadeWithoutASizeStartsTheGameAtTheSizeThatFollows) {
    boot(800, 480, SizeOrder::AfterCreation);
    host->frames(90);
    expectTitleAt800x480(*host);
    // Touches are in that size's pixels.
    const auto more = host->designToPixel(kMore[0], kMore[1]);
    host->tap(more[0], more[1]);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"OpenMoreGame"});
}

TEST_F(GameViewContract, ASurfaceOfANewSizeIsDrawnWholeAtThatSize) {
    boot(1024, 768);
    host->frames(30);
    host->resizeSurface(800, 600);
    host->frames(2);
    const Picture frame = host->picture();
    ASSERT_EQ(frame.width, 800);
    // The title keeps its layout and is drawn at 600 / 768 of its size, filling the surface.
    const auto play = host->designToPixel(kPlay[0], kPlay[1]);
    EXPECT_TRUE(orange(frame.at(int(play[0]) - 40, int(play[1]) + 19)));
    const Rgba farCorner = frame.at(790, 10);
    EXPECT_GT(farCorner.b, 100) << "the sky reaches the far corner";
    // Touches are in the new size's pixels: the more button is where it is drawn now.
    const auto more = host->designToPixel(kMore[0], kMore[1]);
    host->tap(more[0], more[1]);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"OpenMoreGame"});
}

TEST_F(GameViewContract, AButtonTouchPlaysItsSoundAndCallsTheHost) {
    boot(1024, 768);
    playFor(0.5);
    const std::size_t before = soundFrames();
    const auto more = host->designToPixel(kMore[0], kMore[1]);
    host->touchBegan(more[0], more[1]);
    host->touchEnded(more[0], more[1]);
    playFor(0.4);
    const std::vector<std::int16_t> sound = host->soundSoFar();
    ASSERT_GT(sound.size() / 2, before + 8000) << "the sound device did not keep running";
    // The more button's sparkle is a 1568 Hz tone of a quarter second; the music has no such note.
    const auto window = static_cast<std::size_t>(0.2 * kSampleRate);
    const double after = contract::tonePower(sound, before, window, 1568);
    const double earlier = contract::tonePower(sound, before - window, window, 1568);
    EXPECT_GT(after, 20 * earlier + 1000) << "after " << after << ", before " << earlier;
    EXPECT_EQ(host->countHostCalls("OpenMoreGame"), 1);
}

TEST_F(GameViewContract, TheAdIsAskedForOnTheWayToLevelSelection) {
    boot(1024, 768);
    host->frames(10);
    tapDesign(kPlay);
    host->frames(kTransitionFrames);
    EXPECT_EQ(host->countHostCalls("showInterstitial"), 0);
    tapDesign(kFirstCharacter);
    host->frames(kTransitionFrames);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"showInterstitial"});
}

TEST_F(GameViewContract, TheBackKeyIsThePlatformsCode4) {
    boot(1024, 768);
    host->frames(10);
    // 6 is another platform key (and the engine's own code for back): it does nothing.
    for (int other : {6, 3, 82}) host->keyReleased(other);
    EXPECT_TRUE(host->hostCalls().empty());
    host->keyReleased(kBackKey);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"BackButtonClicked"});
}

// A lost context made again either way: with the surface's size, or without it and the size
// just after, as a surface view's renderer has it.
class GameViewContractBySizeOrder : public GameViewContract, public ::testing::WithParamInterface<SizeOrder> {};

TEST_P(GameViewContractBySizeOrder, ASurfaceLostMidLevelIsMadeAgainAndDrawsTheSameScene) {
    boot(1024, 768, GetParam());
    playToLevel1();
    // Frames of no time change nothing on screen, so the two contexts must draw the same.
    host->frames(2, 0.0f);
    const Picture before = host->picture();
    host->makeSurface(GetParam());   // the old context is destroyed with every object in it
    host->frames(1, 0.0f);
    const Picture after = host->picture();
    ASSERT_EQ(after.width, 1024);
    EXPECT_EQ(differingPixels(before, after), 0);
    // The level goes on: a second of play on the new context draws a changed frame.
    host->frames(60);
    EXPECT_GT(differingPixels(after, host->picture()), 0);
    EXPECT_EQ(host->countInStderr("gles2:"), 0) << "the renderer reported a fault";
}

INSTANTIATE_TEST_SUITE_P(SizeOrders, GameViewContractBySizeOrder,
                         ::testing::Values(SizeOrder::WithCreation, SizeOrder::AfterCreation),
                         [](const ::testing::TestParamInfo<SizeOrder>& info) {
                             return info.param == SizeOrder::WithCreation ? "SizeWithCreation" : "SizeAfterCreation";
                         });

TEST_F(GameViewContract, ACancelledTouchLetsGoOfAHeldMenuButtonWithoutFiringIt) {
    boot(1024, 768);
    playToLevel1();
    // Level 1's settings item, right of centre; tapped, it unfolds the home item below it.
    const float settings[2] = {512 + 450, 384 + 200};
    const auto item = host->designToPixel(settings[0], settings[1]);
    const auto home = host->designToPixel(settings[0], 384 + 100);
    const Rgba folded = host->picture().at(int(home[0]), int(home[1]));

    host->touchBegan(item[0], item[1]);
    host->frames(2);
    host->touchCancelled(item[0], item[1]);
    host->touchEnded(item[0], item[1]);   // the touch is over: its end comes to nothing
    host->frames(40);
    const Rgba afterCancel = host->picture().at(int(home[0]), int(home[1]));
    EXPECT_TRUE(afterCancel.r == folded.r && afterCancel.g == folded.g && afterCancel.b == folded.b)
        << "the column unfolded after a cancelled touch";

    // The same button, tapped: the column unfolds, so the probe above could see it.
    host->tap(item[0], item[1]);
    host->frames(40);
    const Rgba afterTap = host->picture().at(int(home[0]), int(home[1]));
    EXPECT_FALSE(afterTap.r == folded.r && afterTap.g == folded.g && afterTap.b == folded.b);
}

TEST_F(GameViewContract, ACancelledTouchReachesNoScreenHandler) {
    boot(1024, 768);
    host->frames(10);
    const auto spot = host->designToPixel(kEmptyTitleSpot[0], kEmptyTitleSpot[1]);
    // The title writes one line for the end of a touch; a cancel writes none.
    const int start = host->countInStderr("x==>");
    host->touchBegan(spot[0], spot[1]);
    const int linesOfABegin = host->countInStderr("x==>") - start;
    host->touchCancelled(spot[0], spot[1]);
    EXPECT_EQ(host->countInStderr("x==>"), start + linesOfABegin);
    host->touchBegan(spot[0], spot[1]);
    host->touchEnded(spot[0], spot[1]);
    EXPECT_EQ(host->countInStderr("x==>"), start + 2 * linesOfABegin + 1);
}

TEST_F(GameViewContract, PauseSilencesTheMusicAndResumeBringsItBack) {
    boot(1024, 768);
    const auto tail = static_cast<std::size_t>(0.15 * kSampleRate);
    playFor(0.5);
    std::vector<std::int16_t> sound = host->soundSoFar();
    const double playing = contract::loudness(sound, sound.size() / 2 - tail, tail);
    EXPECT_GT(playing, 300) << "the music plays from the start";

    host->pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));   // no frames in the background
    sound = host->soundSoFar();
    EXPECT_LT(contract::loudness(sound, sound.size() / 2 - tail, tail), 5) << "the music pauses";

    host->resume();
    playFor(0.5);
    sound = host->soundSoFar();
    EXPECT_GT(contract::loudness(sound, sound.size() / 2 - tail, tail), 300) << "the music resumes";
}

TEST_F(GameViewContract, ABridgeCallFromANativeThreadAttachesItAndDetachesItWhenItEnds) {
    boot(1024, 768);
    host->frames(10);
    // A thread of the app's native code, one the VM has never seen, takes over as the render
    // thread (its surface has no GL context: nothing more is drawn here) and reaches the game:
    // the back key on the title calls the host, whose class only the app's class loader knows.
    void* library = dlopen(host->libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    using SurfaceNative = void (*)(JNIEnv*, jclass, jint, jint);
    using KeyNative = void (*)(JNIEnv*, jclass, jint);
    auto surfaceCreated =
        reinterpret_cast<SurfaceNative>(dlsym(library, "Java_org_chores_engine_GameView_nativeSurfaceCreated"));
    auto keyReleased = reinterpret_cast<KeyNative>(dlsym(library, "Java_org_chores_engine_GameView_nativeKeyReleased"));
    ASSERT_NE(surfaceCreated, nullptr);
    ASSERT_NE(keyReleased, nullptr);
    bool attachedDuring = false;
    std::thread native([&] {
        surfaceCreated(nullptr, nullptr, 0, 0);
        keyReleased(nullptr, nullptr, kBackKey);
        JNIEnv* env = nullptr;
        attachedDuring = host->vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
    });
    native.join();
    // Another native thread after it, likely given the ended one's thread id, is not the render
    // thread: it is refused, and the VM does not know it, so the line gives its system name.
    std::thread([&] {
        pthread_setname_np(pthread_self(), "app native");
        keyReleased(nullptr, nullptr, kBackKey);
    }).join();
    dlclose(library);
    EXPECT_TRUE(attachedDuring);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"BackButtonClicked"});
    EXPECT_EQ(host->countInStderr("W/GameView: nativeKeyReleased called on thread \"app native\" (system thread "), 1);
    const std::vector<std::string> live = host->liveThreadNames();
    EXPECT_EQ(std::count(live.begin(), live.end(), "engine thread"), 0);
    EXPECT_EQ(std::count(live.begin(), live.end(), "render"), 1) << "the names are read right";
}

// Touches, keys, frames and pause must be handed over to the render thread; one that comes
// straight from the app's UI thread would race the frame, so it is refused and said once.
TEST_F(GameViewContract, ANativeFromAnotherThreadIsRefusedAndSaidOnce) {
    boot(1024, 768);
    host->frames(10);
    host->fromThread("ui", [&] {
        host->keyReleased(kBackKey);
        host->keyReleased(kBackKey);
        tapDesign(kPlay);   // began, a frame, ended, a frame
        host->pause();
    });
    EXPECT_TRUE(host->hostCalls().empty()) << "the back key reached the title";
    for (const char* native :
         {"nativeKeyReleased", "nativeTouchBegan", "nativeTouchEnded", "nativeFrame", "nativePause"})
        EXPECT_EQ(refusals(native, "ui"), 1) << native;
    EXPECT_EQ(host->countInStderr("W/GameView:"), 5) << "one line a native, none for the render thread";

    // The render thread still drives the game, which is where it was: the title, neither left for
    // character selection nor paused.
    host->frames(kTransitionFrames);
    tapDesign(kMore);
    host->keyReleased(kBackKey);
    EXPECT_EQ(host->hostCalls(), (std::vector<std::string>{"OpenMoreGame", "BackButtonClicked"}));
    EXPECT_EQ(host->countInStderr("W/GameView:"), 5);
}

// A surface view makes a new GL thread when it is attached again: it becomes the render thread.
TEST_F(GameViewContract, AViewAttachedAgainIsDrivenFromItsNewRenderThread) {
    boot(800, 480, SizeOrder::AfterCreation);
    host->frames(10);
    host->frames(2, 0.0f);
    const Picture before = host->picture();
    host->attachViewAgain("render 2");
    host->frames(1, 0.0f);
    expectTitleAt800x480(*host);
    EXPECT_EQ(differingPixels(before, host->picture()), 0) << "the title, drawn again on the new context";

    host->fromFormerRenderThread([&] { host->keyReleased(kBackKey); });
    EXPECT_TRUE(host->hostCalls().empty()) << "the former render thread reached the title";
    EXPECT_EQ(refusals("nativeKeyReleased", "render"), 1);
    host->keyReleased(kBackKey);
    EXPECT_EQ(host->hostCalls(), std::vector<std::string>{"BackButtonClicked"});
    EXPECT_EQ(host->countInStderr("W/GameView:"), 1)
        << "the new thread's calls, the GL attributes first, all went through";
}

}   // namespace
