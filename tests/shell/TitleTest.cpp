// The title: its layout at both screen shapes, the title's fall, pulse and rocking, the four blink
// rhythms, and what play, more, rate and the keys do, with and without sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::GameHarness;
using harness::kFrameTime;
using shelltest::runningTransition;
using shelltest::tapNode;

// Boots a fresh game for each test and keeps its title at hand. The members initialise in order of
// declaration, so h must stay first: title and the tests' scene all come from it.
class TitleOnScreen : public testing::TestWithParam<harness::ScreenSize> {
protected:
    GameHarness h{GetParam()};
    // Null if another screen is showing, which is why the tests begin with an ASSERT. The pointer
    // is not owned here, so don't use it once the title scene has been replaced.
    HelloWorld* title = h.screen<HelloWorld>();
    // The horizontal design scale: 1 at 4:3, about 1.33 at 16:9. Vertical values need no factor,
    // because the design height is fixed.
    float sx = shelltest::visibleWidthOf(GetParam()) / 1024.0f;
};

// One expected row of the layout table. Only the x of the design point is multiplied by sx when
// compared.
struct Placement {
    const char* file;
    engine::Vec2 design;
    float widthFactor;   // the built x scale, in design scales
    int z;
};

TEST_P(TitleOnScreen, PlacesEveryNodeAtItsDesignPointScaleAndDrawOrder) {
    ASSERT_NE(title, nullptr);
    // Paired by index with the expected table below, so a node added to or moved in one list needs
    // the same change in the other.
    const engine::Sprite* sprites[] = {title->characterSprite[0], title->eyeSprite[0],       title->characterSprite[1],
                                       title->eyeSprite[1],       title->characterSprite[2], title->eyeSprite[2],
                                       title->characterSprite[3], title->eyeSprite[3],       title->tableSprite,
                                       title->flowerSprite,       title->titleSprite,        title->playButton,
                                       title->moreButton,         title->rateButton};
    const Placement expected[] = {
        {"main_char_01.png", {141.610565f, 238.240067f}, 1, 0},
        {"main_char_01_eye.png", {140.612198f, 294.148132f}, 1, 0},
        {"main_char_02.png", {401.183594f, 204.295929f}, 1, 0},
        {"main_char_02_eye.png", {420.152344f, 265.195709f}, 1, 0},
        {"main_char_03.png", {639.791016f, 283.166168f}, 1, 0},
        {"main_char_03_eye.png", {640.789368f, 381.005249f}, 1, 0},
        {"main_char_04.png", {882.391968f, 272.184265f}, 1, 0},
        {"main_char_04_eye.png", {885.386963f, 373.018372f}, 1, 0},
        {"table.png", {772.572571f, 94.476562f}, 1, 0},
        {"flower.png", {198.516953f, 45.55706f}, 1, 0},
        {"label.png", {297.35437f, 1722.772034f}, 1, Z_TITLE},
        {"main_play.png", {512, 118.437141f}, 0.8f, 0},
        {"More_Btn.png", {80, 100}, 0.8f, Z_CORNER_BUTTON},
        {"Rate_Btn.png", {950, 100}, 0.8f, Z_CORNER_BUTTON},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].file);
        // Stops before the dereferences below if a node was never built.
        ASSERT_NE(sprites[i], nullptr);
        EXPECT_EQ(sprites[i]->fileName(), expected[i].file);
        EXPECT_FLOAT_EQ(sprites[i]->position().x, expected[i].design.x * sx);
        EXPECT_FLOAT_EQ(sprites[i]->position().y, expected[i].design.y);
        // At 4:3 the play button's 0.8 stays 0.8; at 16:9 it becomes about 1.07, while its y scale
        // stays 1.
        EXPECT_FLOAT_EQ(sprites[i]->scaleX(), expected[i].widthFactor * sx);
        EXPECT_FLOAT_EQ(sprites[i]->scaleY(), 1.0f);
        EXPECT_EQ(sprites[i]->z(), expected[i].z);
        EXPECT_EQ(sprites[i]->parent(), title);
    }
    EXPECT_EQ(title->background->fileName(), "mainscreen_bg.png");
    EXPECT_EQ(title->background->position(), engine::Vec2(512 * sx, 384));
    EXPECT_FLOAT_EQ(title->background->scaleX(), sx);
    ASSERT_NE(title->backgroundStars, nullptr);
    EXPECT_EQ(title->backgroundStars->position(), engine::Vec2(512 * sx, 384));

    // Draw order: the nodes of order 0 in the order of adding, then the title (1), then the two
    // corner buttons (5).
    const HelloWorld* t = title;
    const std::vector<const engine::Node*> added = {
        t->background,         t->backgroundStars, t->characterSprite[0], t->eyeSprite[0],
        t->characterSprite[1], t->eyeSprite[1],    t->characterSprite[2], t->eyeSprite[2],
        t->characterSprite[3], t->eyeSprite[3],    t->tableSprite,        t->flowerSprite,
        t->titleSprite,        t->playButton,      t->moreButton,         t->rateButton};
    // Only one pair differs between adding and drawing: the other raised nodes, the corner
    // buttons, are added last anyway.
    std::vector<const engine::Node*> drawn = added;
    std::swap(drawn[12], drawn[13]);   // play (0) before the title (1)
    shelltest::expectDrawAndAddingOrder(title, drawn, added);
}

