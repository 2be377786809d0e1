// The three scripted chains (dig, sow, cover) second by second, the tools' arrivals between the
// steps, and the input lock that holds the level while a chain plays.
#include <gtest/gtest.h>

#include "shell/GameGlobals.h"
#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

// Within a frame's turn of a 20-degree, 0.4 s leg (0.83 degrees) or of a 0.4 s fade (11 steps).
constexpr float kDegreesPerFrame = 0.9f;
// A frame of a tool's 1.0 s slide from x 1524 to a slot (at most 1012 units: 17 a frame).
constexpr float kSlideFrame = 18.0f;

using Chains = GardenTest;

TEST_P(Chains, DigWigglesTheShovelFadesThePitInPlaysItsFramesAndSendsTheShovelHome) {
    p.dropOnPit(L3::TOOL_DIG_SHOVEL, 2);
    Clock c(p.h);
    EXPECT_EQ(l->digPit, 2);
    EXPECT_EQ(l->pitDug[1], 1);
    EXPECT_EQ(l->selectedItem, 1) << "the release during the lock is not seen";
    expectAt(l->digShovel, {570, 327}, "the shovel at pit 2's work point");

    c.to(0.2f);
    EXPECT_NEAR(l->digShovel->rotation(), 10, kDegreesPerFrame) << "half way through the first +20";
    EXPECT_NEAR(l->pitImage[1]->opacity(), 128, 11) << "half faded in";
    EXPECT_EQ(l->pitImage[1]->fileName(), "pit_01.png");
    c.to(0.4f);
    EXPECT_NEAR(l->digShovel->rotation(), 20, kDegreesPerFrame);
    EXPECT_EQ(l->pitImage[1]->opacity(), 255);
    c.to(0.8f);
    EXPECT_NEAR(l->digShovel->rotation(), 0, kDegreesPerFrame);
    // The frames: 0.8 s each from 0.4 s, the first shown at once; the wiggle turns on through its
    // four rounds, each at 17.5 degrees on its way back from +20 at these times.
    struct Moment {
        float t;
        const char* picture;
        float degrees;
    };
    const Moment moments[] = {{1.15f, "pit_01.png", 17.5f},
                              {1.25f, "pit_02.png", 17.5f},
                              {2.05f, "pit_03.png", 17.5f},
                              {2.85f, "pit_04.png", 17.5f}};
    for (const Moment& m : moments) {
        c.to(m.t);
        EXPECT_EQ(l->pitImage[1]->fileName(), m.picture) << m.t << " s";
        EXPECT_NEAR(l->digShovel->rotation(), m.degrees, 2 * kDegreesPerFrame) << m.t << " s";
    }
    c.to(2.95f);
    EXPECT_FALSE(levelHearsATap()) << "locked until 3.0 s";
    EXPECT_EQ(l->selectedItem, 1);

    c.to(3.05f);
    EXPECT_EQ(l->selectedItem, 0);
    expectAt(l->toolMarker[0], PARKED_POSITION, "marker 1 parked");
    EXPECT_TRUE(levelHearsATap());
    c.to(3.25f);
    expectAt(l->digShovel, {512, 550}, "the shovel back in its slot");
    EXPECT_EQ(l->digShovel->rotation(), 0.0f) << "upright once the wiggle is over";
    EXPECT_EQ(l->digShovel->runningActionCount(), 0u);
    EXPECT_GT(l->pitImage[1]->runningActionCount(), 0u) << "the frames run on until 3.6 s";
    c.to(3.65f);
    EXPECT_EQ(l->pitImage[1]->runningActionCount(), 0u);
    EXPECT_EQ(l->pitImage[1]->fileName(), "pit_04.png") << "the pit keeps its last frame";
    EXPECT_EQ(l->currentStep, L3::STEP_DIG) << "two pits are still to dig";
}

