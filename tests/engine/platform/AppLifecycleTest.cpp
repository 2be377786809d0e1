// What a host calls, in order, reaches the application and the runner.
#include "engine/platform/AppLifecycle.h"
#include "engine/runner/Application.h"
#include "engine/runner/View.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

// Notes each host call by name in the order it arrives, so a test can compare the whole sequence
// at once.
class JournalApp : public engine::Application {
public:
    std::vector<std::string> calls;
    bool launchFinished() override {
        calls.push_back("launchFinished");
        return true;
    }
    void enteredBackground() override { calls.push_back("background"); }
    void enteringForeground() override { calls.push_back("foreground"); }
    // Settings go to View, not back to the caller. The 16 depth bits let the test see that the
    // host is given what the application chose.
    void chooseContextSettings() override {
        calls.push_back("attrs");
        engine::ContextSettings attrs;
        attrs.depthBits = 16;
        engine::View::setContextSettings(attrs);
    }
};

class AppLifecycleTest : public EngineTest {};

// The application registers itself when constructed and is unregistered when destroyed. The inner
// block ends its life early, so both changes can be checked.
TEST_F(AppLifecycleTest, HostCallsReachTheRegisteredApplicationInOrder) {
    EXPECT_EQ(engine::Application::instance(), nullptr);
    {
        JournalApp app;
        EXPECT_EQ(engine::Application::instance(), &app);
        EXPECT_EQ(engine::platform::requestContextSettings().depthBits, 16);
        engine::View* view = engine::View::withPixelSize("host", 1280, 720);
        EXPECT_TRUE(engine::platform::launch(view));
        EXPECT_EQ(h.runner().view(), view);
        engine::platform::enterBackground();
        engine::platform::enterForeground();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launchFinished", "background", "foreground"}));
        // Placed after the comparison of the journal, so that this second launch cannot affect it.
        EXPECT_TRUE(engine::platform::launch(nullptr));   // no view: the one set stays
        EXPECT_EQ(h.runner().view(), view);
    }
    EXPECT_EQ(engine::Application::instance(), nullptr);
}

TEST_F(AppLifecycleTest, FrameIntervalGoesToTheSceneRunnerAndEachFrameRunsItsLoopOnce) {
    JournalApp app;
    app.setFrameInterval(1.0f / 30);
    EXPECT_NEAR(h.runner().frameInterval(), 1.0 / 30, 1e-7);
    const auto before = h.runner().frameCount();
    // 0.016 s is shorter than the 1/30 s interval, yet the loop runs: the interval is passed on
    // for pacing, and one host call is one frame.
    engine::platform::frame(0.016f);
    EXPECT_EQ(h.runner().frameCount(), before + 1);
}

// Stops the frames first, so that finding them running after shutdown shows a return to the
// starting state and not a leftover. The second harness then has to work from scratch, input
// included.
TEST_F(AppLifecycleTest, ShutdownLetsTheEngineBootAgainInTheSameProcess) {
    RecordingLayer* layer = runRecordingScene();
    h.runner().stopFrames();
    h.runner().showStatistics(false);
    (void)layer;
    h.runner().shutdown();
    EXPECT_EQ(h.runner().shownScene(), nullptr);
    EXPECT_EQ(h.runner().view(), nullptr);
    EXPECT_TRUE(h.runner().framesRunning());
    harness::EngineHarness again({800, 600});
    PictureFolder morePictures;
    RecordingLayer* second = RecordingLayer::create();
    auto* scene = engine::Scene::create();
    scene->addChild(second);
    again.runner().start(scene);
    again.tap(10, 10);
    // One tap is two events, a touch beginning and a touch ending. More would mean input reaching
    // the layer twice.
    EXPECT_EQ(second->events.size(), 2u);
}

}   // namespace
}   // namespace enginetest
