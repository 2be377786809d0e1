// The host bridge against real Java hosts: each function reaches its method with its argument,
// the four fixed lines of the ad check, a host that lacks methods and one whose method throws.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/AdCall_Jni.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaMethods.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::HostVariant;

constexpr harness::ScreenSize kScreen{1024, 768};

// The bridge's fixed log lines, compared whole, so the odd spelling and the outer spaces count.
// kBefore comes first whatever the host; kCalled follows when the method was found, kLoaded when
// the host then answered true, and kMissing takes kCalled's place when the lookup failed.
const char* kBefore = " Befor ..... AdCall-jni Method Called on .....";
const char* kCalled = "AdCall-jni Method Called on .....";
const char* kLoaded = " Full Page is Loaded ";
const char* kMissing = "Static Method Not Available in Java Class.. Plz Define ";

// ExceptionCheck may be called with an exception pending and leaves it in place. A thread without
// an env counts as having none.
bool exceptionPending() {
    JNIEnv* env = engine::java::env();
    return env && env->ExceptionCheck();
}

// One bridge call and what the host should have recorded: the Java method's name, with the
// argument in parentheses if it takes one.
struct BridgeCall {
    const char* name;
    std::function<void()> call;
    const char* received;
};

class BridgeCalls : public testing::TestWithParam<BridgeCall> {};

