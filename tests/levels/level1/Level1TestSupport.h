#pragma once
// Playing level 1 through the harness as a player does: from the title to the level, then
// touches in screen pixels on the nodes the player sees. Shared by the frame's and level 1's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level_Screen_1.h"
#include "tests/harness/GameHarness.h"
#include "tests/levels/LevelPlayer.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace level1test {

using engine::Vec2;
using shelltest::kScreen16x9;
using shelltest::kScreen4x3;

// The four screen sizes every level test runs at: 4:3, 16:9, a wider one whose visible width
// rounds up, and a small 5:3 one.
constexpr harness::ScreenSize kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 480}};

// How far a box reaches into (or stops short of) another in the edge tests, in design units.
constexpr float kGraze = 3;

// Rubbing events that take a target from full opacity to nothing.
constexpr int kRubsToFinish = 255;

// A target of the tool steps: its sprite and cleanedFlags index (-1 for the window).
struct StepTarget {
    engine::Sprite* sprite;
    int flag;
    std::string name;
};

class Level1Player : public LevelPlayer<Level_Screen_1> {
public:
    explicit Level1Player(harness::ScreenSize size = kScreen4x3) : LevelPlayer(size) {}
    explicit Level1Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    // Title play -> character `character` -> level 1 button; returns once the fade has ended.
    Level_Screen_1* enterLevel(int character = 1) { return enterByButton(0, character); }
    // Frames until the intro has ended (step 0), at most 5 s.
    void finishIntro() { finishIntroIn(Level_Screen_1::STEP_RUBBISH); }
    // Both of the above.
    Level_Screen_1* enterAndStart(int character = 1);

    // Step 0: drags piece i (1-7) from its place onto the bin marker; the touch stays down.
    // Returns whether the piece was the one held.
    bool dragPieceOntoBin(int piece);
    // Drags piece i onto the bin, waits out the drop and lifts the finger.
    void binPiece(int piece);
    void binAllRubbish();

    // Steps 1-4: presses the thumbnail of `step` (the touch stays down).
    void pressThumb(int step);
    // The finger point that puts the working box of `step`'s tool (the brush itself or the tip)
    // with its centre on `centre`.
    Vec2 fingerFor(int step, Vec2 centre) const;
    // The working box of `step`'s tool if the finger were at `finger`.
    engine::Rect workingBoxAt(int step, Vec2 finger) const;
    // `count` move events at the same point.
    void rubAt(Vec2 finger, int count);
    // The targets of a step, in the level's test order.
    std::vector<StepTarget> targetsOf(int step) const;
    // The targets of `step` whose boxes the working box would overlap with the finger at `finger`.
    std::vector<std::string> overlappedAt(int step, Vec2 finger) const;
    // Picks the step's tool, rubs every target 255 times with only that target under the working
    // box, checking that each finishes on exactly its 255th event, and lifts the finger.
    void cleanStep(int step);
    // Picks the step's tool and rubs whatever is left of each target away, then lifts the finger.
    void finishStep(int step);
    // From step 0 to the level-complete panel slid in.
    void playToPanel();

    // Debug lines written by touch ends ("x==>...").
    int touchEndLines() const;
    // Debug lines written by the settings toggle ("tag=...").
    int settingsToggleLines() const;

    // Particle systems that the level left at the draw order of target sparkles.
    int sparkleCount() const;
    // The same systems, in the order they were made.
    std::vector<const engine::ParticleSystem*> sparkles() const;
};

using leveltest::madeFrom;

}   // namespace level1test
