/*
 * Plays level 1 by sending touches and reading the level's state back. Each tool step goes the
 * same way: press the thumbnail, work out where the finger must be for the tool's working box to
 * cover a target, send moves there, then lift. The table of grips ties a step to its thumbnail,
 * its working sprite and the offset between finger and box, and the finger and box calculations
 * both read it, so they stay each other's inverse. Presses leave the touch down, so a press has to
 * come before the rubbing and a lift after it.
 */
#include "tests/levels/level1/Level1TestSupport.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace level1test {

namespace {

// Where each tool's working box sits relative to the finger, in design units: the brush works
// with its own box at the finger; the others with a tip marker at an offset.
struct ToolGrip {
    // Pointers to members keep the table independent of any one level; they are applied to the
    // current level at each use.
    engine::Sprite* Level_Screen_1::*thumb;
    engine::Sprite* Level_Screen_1::*worker;
    // The brush's {0, 0} centres the box on the finger. The colour tip's {-70, 80} puts its centre
    // 70 units to the left of the finger and 80 above it, before scaling.
    Vec2 workerOffset;
};
// Row order is the step order: step 1 reads row 0 and step 4 reads row 3. Callers index with step
// - 1 and no range check, so step must be 1 to 4.
const ToolGrip kGrips[] = {
    {&Level_Screen_1::brushThumb, &Level_Screen_1::brushTool, {0, 0}},
    {&Level_Screen_1::colourThumb, &Level_Screen_1::colourTip, {-70, 80}},
    {&Level_Screen_1::dusterThumb, &Level_Screen_1::dusterTip, {8, 180}},
    {&Level_Screen_1::mopThumb, &Level_Screen_1::mopTip, {-40, -200}},
};

// Gives "[a, b]" for two names and "[]" for none, so that an empty overlap is still readable in a
// failure message.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return "[" + out + "]";
}

}   // namespace

// Returns null without waiting for an intro when the level could not be entered, so callers must
// check the result.
Level_Screen_1* Level1Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

bool Level1Player::dragPieceOntoBin(int piece) {
    Level_Screen_1* l = level();
    down(l->rubbishPiece[piece - 1]->position());
    // Read between the press and the move, because the move puts the piece on the marker and may
    // already hand it over to the bin.
    const bool held = l->selectedItem == piece;
    move(l->binMarker->position());
    return held;
}

void Level1Player::binPiece(int piece) {
    EXPECT_TRUE(dragPieceOntoBin(piece)) << "piece " << piece << " was not the one held";
    // The drop takes one second; the extra frame lets whatever follows its end run before the
    // finger lifts.
    h.advance(1.0f);
    h.frames(1);
    up(level()->binMarker->position());
    h.frames(1);
}

void Level1Player::binAllRubbish() {
    for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i) binPiece(i);
}

void Level1Player::pressThumb(int step) {
    Level_Screen_1* l = level();
    down((l->*kGrips[step - 1].thumb)->position());
}

Vec2 Level1Player::fingerFor(int step, Vec2 centre) const {
    const Level_Screen_1* l = level();
    const Vec2 offset = kGrips[step - 1].workerOffset;
    // The inverse of the offset added in workingBoxAt. For step 3 at scale 1, a centre of (400,
    // 300) gives the finger (392, 120), and adding {8, 180} leads back to the centre.
    return {centre.x - offset.x * l->designScaleX, centre.y - offset.y * l->designScaleY};
}

engine::Rect Level1Player::workingBoxAt(int step, Vec2 finger) const {
    const Level_Screen_1* l = level();
    const engine::Sprite* worker = l->*kGrips[step - 1].worker;
    const Vec2 offset = kGrips[step - 1].workerOffset;
    const Vec2 c{finger.x + offset.x * l->designScaleX, finger.y + offset.y * l->designScaleY};
    // Taken from the picture and the build's scale, so that the box is known before the tool moves.
    const float w = worker->size().width * std::fabs(worker->scaleX());
    // The absolute value keeps the box's extent positive for a sprite mirrored by a negative
    // scale.
    const float ht = worker->size().height * std::fabs(worker->scaleY());
    return {c.x - w / 2, c.y - ht / 2, w, ht};
}

void Level1Player::rubAt(Vec2 finger, int count) {
    for (int i = 0; i < count; ++i) move(finger);
}

