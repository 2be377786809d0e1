// Start-up and the app's trips to the background: the native entry, GL attributes, launch, the
// background track, and pausing only while the sound is on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/runner/Application.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"
#include "engine/scene/Sprite.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::Boot;
using harness::GameHarness;
using harness::HostVariant;

// Sums the recorded audio calls with this op since the last clearCalls(); each comparison adds 1
// or 0. Counting shows a second start or a stray stop, which a look at the final playing state
// would miss.
int musicCalls(const GameHarness& h, const std::string& op) {
    int n = 0;
    for (const auto& call : h.audio().calls()) n += call.op == op;
    return n;
}

// Each at a 4:3 and a 16:9 screen.
class Startup : public testing::TestWithParam<harness::ScreenSize> {};
// Kept apart from Startup so that each group is instantiated and named on its own. gtest runs a
// TEST_P only for suites that are instantiated, as done at the end of the file.
class Lifecycle : public testing::TestWithParam<harness::ScreenSize> {};

// Walks the boot by hand in three steps, load, context settings, launch, and checks after each
// what exists and what does not exist yet.
TEST_P(Startup, RunsNativeEntryThenGLAttributesThenLaunchWithTheTitle) {
    GameHarness h(GetParam(), HostVariant::Recording, Boot::Manual);
    // The log is static and outlives a harness, so lines of earlier tests would upset the count of
    // exactly one below.
    engine::Log::clear();
    ASSERT_EQ(engine::Application::instance(), nullptr);

    h.loadLibrary();
    // The native entry: one system-log line at debug priority, then the application object.
    ASSERT_EQ(engine::Log::systemLines().size(), 1u);
    EXPECT_EQ(engine::Log::systemLines()[0].priority, 3);
    EXPECT_EQ(engine::Log::systemLines()[0].tag, "main");
    EXPECT_EQ(engine::Log::systemLines()[0].text, "game_library_loaded");
    EXPECT_NE(engine::Application::instance(), nullptr);
    // Loading creates the application object but shows no scene and plays nothing; both wait for
    // launch.
    EXPECT_EQ(h.runner().shownScene(), nullptr);
    EXPECT_TRUE(h.audio().calls().empty());

    const engine::ContextSettings attrs = h.requestContextSettings();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    // The same settings must also be readable from View, where they are held statically.
    EXPECT_EQ(engine::View::contextSettings().depthBits, 24);
    EXPECT_EQ(h.runner().shownScene(), nullptr);

    EXPECT_TRUE(h.launch());
    EXPECT_NE(h.screen<HelloWorld>(), nullptr);
    // Still one line: neither the context request nor launch adds to the system log.
    EXPECT_EQ(engine::Log::systemLines().size(), 1u);
}

// The harness boots fully here, so launch has already run when the first check reads the audio
// state.
TEST_P(Startup, StartsTheBackgroundTrackLoopingOnceAtLaunch) {
    GameHarness h(GetParam());
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(SELECTED_CHAR, 0);
    EXPECT_EQ(h.audio().musicFile(), "BG.mp3");
    EXPECT_TRUE(h.audio().musicLooping());
    EXPECT_TRUE(h.audio().isTrackPlaying());
    // musicFile() and isTrackPlaying() would look the same after two starts; only the count proves
    // a single one.
    EXPECT_EQ(musicCalls(h, "playTrack"), 1);

    // It keeps looping across scene changes: nothing starts or stops it again.
    shelltest::openLevelSelect(h, 2);
    // Going back from level select adds another scene change, and settle() lets it finish before
    // the calls are counted again.
    shelltest::tapNode(h, h.screen<Level_Screen>()->backButton);
    h.settle();
    EXPECT_EQ(musicCalls(h, "playTrack"), 1);
    EXPECT_EQ(musicCalls(h, "stopTrack"), 0);
}

TEST_P(Startup, LaunchTurnsStatisticsOffAndSetsTheFrameIntervalWhateverTheEngineHad) {
    GameHarness h(GetParam(), HostVariant::Recording, Boot::Manual);
    h.loadLibrary();
    h.requestContextSettings();
    // The engine's own defaults already match, so start from other values to see launch set them.
    h.runner().showStatistics(true);
    // 1/30 s is twice the expected 1/60 s, so the check after launch can pass only if launch
    // writes the value.
    h.runner().setFrameInterval(1.0 / 30.0);
    ASSERT_TRUE(h.launch());
    EXPECT_FALSE(h.runner().showsStatistics());
    EXPECT_NEAR(h.runner().frameInterval(), 1.0 / 60.0, 1e-9);
}