TEST_P(Chains, SowTiltsTheOwnPacketPoursAndLaysTheSeedThenSendsEveryPacketHome) {
    toStep(L3::STEP_SOW);
    p.dropOnPit(L3::TOOL_FLOWER_PACKET, 2);
    Clock c(p.h);
    EXPECT_EQ(l->sowPit, 2);
    EXPECT_EQ(l->pitSown[1], 1);
    expectAt(l->seedPacketFlower, {595, 345}, "the packet at pit 2's pouring point");
    // The seeds are put in place at the drop but stay hidden until the packet has tilted, so
    // position and visibility are checked apart.
    expectAt(l->seedParticle, {512.001221f, 348.059448f}, "the seeds placed over the pit");
    EXPECT_FALSE(l->seedParticle->isVisible());

    c.to(0.2f);
    EXPECT_NEAR(l->seedPacketFlower->rotation(), -25, 2 * kDegreesPerFrame);
    EXPECT_FALSE(l->seedParticle->isVisible());
    c.to(0.45f);
    // The tilt is complete by now, so the angle has to match almost exactly; at 0.2 s it was half
    // of the 50 degrees. The seeds turn visible between these two samples.
    EXPECT_NEAR(l->seedPacketFlower->rotation(), -50, 0.01f) << "tilted to pour";
    EXPECT_TRUE(l->seedParticle->isVisible());
    c.to(2.55f);
    EXPECT_TRUE(l->seedParticle->isVisible());
    EXPECT_FALSE(l->pitSeed[1]->isVisible());
    // Together with the samples at 2.55 s this brackets the change from pouring to lying: the
    // falling seeds go and the pit's own seed shows, with no sample that has both.
    c.to(2.65f);
    EXPECT_FALSE(l->seedParticle->isVisible());
    expectAt(l->seedParticle, PARKED_POSITION, "the seeds parked");
    EXPECT_TRUE(l->pitSeed[1]->isVisible()) << "the seed lies in the pit";
    EXPECT_FALSE(l->pitSeed[0]->isVisible());
    c.to(2.8f);
    EXPECT_NEAR(l->seedPacketFlower->rotation(), -25, 3 * kDegreesPerFrame) << "turning back upright";
    c.to(2.95f);
    EXPECT_FALSE(levelHearsATap());
    c.to(3.05f);
    EXPECT_TRUE(levelHearsATap());
    EXPECT_EQ(l->selectedItem, 0);
    // Markers are indexed by tool code minus one, so 1 to 3 belong to the three packets. All three
    // are parked, though only the flower packet was used.
    for (int marker : {1, 2, 3}) expectAt(l->toolMarker[marker], PARKED_POSITION, "packet marker parked");
    c.to(3.25f);
    const std::pair<const engine::Sprite*, Vec2> homes[] = {
        {l->seedPacketRose, {312, 550}}, {l->seedPacketFlower, {512, 550}}, {l->seedPacketTomato, {712, 550}}};
    // The packets that stayed at home are checked too, since the chain's end deals with the whole
    // set and must not displace or tilt the idle ones.
    for (const auto& [packet, home] : homes) {
        expectAt(packet, home, "every packet at its slot");
        EXPECT_EQ(packet->rotation(), 0.0f);
    }
    EXPECT_EQ(l->currentStep, L3::STEP_SOW);
}

TEST_P(Chains, CoverWigglesTheShovelBuriesTheSeedAtOneAndAHalfAndFillsThePit) {
    toStep(L3::STEP_COVER);
    p.dropOnPit(L3::TOOL_COVER_SHOVEL, 3);
    Clock c(p.h);
    EXPECT_EQ(l->coverPit, 3);
    EXPECT_EQ(l->pitCovered[2], 1);
    expectAt(l->coverShovel, {950, 327}, "the shovel at pit 3's work point");
    // Covering starts from the last dig picture at full opacity. Unlike digging it has no fade-in,
    // and the old picture stays until the cover frames begin at 0.4 s.
    EXPECT_EQ(l->pitImage[2]->opacity(), 255);
    EXPECT_EQ(l->pitImage[2]->fileName(), "pit_04.png");
    c.to(0.2f);
    EXPECT_NEAR(l->coverShovel->rotation(), 10, kDegreesPerFrame);
    const std::pair<float, const char*> frames[] = {{0.35f, "pit_04.png"},
                                                    {0.45f, "pit1_01.png"},
                                                    {1.25f, "pit1_02.png"},
                                                    {2.05f, "pit1_03.png"},
                                                    {2.85f, "pit1_04.png"}};
    // One pass checks the picture and the seed at the same moments. The seed is still visible at
    // 1.25 s and gone at 2.05 s, the two samples on either side of its burial.
    for (const auto& [t, picture] : frames) {
        c.to(t);
        EXPECT_EQ(l->pitImage[2]->fileName(), picture) << t << " s";
        // The seed is buried at 1.5 s.
        EXPECT_EQ(l->pitSeed[2]->isVisible(), t < 1.5f) << t << " s";
    }
    c.to(2.95f);
    EXPECT_FALSE(levelHearsATap());
    c.to(3.05f);
    EXPECT_TRUE(levelHearsATap());
    expectAt(l->toolMarker[4], PARKED_POSITION, "marker 5 parked");
    c.to(3.25f);
    expectAt(l->coverShovel, {512, 550}, "the shovel back in its slot");
    EXPECT_EQ(l->coverShovel->rotation(), 0.0f);
    c.to(3.65f);
    EXPECT_EQ(l->pitImage[2]->runningActionCount(), 0u);
    EXPECT_EQ(l->pitImage[2]->fileName(), "pit1_04.png");
}

