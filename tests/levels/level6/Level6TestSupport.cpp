/*
 * Plays level 6 by grabbing tools and moving them so that their working ends, not the finger, meet
 * their targets. onScreenPointOf finds where a tool can be grabbed, and fingerFor turns a target
 * into the finger position that brings the tool's end there. The step methods combine the two with
 * waits for the level's animations. They must be called in step order, since each relies on the
 * next tool having slid in by the time the previous one returns.
 */
#include "tests/levels/level6/Level6TestSupport.h"

#include <algorithm>

#include "tests/levels/LevelTestSupport.h"

namespace level6test {

namespace {

// Rows follow the step order from STEP_SHAMPOO on, as rubToolOf indexes them by the distance from
// it; step 4 takes the second row, the wiper. The brush is its own worker, hence its zero offsets.
const RubTool kRubTools[] = {
    {&Level_Screen_6::shampooBrush, &Level_Screen_6::shampooBrush, {0, 0}, {0, 0}, &Level_Screen_6::shampooLayer},
    {&Level_Screen_6::cleanWiper, &Level_Screen_6::wiperTip, {-100, 80}, {-50, 40}, &Level_Screen_6::wipedLayer},
    {&Level_Screen_6::waterPipe, &Level_Screen_6::waterTip, {-200, 180}, {230, -200}, &Level_Screen_6::bubbleLayer},
    {&Level_Screen_6::carWax, &Level_Screen_6::waxTip, {-100, 50}, {-50, 50}, &Level_Screen_6::bubbleLayer},
};

constexpr Vec2 kNozzleTipOffset{100, 100};
constexpr Vec2 kPumpTipOffset{-220, 0};

}   // namespace

// There is no range check: a step outside shampoo to wax would read past the table.
const RubTool& rubToolOf(int step) { return kRubTools[step - Level_Screen_6::STEP_SHAMPOO]; }

Level_Screen_6* Level6Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

// Clips the node's box to the visible area first, because a tool's centre may lie off the screen:
// a box from y -250 to 50 is touched at y 25. With no overlap a failure is recorded, but a point
// is still returned.
Vec2 Level6Player::onScreenPointOf(const engine::Node* node) const {
    const engine::Rect box = node->bounds();
    const engine::Size visible = level()->visibleSize;
    const float left = std::max(box.minX(), 0.0f), right = std::min(box.maxX(), visible.width);
    const float bottom = std::max(box.minY(), 0.0f), top = std::min(box.maxY(), visible.height);
    if (left > right || bottom > top) ADD_FAILURE() << "the node is off the screen";
    return {(left + right) / 2, (bottom + top) / 2};
}

// The box's centre is the finger plus the scaled offset, so the offset is subtracted: at scale 1,
// offset {100, 100} and centre {300, 400} give the finger {200, 300}.
Vec2 Level6Player::fingerFor(Vec2 offset, Vec2 centre) const {
    const Level_Screen_6* l = level();
    return {centre.x - offset.x * l->designScaleX, centre.y - offset.y * l->designScaleY};
}

void Level6Player::openGarage() {
    tap(level()->garageHotspot->position());
    h.advance(4.1f);   // the chain (2.0 s), then the oil tools' reveal 1.0 s later, 1.0 s long
}

void Level6Player::plugInNozzle() {
    Level_Screen_6* l = level();
    down(onScreenPointOf(l->oilNozzle));
    move(fingerFor(kNozzleTipOffset, l->oilInletMarker->position()));
}

void Level6Player::fillOil() {
    plugInNozzle();
    h.advance(4.6f);   // the oil chain
    up(at({512, 384}));
    h.advance(2.1f);   // the pump's reveal 1.0 s after the chain, 1.0 s long
}

void Level6Player::pumpOnto(int valve) {
    Level_Screen_6* l = level();
    down(onScreenPointOf(l->airPump));
    move(fingerFor(kPumpTipOffset, (valve == 0 ? l->leftValveMarker : l->rightValveMarker)->position()));
}

void Level6Player::inflate(int valve) {
    pumpOnto(valve);
    h.advance(5.6f);   // the tyre's chain
    up(at({512, 100}));
    h.advance(0.3f);   // the pump's ride home
}

void Level6Player::inflateBoth() {
    inflate(0);
    inflate(1);
    // inflate has already waited 0.3 s after the lift, so 2.2 s pass for the 2.0 s needed.
    h.advance(1.9f);   // the brush's reveal 1.0 s after the chain, 1.0 s long
}

Vec2 Level6Player::grabAndRub(int step, int events) {
    Level_Screen_6* l = level();
    const RubTool& t = rubToolOf(step);
    down(onScreenPointOf(l->*t.tool));
    const Vec2 finger = fingerFor(t.workerOffset, (l->*t.target)->position());
    // The same point is sent each time, as it is the number of move events that counts, not the
    // distance; 150 events and later 105 more also finish a layer.
    for (int i = 0; i < events; ++i) move(finger);
    return finger;
}

void Level6Player::rubStep(int step) {
    up(grabAndRub(step, kRubsToFinish));
    h.advance(2.1f);   // the next tool (or the panel) 1.0 s after the release, 1.0 s long
}

void Level6Player::playToPanel() {
    openGarage();
    fillOil();
    inflateBoth();
    for (int step = Level_Screen_6::STEP_SHAMPOO; step <= Level_Screen_6::STEP_WAX; ++step) rubStep(step);
}

int Level6Player::stepStarsCount() const {
    int n = 0;
    for (const engine::Node* child : level()->children())
        if (auto* stars = dynamic_cast<const engine::ParticleSystem*>(child);
            stars && child->z() == Z_STARS && child != level()->finalStarFlow) {
            EXPECT_TRUE(leveltest::madeFrom(stars, "port_BG_star_flow.plist"));
            ++n;
        }
    return n;
}

}   // namespace level6test