TEST_P(BridgeCalls, ReachTheirHostMethodWithTheirArgument) {
    GameHarness h(kScreen);
    // Drops what start-up may have recorded, so that the list below holds this call alone.
    h.clearHostCalls();
    GetParam().call();
    // Comparing the whole list also fails on a second call or a wrong argument, not just on a
    // missing one.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{GetParam().received});
    EXPECT_FALSE(exceptionPending());
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores and wants no duplicates; hence the _true and _false endings.
INSTANTIATE_TEST_SUITE_P(
    AllEight, BridgeCalls,
    testing::Values(
        BridgeCall{"isFull_PageAdAvailable", [] { AdCall_Jni::isFull_PageAdAvailable(); }, "isInterstitialAvailable"},
        BridgeCall{"showFullScreenAd", [] { AdCall_Jni::showFullScreenAd(); }, "showInterstitial"},
        BridgeCall{"showSmallBanner", [] { AdCall_Jni::showSmallBanner(); }, "bannerEnabled"},
        BridgeCall{"SaveImageToJNI_true", [] { AdCall_Jni::SaveImageToJNI(true); }, "SaveImageAndroidJNI(true)"},
        BridgeCall{"SaveImageToJNI_false", [] { AdCall_Jni::SaveImageToJNI(false); }, "SaveImageAndroidJNI(false)"},
        BridgeCall{"ShareImageToJNI_true", [] { AdCall_Jni::ShareImageToJNI(true); }, "shareGame(true)"},
        BridgeCall{"ShareImageToJNI_false", [] { AdCall_Jni::ShareImageToJNI(false); }, "shareGame(false)"},
        BridgeCall{"MoreGame", [] { AdCall_Jni::MoreGame(); }, "OpenMoreGame"},
        BridgeCall{"RateGame", [] { AdCall_Jni::RateGame(); }, "openRateGame"},
        BridgeCall{"BackButtonClicked", [] { AdCall_Jni::BackButtonClicked(); }, "BackButtonClicked"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdCheck, AgainstAHostThatAnswersTrueLogsTheFirstThreeLinesAndReturnsTrue) {
    GameHarness h(kScreen, HostVariant::Recording);
    engine::Log::clear();
    EXPECT_TRUE(AdCall_Jni::isFull_PageAdAvailable());
    EXPECT_EQ(engine::Log::debugLines(), (std::vector<std::string>{kBefore, kCalled, kLoaded}));
}

TEST(AdCheck, AgainstAHostThatAnswersFalseLogsTheFirstTwoLinesAndReturnsFalse) {
    GameHarness h(kScreen, HostVariant::Throwing);   // its ad check answers false
    h.clearHostCalls();
    engine::Log::clear();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    // No third line here: the method was found and called, but its answer was false.
    EXPECT_EQ(engine::Log::debugLines(), (std::vector<std::string>{kBefore, kCalled}));
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"isInterstitialAvailable"});
}

TEST(AdCheck, AgainstAHostWithoutTheMethodLogsTheFirstAndFourthLinesAndReturnsFalse) {
    GameHarness h(kScreen, HostVariant::LackingMethods);
    engine::Log::clear();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    EXPECT_FALSE(exceptionPending());
    EXPECT_EQ(engine::Log::debugLines(), (std::vector<std::string>{kBefore, kMissing}));
    // The list was not cleared first, so this also demands that start-up recorded nothing on this
    // host.
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST(LackingHost, MissingMethodsAreSkippedAndTheOthersStillWork) {
    GameHarness h(kScreen, HostVariant::LackingMethods);
    h.clearHostCalls();
    AdCall_Jni::showFullScreenAd();
    EXPECT_FALSE(exceptionPending());
    // These calls come after the failed lookup on purpose: an exception left behind by it would
    // upset the JNI calls they make.
    AdCall_Jni::MoreGame();
    AdCall_Jni::SaveImageToJNI(true);
    EXPECT_EQ(h.hostCalls(), (std::vector<std::string>{"OpenMoreGame", "SaveImageAndroidJNI(true)"}));
}

TEST(ThrowingHost, AThrowingMethodIsLoggedInOneLineClearedAndTheGameGoesOn) {
    GameHarness h(kScreen, HostVariant::Throwing);
    h.clearHostCalls();
    engine::Log::clear();
    AdCall_Jni::showFullScreenAd();
    EXPECT_FALSE(exceptionPending());
    ASSERT_EQ(engine::Log::debugLines().size(), 1u);
    const std::string& line = engine::Log::debugLines()[0];
    EXPECT_NE(line.find("showInterstitial"), std::string::npos) << line;
    EXPECT_NE(line.find("java.lang.IllegalStateException"), std::string::npos) << line;
    EXPECT_NE(line.find("no ad network in this test"), std::string::npos) << line;
    // The VM stays usable: the next calls go through.
    AdCall_Jni::RateGame();
    EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable());
    // The throwing method is in the list too: it had recorded its call before it threw.
    EXPECT_EQ(h.hostCalls(), (std::vector<std::string>{"showInterstitial", "openRateGame", "isInterstitialAvailable"}));
}

TEST(JniLookup, FindsAStaticMethodAndYieldsEnvClassAndMethod) {
    GameHarness h(kScreen);
    engine::StaticMethod info;
    // (Z)V means one boolean argument and no result. A successful lookup hands the caller a local
    // reference to the class, which this test releases at its end.
    ASSERT_TRUE(engine::java::findStaticMethod(info, HOST_ACTIVITY_CLASS_PATH, "shareGame", "(Z)V"));
    EXPECT_EQ(info.env, engine::java::env());
    EXPECT_NE(info.owner, nullptr);
    EXPECT_NE(info.id, nullptr);
    info.env->DeleteLocalRef(info.owner);
}

struct Miss {
    const char* name;
    const char* classPath;
    const char* method;
    const char* signature;
};

class JniLookupMisses : public testing::TestWithParam<Miss> {};

TEST_P(JniLookupMisses, FailWithNoJavaExceptionLeftPending) {
    GameHarness h(kScreen);
    engine::Log::clear();
    engine::StaticMethod info;
    EXPECT_FALSE(engine::java::findStaticMethod(info, GetParam().classPath, GetParam().method, GetParam().signature));
    EXPECT_FALSE(exceptionPending());
    // Both stay null on a miss, so a caller has no reference to release.
    EXPECT_EQ(info.owner, nullptr);
    EXPECT_EQ(info.id, nullptr);
    // One system-log line naming what was looked for; the game's debug log stays the game's.
    EXPECT_TRUE(engine::Log::debugLines().empty());
    ASSERT_EQ(engine::Log::systemLines().size(), 1u);
    EXPECT_NE(engine::Log::systemLines()[0].text.find(GetParam().method), std::string::npos);
}

// The first case fails at the class. The other two name the real class and fail at the method, the
// last because the signature is part of the match: showInterstitial exists, but not with a boolean
// argument.
INSTANTIATE_TEST_SUITE_P(Cases, JniLookupMisses,
                         testing::Values(Miss{"NoSuchClass", "org/chores/game/NoSuchActivity", "showInterstitial",
                                              "()V"},
                                         Miss{"NoSuchMethod", HOST_ACTIVITY_CLASS_PATH, "launchRockets", "()V"},
                                         Miss{"WrongSignature", HOST_ACTIVITY_CLASS_PATH, "showInterstitial", "(Z)V"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JniLookup, AThreadTheVMHasNotSeenIsAttached) {
    GameHarness h(kScreen);
    bool found = false;
    // A JNIEnv belongs to one thread, and a new std::thread has none until it is attached; the
    // lookup has to do that itself.
    std::thread other([&] {
        engine::StaticMethod info;
        found = engine::java::findStaticMethod(info, HOST_ACTIVITY_CLASS_PATH, "bannerEnabled", "()V");
        if (found) info.env->DeleteLocalRef(info.owner);
        // An attached native thread must detach before it ends. The class reference goes first
        // because it is local to this thread's env.
        engine::java::vm()->DetachCurrentThread();
    });
    // Joining first makes found readable here without a race.
    other.join();
    EXPECT_TRUE(found);
}

}   // namespace
