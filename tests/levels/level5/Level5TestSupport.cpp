/*
 * Drives level 5 by sending touches and frame steps to the harness `h`, so that a test reaches its
 * state by playing. enterLevel has to succeed first, because the other methods read level().
 * finishIntro then waits for the step in which clothes can be hung. Hanging goes page by page:
 * pageTo brings the page on screen, dragThumbTo leaves the finger down, and hang checks the result
 * and lifts it. Timed waits between the touches let the level's own delays run out.
 */
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {

namespace {
// Entry 0 is a filler, so cloth numbers 1 to 16 index the table directly.
const Vec2 kSlots[17] = {{},         {145, 479}, {372, 456}, {628, 460}, {901, 455}, {171, 455},
                         {403, 470}, {612, 470}, {853, 467}, {148, 449}, {386, 513}, {593, 431},
                         {872, 492}, {145, 438}, {409, 450}, {664, 428}, {899, 507}};
// The panel's x of the four clothes of each batch, in cloth order.
const float kBatchX[4][4] = {{432, 752, 592, 272}, {272, 432, 752, 592}, {592, 272, 432, 752}, {752, 592, 272, 432}};
}   // namespace

Vec2 lineSlot(int cloth) { return kSlots[cloth]; }

// Cloth 6, for example, gives row 5 / 4 = 1 and column 5 % 4 = 1, so its panel x is 432.
Vec2 panelSlot(int cloth) { return {kBatchX[(cloth - 1) / 4][(cloth - 1) % 4], 100}; }

Level_Screen_5* Level5Player::enterLevel(int character) {
    Level_Screen* select = shelltest::openLevelSelect(h, character);
    if (!select) {
        ADD_FAILURE() << "level selection was not reached";
        return nullptr;
    }
    shelltest::tapNode(h, select->levelButton[4]);
    h.settle();
    if (!level()) ADD_FAILURE() << "level selection's fifth button did not open level 5";
    return level();
}

void Level5Player::finishIntro() {
    for (int i = 0; i < 300 && level() && level()->currentStep == STEP_INTRO; ++i) h.frames(1);
    if (!level() || level()->currentStep != Level_Screen_5::STEP_HANGING)
        ADD_FAILURE() << "the intro did not end in step 1";
    h.frames(1);   // the first batch comes onto the panel on the next frame
}

Level_Screen_5* Level5Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

Vec2 Level5Player::scene(Vec2 design) const { return level()->designPoint(design); }

Vec2 Level5Player::itemPoint(const engine::Node* item) const { return item->parent()->localToScene(item->position()); }

void Level5Player::pageTo(int page) {
    // Pages run from 0 to 3, so three steps are the most a call needs; the guard ends the loop
    // when taps have no effect.
    for (int guard = 0; guard < 4 && level()->ropePage != page; ++guard) {
        if (level()->ropePage < page)
            tapNext();
        else
            tapBack();
        h.advance(1.0f);
    }
    if (level()->ropePage != page) ADD_FAILURE() << "page " << page << " was not reached";
}

void Level5Player::dragThumbTo(int cloth, Vec2 to, int moves) {
    const Vec2 from = level()->clothThumb[cloth]->position();
    down(from);
    // Starts at 1 because the press already covers `from`; the last move has t = 1 and lands on
    // `to`.
    for (int k = 1; k <= moves; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(moves);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

void Level5Player::hang(int cloth) {
    dragThumbTo(cloth, scene(lineSlot(cloth)));
    // Checked before the lift, since a cloth hangs while the finger is still moving, not on
    // release.
    EXPECT_EQ(level()->clothHung[cloth], 1) << "cloth " << cloth << " did not hang";
    up(scene(lineSlot(cloth)));
    h.frames(1);
}

void Level5Player::hangAll() {
    for (int batch = 0; batch < 4; ++batch) {
        pageTo(batch);
        for (int cloth = 4 * batch + 1; cloth <= 4 * batch + 4; ++cloth) hang(cloth);
        h.advance(0.6f);   // the next batch comes 0.5 s after the fourth hang
    }
}

void Level5Player::playToPanel() {
    hangAll();
    h.advance(1.6f);   // the routine 1.0 s after the last hang, then the 1.0 s slide (0.6 s waited)
}

}   // namespace level5test