std::vector<StepTarget> Level1Player::targetsOf(int step) const {
    const Level_Screen_1* l = level();
    // The crack is rubbed through its counter, not through the crack the player sees. Flags 0 to
    // 13 are shared out over steps 2 to 4, and the rubbish pieces use 14 to 20. A step outside 1
    // to 4 has no targets, so loops over the result do nothing.
    switch (step) {
        case 1:
            return {{l->windowDust, -1, "window"}};
        case 2:
            return {{l->wallStain[0], 0, "wall stain 1"},
                    {l->wallStain[1], 1, "wall stain 2"},
                    {l->wallStain[2], 2, "wall stain 3"},
                    {l->wallStain[3], 3, "wall stain 4"},
                    {l->crackCounter, 4, "crack"}};
        case 3:
            return {{l->spider[0], 5, "spider 1"}, {l->spider[1], 6, "spider 2"}, {l->spider[2], 7, "spider 3"}};
        case 4:
            return {{l->floorStain[0], 8, "floor stain 1"},  {l->floorStain[1], 9, "floor stain 2"},
                    {l->floorStain[2], 10, "floor stain 3"}, {l->floorStain[3], 11, "floor stain 4"},
                    {l->puddle[0], 12, "puddle 1"},          {l->puddle[1], 13, "puddle 2"}};
        default:
            return {};
    }
}

std::vector<std::string> Level1Player::overlappedAt(int step, Vec2 finger) const {
    const engine::Rect box = workingBoxAt(step, finger);
    std::vector<std::string> names;
    // Only the boxes count, not opacity, so a target that has already been rubbed away is still
    // reported.
    for (const StepTarget& t : targetsOf(step))
        if (box.intersects(t.sprite->bounds())) names.push_back(t.name);
    return names;
}

void Level1Player::cleanStep(int step) {
    pressThumb(step);
    EXPECT_EQ(level()->selectedItem, step) << "the thumbnail of step " << step << " did not give its tool";
    const std::vector<StepTarget> targets = targetsOf(step);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const StepTarget& t = targets[i];
        const Vec2 finger = fingerFor(step, t.sprite->position());
        const auto under = overlappedAt(step, finger);
        // Exactly this one target must lie under the box. With a second one there, the same moves
        // could fade both, and the counts below would no longer belong to one target.
        if (under != std::vector<std::string>{t.name}) {
            ADD_FAILURE() << "the working box over " << t.name << " also covers " << joined(under);
            return;
        }
        // Stops one event short: 254 moves take the opacity from 255 to 1, so the next single move
        // shows that the target finishes on that event and not earlier.
        rubAt(finger, kRubsToFinish - 1);
        EXPECT_EQ(t.sprite->opacity(), 1) << t.name << " after 254 events";
        if (t.flag >= 0) {
            EXPECT_EQ(level()->cleanedFlags[t.flag], 0) << t.name << " finished early";
        }
        EXPECT_EQ(level()->currentStep, step) << "step " << step << " ended before " << t.name;
        rubAt(finger, 1);
        EXPECT_EQ(t.sprite->opacity(), 0) << t.name << " after 255 events";
        if (t.flag >= 0) {
            EXPECT_EQ(level()->cleanedFlags[t.flag], 1) << t.name << " not finished on its 255th event";
        }
        // The step may advance only with its last target; after the others currentStep has to stay
        // where it is.
        const bool last = i + 1 == targets.size();
        EXPECT_EQ(level()->currentStep, last ? step + 1 : step) << "after " << t.name;
    }
    up(level()->toolPanel->position());
    h.frames(1);
}

void Level1Player::finishStep(int step) {
    pressThumb(step);
    // The remaining opacity is the number of moves still needed: a stain already rubbed 120 times
    // has 135 left and gets 135, a finished one gets none. Unlike cleanStep, this checks nothing
    // along the way.
    for (const StepTarget& t : targetsOf(step)) rubAt(fingerFor(step, t.sprite->position()), t.sprite->opacity());
    up(level()->toolPanel->position());
    h.frames(1);
}

void Level1Player::playToPanel() {
    binAllRubbish();
    for (int step = 1; step <= 4; ++step) cleanStep(step);
    h.advance(2.2f);   // the routine 1.0 s after the last spot, then the 1.0 s slide
}

int Level1Player::touchEndLines() const { return leveltest::touchEndLines(h); }

int Level1Player::settingsToggleLines() const { return leveltest::settingsToggleLines(h); }

int Level1Player::sparkleCount() const { return static_cast<int>(sparkles().size()); }

std::vector<const engine::ParticleSystem*> Level1Player::sparkles() const { return leveltest::sparklesOf(level()); }

}   // namespace level1test
