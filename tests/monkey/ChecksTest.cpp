// The monkey's checks catch each fault they look for: a game that breaks a rule on purpose
// must be reported at the event that broke it, and a game that keeps them must not be.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioService.h"
#include "shell/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/monkey/Checks.h"
#include "tests/shell/ShellTestSupport.h"

using monkey::EventKind;

namespace {

class ChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        MUSIC = 1;
        SELECTED_CHAR = 0;
        game = std::make_unique<harness::GameHarness>();
        checks = std::make_unique<monkey::Checks>(*game);
    }
    void TearDown() override {
        checks.reset();
        game.reset();
        MUSIC = 1;
        SELECTED_CHAR = 0;
    }

    // One event of `kind` made by `send`; what the checks said after it.
    std::string event(EventKind kind, const std::function<void()>& send) {
        checks->before(kind);
        send();
        return checks->after(kind);
    }
    std::string frame() {
        return event(EventKind::Frame, [&] { game->frames(1); });
    }
    // Frames until one breaks a rule (or `count` pass).
    std::string frames(int count) {
        for (int i = 0; i < count; ++i)
            if (std::string fault = frame(); !fault.empty()) return fault;
        return {};
    }
    // A tap on the title's play button, as separate down and up events.
    std::string tapPlay() {
        const engine::Vec2 at = game->sceneToScreen(game->screen<HelloWorld>()->playButton->position());
        std::string fault = event(EventKind::Touch, [&] { game->touchDown(at.x, at.y); });
        if (fault.empty()) fault = event(EventKind::Touch, [&] { game->touchUp(at.x, at.y); });
        return fault;
    }

    std::unique_ptr<harness::GameHarness> game;
    std::unique_ptr<monkey::Checks> checks;
};

TEST_F(ChecksTest, AGameKeepingTheRulesPassesAndItsReplacedScreenIsFreed) {
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(tapPlay(), "");
    EXPECT_EQ(frames(60), "");
    ASSERT_NE(game->screen<Select_Charactor>(), nullptr);
    EXPECT_EQ(checks->watchedScenes(), 1u);   // the title and the transition are gone
    EXPECT_EQ(event(EventKind::Background, [&] { game->background(); }), "");
    EXPECT_EQ(event(EventKind::Foreground, [&] { game->foreground(); }), "");
}

TEST_F(ChecksTest, AReplacedSceneThatIsStillHeldIsReported) {
    EXPECT_EQ(frame(), "");
    engine::Scene* title = game->screenScene();
    title->hold();   // as a screen that keeps the scene it left would
    EXPECT_EQ(tapPlay(), "");
    const std::string fault = frames(60);
    EXPECT_NE(fault.find("a replaced scene (HelloWorld) is not freed"), std::string::npos) << fault;
    title->letGo();
}

TEST_F(ChecksTest, AScreenOutlivingItsSceneIsReported) {
    EXPECT_EQ(frame(), "");
    HelloWorld* title = game->screen<HelloWorld>();
    title->hold();
    EXPECT_EQ(tapPlay(), "");
    const std::string fault = frames(60);
    EXPECT_NE(fault.find("the screen HelloWorld outlives its freed scene"), std::string::npos) << fault;
    title->letGo();
}

TEST_F(ChecksTest, AnEffectStartedWhileTheSoundIsOffIsReported) {
    MUSIC = 0;
    const std::string fault =
        event(EventKind::Touch, [] { engine::AudioService::instance().playEffect("Button.mp3"); });
    EXPECT_EQ(fault, "effect 'Button.mp3' played with the sound off");
}

TEST_F(ChecksTest, TheSwitchingOffPopIsNotAnEffectWithTheSoundOff) {
    const std::string fault = event(EventKind::Touch, [] {
        engine::AudioService::instance().playEffect("Popup_Button.mp3");
        MUSIC = 0;
    });
    EXPECT_EQ(fault, "");
}

TEST_F(ChecksTest, TheTrackAfterAForegroundMustFollowTheSoundSwitch) {
    // Switched off without pausing the track: it still plays after the trip to the background.
    MUSIC = 0;
    EXPECT_EQ(event(EventKind::Background, [&] { game->background(); }), "");
    EXPECT_EQ(event(EventKind::Foreground, [&] { game->foreground(); }),
              "after a foreground the track plays while MUSIC is 0");
    // Switched on again while the track is paused, and the foreground does not resume it.
    engine::AudioService::instance().pauseTrack();
    EXPECT_EQ(event(EventKind::Foreground, [&] { MUSIC = 1; }),
              "after a foreground the track does not play while MUSIC is 1");
}

struct Globals {
    const char* name;
    int music, character;
    const char* fault;
};

class ChecksGlobals : public ChecksTest, public ::testing::WithParamInterface<Globals> {};

TEST_P(ChecksGlobals, OutOfRangeValuesAreReported) {
    const std::string fault = event(EventKind::Frame, [&] {
        MUSIC = GetParam().music;
        SELECTED_CHAR = GetParam().character;
        game->frames(1);
    });
    EXPECT_EQ(fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(Values, ChecksGlobals,
                         ::testing::Values(Globals{"SoundOffCharacterFour", 0, 4, ""},
                                           Globals{"SoundTwo", 2, 1, "MUSIC is 2 (0 or 1 expected)"},
                                           Globals{"SoundMinusOne", -1, 1, "MUSIC is -1 (0 or 1 expected)"},
                                           Globals{"CharacterFive", 1, 5, "SELECTED_CHAR is 5 (0 to 4 expected)"},
                                           Globals{"CharacterMinusOne", 1, -1,
                                                   "SELECTED_CHAR is -1 (0 to 4 expected)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