// Records the label on every frame for 4 s, checks the waiting and resting phases as they pass,
// then reads the extremes and single moments from the recorded samples.
TEST_P(TitleOnScreen, TitleFallsInWithEaseThenPulsesAndRocks) {
    ASSERT_NE(title, nullptr);
    engine::Sprite* label = title->titleSprite;
    const float startY = 1722.772034f, restY = 522.772034f;
    // The scale extremes start at impossible values, so that the first sample counted replaces
    // them.
    float lowest = startY, highest = startY, minRotation = 0, maxRotation = 0, minScale = 1e9f, maxScaleAfterFall = 0;
    std::vector<float> ys, rotations, scales;
    for (int frame = 1; frame <= 240; ++frame) {   // 4 s
        h.frames(1);
        const float t = frame * kFrameTime;
        ys.push_back(label->position().y);
        rotations.push_back(label->rotation());
        scales.push_back(label->scaleY());
        lowest = std::min(lowest, label->position().y);
        highest = std::max(highest, label->position().y);
        minRotation = std::min(minRotation, label->rotation());
        maxRotation = std::max(maxRotation, label->rotation());
        minScale = std::min(minScale, label->scaleY());
        // Before the pulse begins the scale is already 1, so a maximum over the whole run would
        // prove nothing. Counting from 1.3 s, after the low of 0.9 at 1.2 s, shows that the pulse
        // really comes back.
        if (t > 1.3f) maxScaleAfterFall = std::max(maxScaleAfterFall, label->scaleY());
        // The limit lies a little below the 0.2 s wait, so a frame of timing difference cannot
        // fail the check.
        if (t < 0.18f) {
            EXPECT_FLOAT_EQ(label->position().y, startY) << "the title waits 0.2 s, t=" << t;
            EXPECT_FLOAT_EQ(label->rotation(), 0) << t;
        }
        // The fall lasts from 0.2 s to 1.2 s; the extra 0.05 s leaves three frames for it to land.
        // Rocking and pulsing go on but must not move the label.
        if (t > 1.25f) {
            EXPECT_FLOAT_EQ(label->position().y, restY) << "resting after 1.2 s, t=" << t;
        }
        EXPECT_FLOAT_EQ(label->position().x, 297.35437f * sx);
    }
    // Ease back in-out: it first pulls back above its start and overshoots below its rest.
    EXPECT_GT(highest, startY + 10);
    // The margin of 10 units makes a plain ease, which stays between start and rest, fail here.
    EXPECT_LT(lowest, restY - 10);
    // Half way through the fall (0.7 s) it is near the middle.
    EXPECT_NEAR(ys[41], (startY + restY) / 2, 120.0f);
    // Rocking between -3 and 3 degrees, pulsing between 0.9 and 1 of the design scale.
    EXPECT_NEAR(maxRotation, 3.0f, 0.05f);
    EXPECT_NEAR(minRotation, -3.0f, 0.05f);
    EXPECT_NEAR(minScale, 0.9f, 0.002f);
    EXPECT_NEAR(maxScaleAfterFall, 1.0f, 0.002f);
    // A ratio of sx at the last sample means that x and y were scaled by the same pulse factor,
    // whatever its phase.
    EXPECT_NEAR(label->scaleX() / label->scaleY(), sx, 1e-4f);   // both axes pulse together

    // From 0.2 s: rocking legs of 0.5 s (to 3, then to -3 degrees) and pulse legs of 1.0 s (to 0.9,
    // then back to 1), all within about a frame.
    auto at = [](const std::vector<float>& samples, float t) { return samples[static_cast<std::size_t>(t * 60) - 1]; };
    // Sample 0 is frame 1, so 1.2 s reads index 71. A leg from 3 to -3 degrees takes 30 frames, on
    // average 0.2 degrees a frame, so the tolerance of 0.25 allows about one frame.
    const std::pair<float, float> rocking[] = {{0.7f, 3}, {0.95f, 0}, {1.2f, -3}, {1.7f, 3}, {2.2f, -3}, {3.2f, -3}};
    for (const auto& [t, degrees] : rocking) EXPECT_NEAR(at(rotations, t), degrees, 0.25f) << "rotation at " << t;
    // The pulse moves 0.1 in 60 frames, about 0.0017 a frame, so 0.003 allows between one and two
    // frames. The entry at 3.2 s shows that the cycle repeats.
    const std::pair<float, float> pulse[] = {{1.2f, 0.9f}, {1.7f, 0.95f}, {2.2f, 1.0f}, {3.2f, 0.9f}};
    for (const auto& [t, scale] : pulse) EXPECT_NEAR(at(scales, t), scale, 0.003f) << "scale at " << t;
}

