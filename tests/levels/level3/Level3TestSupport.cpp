/*
 * Plays level 3 by touch: a tool code and a pit number become finger positions, sent as down, move
 * and up events, from a single pick to a whole game up to the panel. Tool codes and pit numbers
 * start at 1, while the level's arrays start at 0. The third pit moves the level to its next step,
 * so waitForTools has to come before that step's tools are touched. GardenTest starts after the
 * intro and builds on the same methods.
 */
#include "tests/levels/level3/Level3TestSupport.h"

#include <cmath>

namespace level3test {

namespace {

// Where each tool's working tip sits relative to the finger, in design units (by tool code).
const Vec2 kTipOffsets[] = {{-50, -150}, {0, 0}, {0, 0}, {0, 0}, {-50, -150}, {-100, -100}};

}   // namespace

// Rounds the total time rather than each stretch, so rounding errors do not add up over several
// calls. At 60 frames a second, 1.1 s is frame 66 and 4.1 s frame 246, so the second call runs 180
// frames.
void Clock::to(float seconds) {
    const int target = static_cast<int>(std::lround(seconds / harness::kFrameTime));
    if (target < frames_) ADD_FAILURE() << "the clock cannot go back to " << seconds << " s";
    h_.frames(target - frames_);
    frames_ = target;
}

void Level3Player::finishIntro() {
    finishIntroIn(L3::STEP_DIG);
    if (level() && level()->currentStep == L3::STEP_DIG) waitForTools();
}

Level_Screen_3* Level3Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

// The tip sits at the finger plus the scaled offset, so the finger goes to the centre minus it.
// For the dig shovel at scale 1, a centre of (124, 247) puts the finger at (174, 397).
Vec2 Level3Player::fingerFor(int code, Vec2 centre) const {
    const Vec2 offset = kTipOffsets[code - 1];
    return {centre.x - offset.x * level()->designScaleX, centre.y - offset.y * level()->designScaleY};
}

// Leaves the finger down so that later moves drag the tool; the caller has to release it.
void Level3Player::pick(int code) { down(level()->toolFor(code)->position()); }

void Level3Player::dragTipTo(int code, Vec2 centre) {
    pick(code);
    EXPECT_EQ(level()->selectedItem, code) << "tool " << code << " was not picked up";
    move(fingerFor(code, centre));
}

// Aims at the seed's place, which a hidden seed has too, and releases where the drag ended so that
// the tip is still over the pit.
void Level3Player::dropOnPit(int code, int pit) {
    const Vec2 seed = level()->pitSeed[pit - 1]->position();
    dragTipTo(code, seed);
    up(fingerFor(code, seed));
}

void Level3Player::workPit(int code, int pit) {
    dropOnPit(code, pit);
    h.advance(kChainTime);
}

// The packets' codes follow each other in pit order, so pit 2 gives the code after the rose
// packet's.
int toolForPit(int step, int pit) {
    if (step == L3::STEP_SOW) return L3::TOOL_ROSE_PACKET + pit - 1;
    return step == L3::STEP_DIG ? L3::TOOL_DIG_SHOVEL : L3::TOOL_COVER_SHOVEL;
}

void Level3Player::workAllPits(int step) {
    for (int pit = 1; pit <= L3::PIT_COUNT; ++pit) {
        const int code = step == L3::STEP_DIG ? L3::TOOL_DIG_SHOVEL
            : step == L3::STEP_SOW            ? L3::TOOL_ROSE_PACKET + pit - 1
                                              : L3::TOOL_COVER_SHOVEL;
        workPit(code, pit);
    }
}

void Level3Player::waitForTools() {
    auto settled = [this] {
        const Level_Screen_3* l = level();
        bool any = false;
        for (int code = 1; code <= L3::TOOL_COUNT; ++code) {
            const int step = code == 1 ? 1 : code <= 4 ? 2 : code == 5 ? 3 : 4;
            if (step != l->currentStep) continue;
            any = true;
            const engine::Sprite* tool = l->toolFor(code);
            // A tool that has not set off may have no running action either, so its place is
            // checked too: it waits beyond the right edge.
            if (tool->runningActionCount() != 0 || tool->position().x > l->visibleSize.width) return false;
        }
        // False when the current step has no tool, so the wait then runs out and reports a
        // failure.
        return any;
    };
    // The level is tested before settled() on each round, because settled() reads through the
    // pointer.
    for (int i = 0; i < 150 && level() && !settled(); ++i) h.frames(1);
    if (!level() || !settled())
        ADD_FAILURE() << "the tools of step " << (level() ? level()->currentStep : -1) << " did not arrive";
}

// Each move counts as one watering event though the finger stays put, and the count carries on
// between calls. The can must already be picked up.
void Level3Player::water(int pit, int events) {
    const Vec2 finger = fingerFor(L3::TOOL_WATERING_CAN, meterOf(pit)->position());
    for (int i = 0; i < events; ++i) move(finger);
}

void Level3Player::playToLastPlant() {
    pick(L3::TOOL_WATERING_CAN);
    for (int pit = 1; pit <= L3::PIT_COUNT; ++pit) water(pit, kWateringToGrow);
    up(fingerFor(L3::TOOL_WATERING_CAN, meterOf(L3::PIT_COUNT)->position()));
}

void Level3Player::playToPanel() {
    for (int step = L3::STEP_DIG; step <= L3::STEP_COVER; ++step) {
        workAllPits(step);
        waitForTools();
    }
    playToLastPlant();
    h.advance(3.1f);   // the routine 2.0 s after the last plant, then the 1.0 s slide
}

engine::Sprite* Level3Player::plantOf(int pit) const {
    const Level_Screen_3* l = level();
    engine::Sprite* const plants[] = {l->plantImageRose, l->plantImageFlower, l->plantImageTomato};
    return plants[pit - 1];
}

engine::Sprite* Level3Player::meterOf(int pit) const {
    const Level_Screen_3* l = level();
    engine::Sprite* const meters[] = {l->growthMeterRose, l->growthMeterFlower, l->growthMeterTomato};
    return meters[pit - 1];
}

int Level3Player::grownFlagOf(int pit) const {
    const Level_Screen_3* l = level();
    const int flags[] = {l->plantGrownRose, l->plantGrownFlower, l->plantGrownTomato};
    return flags[pit - 1];
}

int Level3Player::touchEndLines() const { return leveltest::touchEndLines(h); }

int Level3Player::settingsToggleLines() const { return leveltest::settingsToggleLines(h); }

std::vector<const engine::ParticleSystem*> Level3Player::sparkles() const { return leveltest::sparklesOf(level()); }

void GardenTest::SetUp() {
    l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
}

// The leading :: reaches the free function; without it the name would find this method again.
void GardenTest::expectAt(const engine::Node* node, Vec2 design, const std::string& what) const {
    ::expectAt(node, at(design), what.c_str());
}

void GardenTest::expectNear(Vec2 actual, Vec2 scene, const std::string& what) const {
    EXPECT_NEAR(actual.x, scene.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, scene.y, 0.01f) << what;
}

// True when one tap adds exactly one touch-end line, so a tap heard twice fails as well.
bool GardenTest::levelHearsATap() {
    const int ends = p.touchEndLines();
    p.tap(at({700, 120}));
    return p.touchEndLines() == ends + 1;
}

void GardenTest::toStep(int step) {
    // Expects the level to be at the dig step: going to the watering step plays dig, sow and
    // cover, and asking for the dig step plays nothing.
    for (int s = L3::STEP_DIG; s < step; ++s) {
        p.workAllPits(s);
        p.waitForTools();
    }
    ASSERT_EQ(l->currentStep, step);
}

}   // namespace level3test
