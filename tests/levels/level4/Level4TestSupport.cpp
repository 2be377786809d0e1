/*
 * Turns the level's steps into gestures: a press, a drag in small moves and a release, followed by
 * a wait until the level's own fields show the result. The helpers build on each other's end
 * state, so sortAll comes before washLoad, which runs its four parts in the order the level
 * demands. Their checks are EXPECTs, so a failed step is reported and play goes on.
 */
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {

Level_Screen_4* Level4Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

void Level4Player::dragTo(Vec2 from, Vec2 to, int steps) {
    // Counting from 1 skips the point where the finger already is, and the last event, at t = 1,
    // reaches the target.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

bool Level4Player::waitUntil(const std::function<bool()>& done, float seconds) {
    // At 60 frames a second, 1.2 s gives 72 + 1 frames. The extra one makes up for the fraction
    // the cast cuts off.
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
        if (done()) return true;
        h.frames(1);
    }
    return done();
}

void Level4Player::sortCloth(int cloth) {
    Level_Screen_4* l = level();
    const Vec2 from = l->pileCloth[cloth - 1]->position();
    down(from);
    EXPECT_EQ(l->selectedItem, cloth) << "the press did not take cloth " << cloth;
    dragTo(from, markerOf(kBasketOf[cloth]));
    EXPECT_EQ(l->sorted[cloth - 1], 1) << "cloth " << cloth << " did not go into its basket";
    up(markerOf(kBasketOf[cloth]));
    h.frames(1);
}

void Level4Player::sortAll() {
    // Pressing a pile takes its highest remaining number, so counting up would take cloth 17 where
    // cloth 1 is wanted.
    for (int cloth = Level_Screen_4::CLOTH_COUNT; cloth >= 1; --cloth) sortCloth(cloth);
}

void Level4Player::carryIntoDrum(int form) {
    Level_Screen_4* l = level();
    const Vec2 from = l->laundryLoad[form]->position();
    down(from);
    dragTo(from, drum());
    up(drum());   // the lock holds: this release never reaches the level
    const int powderStep = form == C ? Level_Screen_4::STEP_COLOUR_POWDER : Level_Screen_4::STEP_WHITE_POWDER;
    EXPECT_TRUE(waitUntil([&] { return l->currentStep == powderStep; }, 1.2f))
        << "the " << formName(form) << " load did not settle in the drum";
}

void Level4Player::pourPowder(int form) {
    Level_Screen_4* l = level();
    const Vec2 from = l->powderBox[form]->position();
    down(from);
    dragTo(from, l->pourMarker->position());
    up(l->pourMarker->position());
    EXPECT_TRUE(waitUntil([&] { return l->currentStep == Level_Screen_4::STEP_WASHING; }, 3.2f))
        << "the " << formName(form) << " powder was not poured";
    h.advance(0.25f);   // the box's way home
}

void Level4Player::runWash() {
    Level_Screen_4* l = level();
    tap(l->startSwitch->position());
    EXPECT_TRUE(waitUntil([&] { return l->currentStep == Level_Screen_4::STEP_LOADS; }, 4.2f))
        << "the wash did not end";
}

void Level4Player::carryBack(int form) {
    Level_Screen_4* l = level();
    const Vec2 from = l->laundryLoad[form]->position();
    down(from);
    dragTo(from, markerOf(form));
    // Checked before the release, because the drop counts during the drag.
    EXPECT_EQ(l->washState[form], Level_Screen_4::WASH_RETURNED)
        << "the clean " << formName(form) << " load is not back";
    up(markerOf(form));
    h.frames(1);
}

void Level4Player::washLoad(int form) {
    carryIntoDrum(form);
    pourPowder(form);
    runWash();
    carryBack(form);
}

}   // namespace level4test