// The third pit of a step opens the next at 3.0 s; 0.5 s later the old tools slide out to the
// left and the new ones in from the right, 1.0 s each way.
TEST_P(Chains, EachStepsToolsArriveHalfASecondAfterItEndsAndSlideForOneSecond) {
    // One row per step end: the tools that go and those that replace them. The rows must follow
    // the order of play, because the garden is carried over from one to the next.
    struct Change {
        int step;
        std::vector<int> leaving, coming;
    };
    const Change changes[] = {
        {L3::STEP_DIG, {L3::TOOL_DIG_SHOVEL}, {L3::TOOL_ROSE_PACKET, L3::TOOL_FLOWER_PACKET, L3::TOOL_TOMATO_PACKET}},
        {L3::STEP_SOW, {L3::TOOL_ROSE_PACKET, L3::TOOL_FLOWER_PACKET, L3::TOOL_TOMATO_PACKET}, {L3::TOOL_COVER_SHOVEL}},
        {L3::STEP_COVER, {L3::TOOL_COVER_SHOVEL}, {L3::TOOL_WATERING_CAN}},
    };
    // Slots indexed by tool code minus one: the dig shovel, the rose, flower and tomato packets,
    // the cover shovel and the watering can. Single tools share the middle slot, so the old one
    // has to leave it.
    const Vec2 homes[] = {{512, 550}, {312, 550}, {512, 550}, {712, 550}, {512, 550}, {512, 550}};
    for (const Change& change : changes) {
        SCOPED_TRACE("after step " + std::to_string(change.step));
        // The first two pits are waited out in full, while the third is only dropped, so that the
        // clock starts at the drop that ends the step.
        for (int pit = 1; pit < 3; ++pit) p.workPit(toolForPit(change.step, pit), pit);
        p.dropOnPit(toolForPit(change.step, 3), 3);
        Clock c(p.h);
        c.to(2.95f);
        EXPECT_EQ(l->currentStep, change.step);
        c.to(3.05f);
        // Relies on the step numbers being consecutive from digging to watering.
        EXPECT_EQ(l->currentStep, change.step + 1) << "the step moves on in the third resume";
        c.to(3.45f);
        for (int code : change.coming) expectAt(l->toolFor(code), {1524, 550}, "still waiting off-screen");
        for (int code : change.leaving) expectAt(l->toolFor(code), homes[code - 1], "still at home");
        // The slide runs from 3.5 to 4.5 s, so this is its middle. A tool bound for x 512 should
        // be at 1524 - 1012 / 2 = 1018, the rose packet, bound for 312, at 918.
        c.to(4.0f);
        for (int code : change.coming) {
            EXPECT_NEAR(l->toolFor(code)->position().x, at({1524 + (homes[code - 1].x - 1524) / 2, 0}).x,
                        kSlideFrame * l->designScaleX)
                << "half way in: tool " << code;
        }
        // The new tools now rest in their slots, which the next round needs: its first workPit
        // presses the tool at its centre.
        c.to(4.55f);
        for (int code : change.coming) expectAt(l->toolFor(code), homes[code - 1], "arrived");
        for (int code : change.leaving) expectAt(l->toolFor(code), {-524, 550}, "gone to the left");
    }
}