TEST_P(Startup, LaunchWithoutAHostViewMakesTheGamesOwnView) {
    GameHarness h(GetParam(), HostVariant::Recording, Boot::Manual);
    h.loadLibrary();
    h.requestContextSettings();
    // Takes away the view the harness supplied. With one still in place, launch would keep it, as
    // StartupOnScreen checks through the title "GameHarness".
    h.runner().setView(nullptr);
    ASSERT_TRUE(engine::platform::launch(nullptr));
    ASSERT_NE(h.runner().view(), nullptr);
    // The title tells the game's own view from the harness's, which is named "GameHarness".
    EXPECT_EQ(h.runner().view()->title(), "My Game");
    EXPECT_NE(h.screen<HelloWorld>(), nullptr);
}

class StartupOnScreen : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(StartupOnScreen, SetsStatisticsOffAndTheFixedHeightDesignResolution) {
    GameHarness h(GetParam());
    engine::SceneRunner& runner = h.runner();
    EXPECT_FALSE(runner.showsStatistics());
    ASSERT_NE(runner.view(), nullptr);
    EXPECT_EQ(runner.view()->title(), "GameHarness");   // the host's view is kept
    EXPECT_EQ(runner.view()->designResolution(), engine::Size(1024, 768));

    // The design height stays 768 and the width follows the screen shape: 1024 at 4:3, about 1365
    // at 16:9. The x scale is therefore 1 or about 1.33, while the y scale stays 1.
    const float width = shelltest::visibleWidthOf(GetParam());
    EXPECT_EQ(runner.visibleSize(), engine::Size(width, 768));
    HelloWorld* title = h.screen<HelloWorld>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->visibleSize, engine::Size(width, 768));
    EXPECT_FLOAT_EQ(title->designScaleX, width / 1024.0f);
    EXPECT_FLOAT_EQ(title->designScaleY, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartupOnScreen, testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                         shelltest::screenName);

TEST_P(Lifecycle, BackgroundStopsTheLoopAndPausesTrackThenEffectsWhileSoundIsOn) {
    GameHarness h(GetParam());
    // Drops the calls made during launch, so that entries 0 and 1 below belong to the trip to the
    // background.
    h.audio().clearCalls();
    h.background();
    EXPECT_FALSE(h.runner().framesRunning());
    // An ASSERT, because the next lines index the list and would read past its end if a call were
    // missing.
    ASSERT_EQ(h.audio().calls().size(), 2u);
    EXPECT_EQ(h.audio().calls()[0].op, "pauseTrack");
    EXPECT_EQ(h.audio().calls()[1].op, "pauseEffects");
    EXPECT_TRUE(h.audio().musicPaused());
    EXPECT_TRUE(h.audio().effectsPaused());

    // The stopped loop runs no frame: the title's timers wait.
    const auto frames = h.runner().frameCount();
    // A running loop would draw about 60 frames in this second.
    h.advance(1.0f);
    EXPECT_EQ(h.runner().frameCount(), frames);

    h.audio().clearCalls();
    h.foreground();
    EXPECT_TRUE(h.runner().framesRunning());
    ASSERT_EQ(h.audio().calls().size(), 2u);
    EXPECT_EQ(h.audio().calls()[0].op, "resumeTrack");
    EXPECT_EQ(h.audio().calls()[1].op, "resumeEffects");
    EXPECT_FALSE(h.audio().musicPaused());
    EXPECT_FALSE(h.audio().effectsPaused());
    h.frames(1);
    // Exactly one more frame: the second spent in the background is not caught up.
    EXPECT_EQ(h.runner().frameCount(), frames + 1);
}

TEST_P(Lifecycle, WithSoundOffBackgroundAndForegroundTouchNoAudio) {
    GameHarness h(GetParam());
    MUSIC = 0;   // as the levels' sound switch leaves it
    h.audio().clearCalls();
    h.background();
    // The loop stops and restarts whatever the sound setting; only the audio calls depend on
    // MUSIC.
    EXPECT_FALSE(h.runner().framesRunning());
    h.foreground();
    EXPECT_TRUE(h.runner().framesRunning());
    EXPECT_TRUE(h.audio().calls().empty());
    // MUSIC is not part of the harness object, so the test puts it back by hand for those that
    // follow.
    MUSIC = 1;
}

TEST_P(Lifecycle, WithSoundOffAtLaunchNoTrackStarts) {
    GameHarness h(GetParam(), HostVariant::Recording, Boot::Manual);
    // Set before the boot steps, since launch decides from it whether to start the track.
    MUSIC = 0;
    h.loadLibrary();
    h.requestContextSettings();
    h.launch();
    EXPECT_EQ(musicCalls(h, "playTrack"), 0);
    EXPECT_NE(h.screen<HelloWorld>(), nullptr);
    MUSIC = 1;
}

INSTANTIATE_TEST_SUITE_P(Screens, Startup, testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                         shelltest::screenName);
INSTANTIATE_TEST_SUITE_P(Screens, Lifecycle, testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                         shelltest::screenName);

}   // namespace
