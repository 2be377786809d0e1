#pragma once
// Playing level 3 through the harness as a player does: from the title to the garden, then
// touches in screen pixels on the tools the player sees, dragged until their working tips reach
// the pits and plants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level3/Level_Screen_3.h"
#include "tests/harness/GameHarness.h"
#include "tests/levels/LevelPlayer.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace level3test {

using engine::Vec2;
using L3 = Level_Screen_3;

// 4:3, 16:9, a 21:9 phone in landscape and a small 5:3 one.
const harness::ScreenSize kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 480}};

// Watering events that take a plant from seed to grown.
constexpr int kWateringToGrow = 255;
// Seconds from a drop to the end of its step's chain (resume at 3.0, the tool home at 3.2).
constexpr float kChainTime = 3.25f;

// The tool of `step` (1-3) that works pit k: a shovel, or the pit's own packet.
int toolForPit(int step, int pit);

// Seconds since a moment, counted in whole frames.
class Clock {
public:
    // `framesSoFar`: frames of the moment that have passed already.
    explicit Clock(harness::EngineHarness& h, int framesSoFar = 0) : h_(h), frames_(framesSoFar) {}
    // Frames until `seconds` have passed since the moment; time runs forward only.
    void to(float seconds);

private:
    harness::EngineHarness& h_;
    int frames_;
};

class Level3Player : public LevelPlayer<Level_Screen_3> {
public:
    explicit Level3Player(harness::ScreenSize size = {1024, 768}) : LevelPlayer(size) {}
    explicit Level3Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    // Title play -> character `character` -> level selection's third button; returns once the
    // fade has ended.
    Level_Screen_3* enterLevel(int character = 1) { return enterByButton(2, character); }
    // Frames until the intro has ended (step 1), at most 5 s; then until the shovel is in.
    void finishIntro();
    Level_Screen_3* enterAndStart(int character = 1);

    // The finger point that puts tool `code`'s working tip with its centre on `centre`.
    Vec2 fingerFor(int code, Vec2 centre) const;
    // Presses tool `code` at its centre (the touch stays down).
    void pick(int code);
    // Picks tool `code` and moves it once so that its tip lies on `centre`; the touch stays down.
    void dragTipTo(int code, Vec2 centre);
    // Drags tool `code` onto pit k (1-3) and lifts the finger at once (the lock hides the lift).
    void dropOnPit(int code, int pit);
    // The same, then waits the chain out.
    void workPit(int code, int pit);
    // All three pits with one tool (the packets: each with its own), each chain waited out.
    void workAllPits(int step);
    // Frames until the tools of the step in force have slid in (at most 2 s).
    void waitForTools();
    // `events` move events with the can's tip on the plant of pit k; the touch stays down.
    void water(int pit, int events);
    // From step 1 to the third plant grown (the finger lifted).
    void playToLastPlant();
    // From step 1 to the level-complete panel slid in.
    void playToPanel();

    // The plant sprite and growth meter of pit k.
    engine::Sprite* plantOf(int pit) const;
    engine::Sprite* meterOf(int pit) const;
    int grownFlagOf(int pit) const;

    int touchEndLines() const;
    int settingsToggleLines() const;
    // Particle systems at the draw order of target sparkles, in the order they were made.
    std::vector<const engine::ParticleSystem*> sparkles() const;
};

using leveltest::madeFrom;

// A garden entered and started at one of kScreens, with the checks its tests share.
class GardenTest : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override;
    Vec2 at(Vec2 design) const { return l->designPoint(design); }
    // `node` stands at a design point / at a scene point.
    void expectAt(const engine::Node* node, Vec2 design, const std::string& what) const;
    void expectNear(Vec2 actual, Vec2 scene, const std::string& what) const;
    // Whether a tap on the bare garden reaches the level (its touch end writes a line).
    bool levelHearsATap();
    // Plays the steps before `step`, each to its end and the next tools' arrival.
    void toStep(int step);

    Level3Player p{GetParam()};
    Level_Screen_3* l = nullptr;
};

}   // namespace level3test
