// A whole game of level 6, from level selection's sixth button to the title by the panel's next
// button.
#include <gtest/gtest.h>

#include "shell/HelloWorld.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace level6test {
namespace {

class Level6Playthrough : public testing::TestWithParam<harness::ScreenSize> {};

// One long test, because each step starts from the state the previous one leaves; a failed step is
// likely to make the later checks fail too.
TEST_P(Level6Playthrough, EveryStepInOrderFromTheGarageToTheTitle) {
    Level6Player p(GetParam());
    Level_Screen_6* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1) << "level selection asked for its ad";
    p.finishIntro();
    // Drops the sounds made on the way into the level, so that the list compared after the last
    // step holds only those of the steps themselves.
    p.h.audio().clearCalls();

    p.openGarage();
    // The design points up to the nozzle's are resting places, reached because openGarage waits
    // until the slides are over.
    expectAt(l->garageDoor, p.at({80, 929}), "the door, up");
    expectAt(l->doorChain, p.at({215, 600}), "the chain, pulled");
    expectAt(l->carBody, p.at({551, 345}), "the car, in");
    expectAt(l->carDust, p.at({522, 359}), "its dust");
    expectAt(l->leftWheel, p.at({351, 243}), "the left wheel");
    expectAt(l->rightWheel, p.at({747, 243}), "the right wheel");
    expectAt(l->oilMachine, p.at({512, 130}), "the oil machine, home");
    expectAt(l->oilNozzle, p.at({385, -100}), "the nozzle, home");
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(p.stepStarsCount(), 1);

    p.fillOil();
    EXPECT_EQ(l->currentStep, 2);
    EXPECT_EQ(l->oilFill->fileName(), "car_1_oil_05.png");
    // The fill keeps its last picture but is scaled back to nothing, so it no longer shows.
    EXPECT_EQ(l->oilFill->scaleX(), 0.0f);
    expectAt(l->oilMachine, p.at({-512, 130}), "the oil machine, out");
    expectAt(l->oilNozzle, p.at({-639, -100}), "the nozzle, out");
    expectAt(l->airPump, p.at({512, 120}), "the pump, home");
    EXPECT_EQ(p.stepStarsCount(), 2);

    p.inflateBoth();
    EXPECT_EQ(l->currentStep, 3);
    EXPECT_EQ(l->leftWheel->fileName(), "car_1_wheel_05.png");
    EXPECT_EQ(l->rightWheel->fileName(), "car_1_wheel_05.png");
    // Each tyre earns its own burst, which takes the count from 2 to 4.
    EXPECT_EQ(p.stepStarsCount(), 4);

    for (int step = 3; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        p.rubStep(step);
        // Steps 3, 4 and 5 lead to the next number, but step 6 leads straight to 8; no step 7 is
        // seen here.
        EXPECT_EQ(l->currentStep, step < 6 ? step + 1 : 8);
        // Four bursts came before this loop, so step 3 makes 5 and step 6 makes 8.
        EXPECT_EQ(p.stepStarsCount(), step + 2);
    }
    EXPECT_EQ(p.stepStarsCount(), 8) << "garage, oil, two tyres and four rubbing steps";
    for (const engine::Sprite* layer : {l->carDust, l->wipedLayer, l->shampooLayer, l->bubbleLayer})
        EXPECT_EQ(layer->opacity(), 0) << "after the wax the car shows no layer";
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>(8, "Complete.mp3"))
        << "the level's only sounds are its eight star bursts";
    shelltest::expectEffectsPlayedPlainly(p.h);

    // The panel routine, 1.0 s after the wax was let go, with the wax's exit.
    EXPECT_NE(l->finalStarFlow, nullptr);
    // rubStep's wait of 2.1 s covers both this exit and the panel's slide, so both can be checked
    // at rest.
    expectAt(l->carWax, p.at({-512, 100}), "the wax, out");
    expectPanelSlidIn(l);
    for (const engine::PictureItem* item : {l->settingsItem, l->homeItem, l->musicItem, l->restartItem})
        EXPECT_FALSE(item->isEnabled());

    // Level selection's ad request is still in the list; without clearing it the final check for
    // no host calls would fail.
    p.h.clearHostCalls();
    p.tap(l->nextButton->position());
    // Still eight, the number of bursts, so the tap has added nothing.
    EXPECT_EQ(p.h.audio().effectsPlayed().size(), 8u) << "next plays no sound";
    p.h.settle();
    EXPECT_NE(p.h.screen<HelloWorld>(), nullptr) << "next leads to the title";
    EXPECT_TRUE(p.h.hostCalls().empty()) << "the title asks for no ad";
}

INSTANTIATE_TEST_SUITE_P(Screens, Level6Playthrough, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level6test