// The rocking and the pulse repeat for ever: after ten rounds of each they still swing between
// their two ends on their own rhythm (legs of 0.5 s and 1.0 s from 0.2 s after the entry).
TEST_P(TitleOnScreen, TheTitleStillRocksAndPulsesAfterTenRounds) {
    ASSERT_NE(title, nullptr);
    const engine::Sprite* label = title->titleSprite;
    h.advance(10.7f);   // 0.2 s + 21 rocking legs: at +3 degrees
    EXPECT_NEAR(label->rotation(), 3.0f, 0.25f);
    h.advance(0.5f);   // 22 legs: -3 degrees; 11 pulse legs: at 0.9
    EXPECT_NEAR(label->rotation(), -3.0f, 0.25f);
    EXPECT_NEAR(label->scaleY(), 0.9f, 0.003f);
    h.advance(1.0f);   // 12 pulse legs: back at the design scale
    EXPECT_NEAR(label->scaleY(), 1.0f, 0.003f);
    EXPECT_NEAR(label->scaleX(), sx, 0.003f * sx);
    EXPECT_NEAR(label->rotation(), -3.0f, 0.25f);
    EXPECT_EQ(label->runningActionCount(), 2u) << "the rocking and the pulse; the fall has ended";
}

// Logs every picture change of the four eyes over 5 s, then checks each eye's list for its first
// blink, the alternation and the time each picture is held.
TEST_P(TitleOnScreen, EachEyeBlinksOnItsOwnRhythm) {
    ASSERT_NE(title, nullptr);
    const char* open[] = {"main_char_01_eye.png", "main_char_02_eye.png", "main_char_03_eye.png",
                          "main_char_04_eye.png"};
    // In seconds from the start, in the order of eyeSprite.
    const float firstShut[] = {0.3f, 0.6f, 1.2f, 1.5f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(title->eyeSprite[i]->fileName(), open[i]);

    // All four eyes are sampled in the same run.
    std::vector<std::vector<std::pair<int, std::string>>> changes(4);
    std::string last[4];
    for (int i = 0; i < 4; ++i) last[i] = title->eyeSprite[i]->fileName();
    // Long enough for the slowest eye: starting at 1.5 s it changes at about 1.5, 1.6, 3.1, 3.2,
    // 4.7 and 4.8 s, above the four changes required below.
    for (int frame = 1; frame <= 300; ++frame) {   // 5 s
        h.frames(1);
        for (int i = 0; i < 4; ++i) {
            const std::string& now = title->eyeSprite[i]->fileName();
            // The assignment updates the last seen name and passes it on to the list, so
            // neighbouring entries of an eye always differ.
            if (now != last[i]) changes[i].emplace_back(frame, last[i] = now);
        }
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(open[i]);
        // Guards the access to entry 0 and makes sure that at least one full shut and open period
        // is measured.
        ASSERT_GE(changes[i].size(), 4u);
        // Shut at its first time, then shut 0.1 s and open 1.5 s, forever.
        EXPECT_NEAR(changes[i][0].first * kFrameTime, firstShut[i], 2.5f * kFrameTime);
        for (std::size_t k = 0; k < changes[i].size(); ++k) {
            // Each eye starts open, so the even entries are the shutting ones.
            const bool shut = k % 2 == 0;
            EXPECT_EQ(changes[i][k].second, shut ? "main_char_eye_close.png" : open[i]);
            // The last change has no successor, so how long its picture was held is unknown.
            if (k + 1 < changes[i].size()) {
                // Shut at frame 18 and open again at frame 24, for example, gives 6 frames, or 0.1
                // s.
                const float held = (changes[i][k + 1].first - changes[i][k].first) * kFrameTime;
                EXPECT_NEAR(held, shut ? 0.1f : 1.5f, 1.5f * kFrameTime) << "change " << k;
            }
        }
        // A picture switch keeps the eye where it was, at its scale.
        EXPECT_FLOAT_EQ(title->eyeSprite[i]->scaleX(), sx);
    }
}

// Presses without releasing, so that the sound, the pulse and the fade are all seen to start from
// the touch going down.
TEST_P(TitleOnScreen, PlayPulsesWiderAndFadesToCharacterSelection) {
    ASSERT_NE(title, nullptr);
    // Clears what launch recorded, so that the effects list holds only the button's sound.
    h.audio().clearCalls();
    shelltest::pressNode(h, title->playButton);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    shelltest::expectEffectsPlayedPlainly(h);
    // Built at 0.8 of the design width, it pulses to 1.1 on both axes and comes back to 1.0,
    // while the fade (30 frames) runs.
    shelltest::expectPressPulse(h, {title->playButton}, {0.8f * sx, 1}, {1.1f * sx, 1.1f}, {sx, 1});
    engine::SceneTransition* fade = runningTransition(h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), engine::SceneTransition::Kind::FadeThroughBlack);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    // While the fade runs the title is still the outgoing scene, so the destination is read from
    // the transition: the first child of the incoming scene is the screen layer.
    EXPECT_NE(dynamic_cast<Select_Charactor*>(fade->incoming()->children().front()), nullptr);
    // Ends the touch that pressNode left down. After settle() the title has been replaced and its
    // pointer must not be used.
    h.touchUp(0, 0);
    h.settle();
    ASSERT_NE(h.screen<Select_Charactor>(), nullptr);
    // Play stays inside the game; only more, rate and the back key call the host.
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST_P(TitleOnScreen, PlayWithSoundOffIsSilentAndStillLeaves) {
    ASSERT_NE(title, nullptr);
    // Switched off after the boot, so only the button's handling sees the change.
    MUSIC = 0;
    h.audio().clearCalls();
    tapNode(h, title->playButton);
    h.settle();
    EXPECT_NE(h.screen<Select_Charactor>(), nullptr);
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
    MUSIC = 1;
}

TEST_P(TitleOnScreen, PlayWorksAtOnceWhileTheTitleIsStillFalling) {
    ASSERT_NE(title, nullptr);
    h.frames(20);   // 0.33 s: the title is on its way down
    tapNode(h, title->playButton);
    // The press is accepted during the fall, which ends only at 1.2 s; the button does not wait
    // for the entrance.
    EXPECT_NE(runningTransition(h), nullptr);
}

// One row for each button that calls out to the host.
struct HostButton {
    const char* name;
    // A pointer to member, because the parameters are built before any title exists; each test
    // applies it to its own title.
    engine::Sprite* HelloWorld::*button;
    const char* hostCall;
};

// Uses its own parameter tuple of screen, button and MUSIC value, so it cannot share
// TitleOnScreen's fixture and boots the harness in the test body.
class TitleHostButtons : public testing::TestWithParam<std::tuple<harness::ScreenSize, HostButton, int>> {};

TEST_P(TitleHostButtons, CallTheHostWithTheSparkleOnlyWhileSoundIsOn) {
    const auto& [size, button, music] = GetParam();
    GameHarness h(size);
    HelloWorld* title = h.screen<HelloWorld>();
    ASSERT_NE(title, nullptr);
    // Set after the boot, so the launch is the same for both values and only the tap differs.
    MUSIC = music;
    h.audio().clearCalls();
    const float scaleBefore = (title->*button.button)->scaleX();
    tapNode(h, title->*button.button);
    // Comparing the whole list also rules out a second call, such as one for the release of the
    // touch. The call is made with the sound off too.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{button.hostCall});
    EXPECT_EQ(h.audio().effectsPlayed(),
              music == 1 ? std::vector<std::string>{"Sparkle_S_4.mp3"} : std::vector<std::string>{});
    shelltest::expectEffectsPlayedPlainly(h);
    // No pulse and no scene change: the title runs on.
    h.frames(30);
    // The 30 frames last as long as play's fade, so a pulse or a scene change started by the tap
    // would have had time to show.
    EXPECT_FLOAT_EQ((title->*button.button)->scaleX(), scaleBefore);
    EXPECT_EQ(runningTransition(h), nullptr);
    // The same pointer as before, so the title was not rebuilt either.
    EXPECT_EQ(h.screen<HelloWorld>(), title);
    MUSIC = 1;
}

// Two screens, two buttons and two sound settings make eight tests.
INSTANTIATE_TEST_SUITE_P(Buttons, TitleHostButtons,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(HostButton{"More", &HelloWorld::moreButton, "OpenMoreGame"},
                                                          HostButton{"Rate", &HelloWorld::rateButton, "openRateGame"}),
                                          testing::Values(1, 0)),
                         [](const auto& info) {
                             // gtest needs a unique name for each case, so the name joins button,
                             // screen width and sound setting.
                             return std::string(std::get<1>(info.param).name) + "_" +
                                 std::to_string(std::get<0>(info.param).width) +
                                 (std::get<2>(info.param) ? "_SoundOn" : "_SoundOff");
                         });

