// The intro character and the intro's steps, played on level 1.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Seconds since the level button was tapped; the level's timers count from the fade's start,
// which is the frame after the tap.
class IntroClock {
public:
    explicit IntroClock(Level1Player& p) : p_(p) {}
    // Runs up to an absolute time, not for a duration. Each target is rounded from zero, so
    // rounding errors do not add up: 1.1 s is frame 66 and 2.9 s is frame 174, so going from one
    // to the other runs 108 frames. Successive times must not decrease.
    void to(float seconds) {
        const int target = static_cast<int>(std::lround(seconds / harness::kFrameTime));
        p_.h.frames(target - frames_);
        frames_ = target;
    }
    // Records frames that ran before the clock was made, without running any.
    void started(int framesSoFar) { frames_ = framesSoFar; }

private:
    Level1Player& p_;
    int frames_ = 0;
};

class IntroAtScreen : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(IntroAtScreen, CharacterWalksInStandsLeavesAndStepZeroComesAtFourSeconds) {
    Level1Player p(GetParam());
    Level_Screen* select = shelltest::openLevelSelect(p.h, 1);
    ASSERT_NE(select, nullptr);
    shelltest::tapNode(p.h, select->levelButton[0]);   // down, a frame (the fade starts), up, a frame
    IntroClock clock(p);
    // The tap ran two frames, but the fade began in the first, so only the second counts; the step
    // to 1.1 s then runs 65 frames.
    clock.started(1);
    Level_Screen_1* l = p.level();
    ASSERT_NE(l, nullptr);
    // Only x positions are stretched with the screen's width; the expected y values are the same
    // at both sizes.
    const float sx = l->designScaleX;

    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_EQ(l->characterBody->z(), Z_CHARACTER);
    EXPECT_EQ(l->characterEye->z(), Z_CHARACTER);
    // Both share one z, so the order in which they were added decides which is drawn on top.
    EXPECT_GT(l->characterEye->arrivalOrder(), l->characterBody->arrivalOrder()) << "the eye lies over the body";

    clock.to(1.1f);
    EXPECT_NEAR(l->characterBody->position().x, 512 * sx, 0.01f);
    EXPECT_NEAR(l->characterBody->position().y, 275, 0.01f);
    EXPECT_NEAR(l->characterEye->position().x, 510 * sx, 0.01f);
    EXPECT_NEAR(l->characterEye->position().y, 362, 0.01f);

    clock.to(2.9f);
    EXPECT_NEAR(l->characterBody->position().x, 512 * sx, 0.01f) << "stands until 3.0 s";
    clock.to(3.5f);
    EXPECT_LT(l->characterBody->position().x, 512 * sx) << "leaves during the fourth second";
    // Strictly between the standing place and the end place, which shows a movement under way
    // rather than a jump.
    EXPECT_GT(l->characterBody->position().x, -512 * sx);
    // 3.9 s and 4.1 s are frames 234 and 246, so the step change is pinned to within 12 frames
    // around four seconds.
    clock.to(3.9f);
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    clock.to(4.1f);
    EXPECT_EQ(l->currentStep, Level_Screen_1::STEP_RUBBISH);
    EXPECT_NEAR(l->characterBody->position().x, -512 * sx, 0.01f);
    // The eye keeps its offset of 2 design units left of the body: 510 against 512 on arrival,
    // -514 against -512 at the end.
    EXPECT_NEAR(l->characterEye->position().x, -514 * sx, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, IntroAtScreen, testing::ValuesIn(kScreens), shelltest::screenName);

class IntroCharacter : public testing::TestWithParam<int> {};

// Both pictures are named after the number, so character 3 needs select_character_3.png and
// select_char_3_eye.png.
TEST_P(IntroCharacter, ShowsTheChosenCharacter) {
    const int character = GetParam();
    Level1Player p;
    Level_Screen_1* l = p.enterLevel(character);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->characterBody->fileName(), "select_character_" + std::to_string(character) + ".png");
    EXPECT_EQ(l->characterEye->fileName(), "select_char_" + std::to_string(character) + "_eye.png");
}

INSTANTIATE_TEST_SUITE_P(Characters, IntroCharacter, testing::Values(1, 2, 3, 4));

TEST(IntroCharacterUnchosen, ShowsCharacterOne) {
    Level1Player p;
    // No character has been chosen in this run; the flow always passes character selection, so
    // the level is put on screen directly.
    ASSERT_EQ(SELECTED_CHAR, 0);
    // Reached only while the choice is still 0; with a character already chosen, the file names
    // below would not show the fallback.
    p.h.runner().show(Level_Screen_1::createScene());
    p.h.frames(2);
    Level_Screen_1* l = p.level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->characterBody->fileName(), "select_character_1.png");
    EXPECT_EQ(l->characterEye->fileName(), "select_char_1_eye.png");
}

// Presses a rubbish piece and drags it 100 units each way; selection, position and draw order must
// all stay as they were.
TEST(IntroSteps, NoTouchOfTheLevelActsDuringTheIntro) {
    Level1Player p;
    Level_Screen_1* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    engine::Sprite* piece = l->rubbishPiece[1];
    const Vec2 home = piece->position();
    p.down(home);
    p.move({home.x + 100, home.y + 100});
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(piece->position(), home);
    EXPECT_EQ(piece->z(), 2);
    // Taken after the press and the move, so the difference belongs to the lift alone. The added
    // line also shows that touches do reach the level here, and that the piece stays put although
    // input is not cut off.
    const int endsBefore = p.touchEndLines();
    p.up({home.x + 100, home.y + 100});
    EXPECT_EQ(p.touchEndLines(), endsBefore + 1) << "every touch end writes its line, also in the intro";
    EXPECT_EQ(l->currentStep, STEP_INTRO);
}

}   // namespace
}   // namespace level1test
