#pragma once
// Playing level 6 through the harness as a player does: from the title to the level, then
// touches in screen pixels on what the player sees. Shared by level 6's tests and the whole game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level6/Level_Screen_6.h"
#include "tests/harness/GameHarness.h"
#include "tests/levels/LevelPlayer.h"
#include "tests/shell/ShellTestSupport.h"

namespace level6test {

using engine::Vec2;
using shelltest::kScreen16x9;
using shelltest::kScreen4x3;

// The screens every level 6 behaviour is checked at: 4:3, 16:9, a wide 21:9 and a small 5:3.
constexpr harness::ScreenSize kScreenWide{2560, 1080};
constexpr harness::ScreenSize kScreenSmall{800, 480};
inline const auto kScreens = testing::Values(kScreen4x3, kScreen16x9, kScreenWide, kScreenSmall);

// Move events that take a layer from one end of its opacity to the other.
constexpr int kRubsToFinish = 255;

// How one rubbing step is played: its tool, the point its working box is centred on and the
// offset of that box from the finger (design units).
struct RubTool {
    engine::Sprite* Level_Screen_6::*tool;
    engine::Sprite* Level_Screen_6::*worker;   // the tip, or the brush itself
    Vec2 workerOffset;
    Vec2 toolOffset;
    engine::Sprite* Level_Screen_6::*target;
};
const RubTool& rubToolOf(int step);

class Level6Player : public LevelPlayer<Level_Screen_6> {
public:
    explicit Level6Player(harness::ScreenSize size = kScreen4x3) : LevelPlayer(size) {}
    explicit Level6Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    // Title play -> character `character` -> level 6 button; returns once the fade has ended.
    Level_Screen_6* enterLevel(int character = 1) { return enterByButton(5, character); }
    // Frames until the intro has ended (step 0), at most 5 s.
    void finishIntro() { finishIntroIn(Level_Screen_6::STEP_GARAGE); }
    Level_Screen_6* enterAndStart(int character = 1);

    Vec2 at(Vec2 design) const { return level()->designPoint(design); }
    // The centre of the part of `node`'s box that lies on the screen: where a player touches it.
    Vec2 onScreenPointOf(const engine::Node* node) const;
    // The finger point that puts a box held at `offset` (design units) from the finger with its
    // centre on `centre`.
    Vec2 fingerFor(Vec2 offset, Vec2 centre) const;

    // Step 0: taps the chain's hotspot and waits until the oil tools have slid in.
    void openGarage();
    // Step 1: grabs the nozzle and moves its tip onto the inlet (the touch stays down).
    void plugInNozzle();
    // Step 1 played out: the oil chain, the finger lifted, and the pump slid in.
    void fillOil();
    // Step 2: grabs the pump and moves its tip onto a valve (0 left, 1 right; the touch stays down).
    void pumpOnto(int valve);
    // One tyre played out: its chain, the finger lifted, and the pump back home.
    void inflate(int valve);
    // Both tyres, and the brush slid in.
    void inflateBoth();
    // Steps 3 to 6: grabs the step's tool and rubs `events` moves over its target (the touch
    // stays down). The finger point is returned.
    Vec2 grabAndRub(int step, int events);
    // A rubbing step played out: 255 moves, the release, and the next tool slid in (or, after
    // the wax, the panel slid in).
    void rubStep(int step);
    // From step 0 to the level-complete panel slid in.
    void playToPanel();

    // The step star bursts in the level (the particle systems at the stars' draw order but the
    // final star flow).
    int stepStarsCount() const;
};

}   // namespace level6test
