#pragma once
// Playing level 4 through the harness as a player does: from the title to the level, then
// touches in screen pixels on the nodes the player sees, at the four screen sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "levels/level4/Level_Screen_4.h"
#include "tests/levels/LevelPlayer.h"

namespace level4test {

using engine::Vec2;
using shelltest::screenName;

// 4:3, 16:9, a 21:9 screen and a small 5:3 one.
constexpr harness::ScreenSize kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 480}};

constexpr int C = Level_Screen_4::COLOURED;
constexpr int W = Level_Screen_4::WHITE;

// The basket each cloth belongs in, as the level is designed (index 0 unused).
constexpr int kBasketOf[21] = {-1, C, W, C, W, W, C, C, W, C, W, C, C, W, W, C, W, W, C, W, C};

inline const char* formName(int form) { return form == C ? "coloured" : "white"; }

class Level4Player : public LevelPlayer<Level_Screen_4> {
public:
    explicit Level4Player(harness::ScreenSize size = kScreens[0]) : LevelPlayer(size) {}
    explicit Level4Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    // Title play -> character `character` -> level selection's fourth button; returns once the
    // fade has ended.
    Level_Screen_4* enterLevel(int character = 1) { return enterByButton(3, character); }
    // Frames until the intro has ended (step 1), at most 5 s.
    void finishIntro() { finishIntroIn(Level_Screen_4::STEP_SORTING); }
    Level_Screen_4* enterAndStart(int character = 1);

    // Moves from `from` to `to` in `steps` events, as a finger drags (the finger is already down).
    void dragTo(Vec2 from, Vec2 to, int steps = 6);
    // Frames until `done` holds, at most `seconds`; whether it came to hold.
    bool waitUntil(const std::function<bool()>& done, float seconds);

    Vec2 markerOf(int form) const { return level()->basketMarker[form]->position(); }
    Vec2 drum() const { return level()->drumMarker->position(); }

    // Step 1: presses the cloth's centre and drags it into its own basket, then lifts the finger.
    // The cloth must be the one the press takes.
    void sortCloth(int cloth);
    // All twenty, each the top of its pile when its turn comes (20 down to 1).
    void sortAll();

    // Step 2: drags a dirty load from its basket into the drum and waits out the move inside.
    void carryIntoDrum(int form);
    // Steps 3 and 4: drags the load's powder box onto the drawer and waits out the pouring.
    void pourPowder(int form);
    // Step 5: taps the start switch and waits out the wash.
    void runWash();
    // Step 2 again: drags the clean load out of the drum into its basket.
    void carryBack(int form);
    // All four, for one load.
    void washLoad(int form);
};

}   // namespace level4test