TEST_P(TitleOnScreen, BackKeyCallsTheHostAndTheTitleStays) {
    ASSERT_NE(title, nullptr);
    h.audio().clearCalls();
    h.backKey();
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"BackButtonClicked"});
    // Gives a scene change half a second to show itself before the title is checked.
    h.frames(30);
    EXPECT_EQ(h.screen<HelloWorld>(), title);
    EXPECT_EQ(runningTransition(h), nullptr);
    // Looks at all audio calls, not just effects, so the background track must be left alone too.
    EXPECT_TRUE(h.audio().calls().empty());
}

TEST_P(TitleOnScreen, OtherKeysDoNothing) {
    ASSERT_NE(title, nullptr);
    h.audio().clearCalls();
    // The keys are sent one after another and judged together: a single host call, sound or scene
    // change from one of them fails the test.
    for (int key : {0, 4, 5, 7, 66, 82}) h.keyUp(key);
    h.frames(30);
    EXPECT_TRUE(h.hostCalls().empty());
    EXPECT_EQ(h.screen<HelloWorld>(), title);
    EXPECT_EQ(runningTransition(h), nullptr);
    EXPECT_TRUE(h.audio().calls().empty());
}

TEST_P(TitleOnScreen, TapOnDecorationIsClaimedAndLogsItsEnd) {
    ASSERT_NE(title, nullptr);
    h.audio().clearCalls();
    h.tapScene(title->tableSprite->position());
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
    EXPECT_TRUE(h.hostCalls().empty());
    ASSERT_EQ(h.screen<HelloWorld>(), title);
    // The line carries the touch in the layer's coordinates.
    const engine::Vec2 at = title->touchLocation;
    EXPECT_NEAR(at.x, title->tableSprite->position().x, 1.0f);
    EXPECT_NEAR(at.y, title->tableSprite->position().y, 1.0f);
    EXPECT_TRUE(h.logged(engine::format("x==>%f,y==>%f", at.x, at.y)));
}