TEST_P(Chains, TheFirstShovelSlidesInOnTheFrameAfterTheIntroEnds) {
    // The fixture's own garden is already past the intro, so a second player enters from level
    // selection. enterLevel would not do here, since it returns only after the fade, and those
    // frames would be missing from the clock.
    Level3Player fresh(GetParam());
    Level_Screen* select = shelltest::openLevelSelect(fresh.h, 1);
    ASSERT_NE(select, nullptr);
    // Down, a frame (the fade and the level's clock start), up, a frame.
    shelltest::tapNode(fresh.h, select->levelButton[2]);
    // Starts at one because the tap has already run one frame since the level's clock began.
    Clock c(fresh.h, 1);
    Level_Screen_3* g = fresh.level();
    ASSERT_NE(g, nullptr);
    c.to(3.95f);
    EXPECT_EQ(g->currentStep, STEP_INTRO);
    for (int code = 1; code <= L3::TOOL_COUNT; ++code)
        EXPECT_GT(g->toolFor(code)->position().x, g->visibleSize.width) << "no tool on screen in the intro";
    c.to(4.05f);
    EXPECT_EQ(g->currentStep, L3::STEP_DIG);
    // The first shovel gets no half-second wait: its slide starts as the intro ends at 4.0 s, so
    // it is half way, at (1524 + 512) / 2 = 1018, half a second later.
    c.to(4.5f);
    EXPECT_NEAR(g->digShovel->position().x, g->designPoint({1018, 0}).x, kSlideFrame * g->designScaleX)
        << "half way in";
    c.to(5.05f);
    EXPECT_EQ(g->digShovel->position(), g->designPoint({512, 550}));
}

TEST_P(Chains, TheLockHoldsTouchesAndTheBackKeyWhileTheMenuStillWorks) {
    p.dropOnPit(L3::TOOL_DIG_SHOVEL, 1);
    Clock c(p.h);
    // Another touch on the shovel and moves over another pit: nothing reaches the level.
    p.down(l->digShovel->position());
    p.move(p.fingerFor(L3::TOOL_DIG_SHOVEL, l->pitSeed[2]->position()));
    p.up(l->digShovel->position());
    EXPECT_EQ(l->digPit, 1);
    EXPECT_EQ(l->pitDug[2], 0);
    p.h.backKey();
    p.h.frames(1);
    ASSERT_FALSE(p.h.inTransition()) << "the back key is held by the lock";

    // The menu keeps its own listener: the column opens and the sound switches off.
    const int toggles = p.settingsToggleLines();
    p.tapItem(l->settingsItem);
    EXPECT_EQ(p.settingsToggleLines(), toggles + 1);
    p.h.advance(0.5f);
    EXPECT_FALSE(l->settingsClosed);
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 0);
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_FALSE(l->settingsClosed) << "no touch of the level folded the column";

    c.to(3.05f);
    p.tap(at({700, 120}));
    EXPECT_TRUE(l->settingsClosed) << "the first touch after the lock folds the column";
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key works again";
}

// Each chain's lock lifts at 3.0 s: a touch on the step's tool, and the back key, a few frames
// before are ignored; the same touch a few frames after takes the tool.
TEST_P(Chains, ATouchJustBeforeEachLockLiftsIsIgnoredAndOneJustAfterIsTaken) {
    for (int step = L3::STEP_DIG; step <= L3::STEP_COVER; ++step) {
        for (int pit = 1; pit <= 3; ++pit) {
            SCOPED_TRACE("step " + std::to_string(step) + ", pit " + std::to_string(pit));
            const int code = toolForPit(step, pit);
            p.dropOnPit(code, pit);
            Clock c(p.h);
            c.to(2.95f);
            p.down(l->toolFor(code)->position());
            p.h.backKey();
            p.h.frames(1);
            EXPECT_FALSE(p.h.inTransition()) << "the back key just before the lock lifts";
            p.up(l->toolFor(code)->position());
            EXPECT_EQ(l->selectedItem, code) << "still the chain's own, unchanged";
            c.to(3.05f);
            EXPECT_EQ(l->selectedItem, 0);
            p.down(l->toolFor(code)->position());
            // After the third pit the step has moved on and its tool no longer answers.
            EXPECT_EQ(l->selectedItem, pit < 3 ? code : 0) << "the touch just after the lock lifts";
            p.up(l->toolFor(code)->position());
            EXPECT_EQ(l->selectedItem, 0);
            p.h.advance(0.25f);
        }
        p.waitForTools();
    }
    p.h.backKey();
    p.h.frames(1);
    EXPECT_TRUE(p.h.inTransition()) << "the back key with no lock";
}

// Runs each of the chain tests once per screen size, which is why positions go through design
// points and slide tolerances are multiplied by designScaleX.
INSTANTIATE_TEST_SUITE_P(Screens, Chains, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level3test