// Both inputs tried here would normally leave a host call, so an empty list shows that the
// outgoing title no longer receives them.
TEST_P(TitleOnScreen, NoTapOrKeyReachesTheTitleOnceItsFadeHasStarted) {
    ASSERT_NE(title, nullptr);
    tapNode(h, title->playButton);
    ASSERT_NE(runningTransition(h), nullptr);
    // Removes what the tap on play recorded, leaving only the effects of the input during the
    // fade.
    h.clearHostCalls();
    h.audio().clearCalls();
    h.backKey();
    // The title still exists while it fades out, so its button's position can still be read.
    h.tapScene(title->moreButton->position());
    EXPECT_TRUE(h.hostCalls().empty());
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
}

TEST_P(TitleOnScreen, ATouchOnTwoButtonsActsOnBothInTheHandlersOrder) {
    ASSERT_NE(title, nullptr);
    // The buttons lie apart; put rate over play so that one touch hits both.
    title->rateButton->setPosition(title->playButton->position());
    h.audio().clearCalls();
    shelltest::pressNode(h, title->playButton);
    // The order of the sounds gives the order of handling: play first, then rate. The handler does
    // not stop at the first button hit.
    EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Sparkle_S_4.mp3"}));
    // Play makes no host call, so rate's is the only one.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"openRateGame"});
    h.frames(1);
    ASSERT_NE(runningTransition(h), nullptr);
    // Rate's action does not cancel play's: the fade still leads to character selection.
    EXPECT_NE(dynamic_cast<Select_Charactor*>(runningTransition(h)->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
}

// Runs each TitleOnScreen test once per screen shape, so every position is checked with a scale of
// 1 and with a wider one.
INSTANTIATE_TEST_SUITE_P(Screens, TitleOnScreen, testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                         shelltest::screenName);

}   // namespace
