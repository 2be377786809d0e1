#pragma once
// Playing level 5 through the harness as a player does: from the title to the level, then
// touches in screen pixels on what the player sees: the arrows, the thumbnails on the panel and
// the clothes' places on the line.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "levels/level5/Level_Screen_5.h"
#include "tests/harness/GameHarness.h"
#include "tests/levels/LevelPlayer.h"
#include "tests/shell/ShellTestSupport.h"

namespace level5test {

using engine::Vec2;

// The four screens every behaviour is checked at: 4:3, 16:9, a 21:9 phone and a small 5:3 one.
inline const auto kScreens = testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9,
                                             harness::ScreenSize{2560, 1080}, harness::ScreenSize{800, 480});

// Cloth i's place on its own page (design units).
Vec2 lineSlot(int cloth);
// The panel point (design units) of cloth i while its batch is on the panel.
Vec2 panelSlot(int cloth);

class Level5Player : public LevelPlayer<Level_Screen_5> {
public:
    explicit Level5Player(harness::ScreenSize size = shelltest::kScreen4x3) : LevelPlayer(size) {}
    // Plays on the harness of a whole game, from where that game has come to.
    explicit Level5Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    Level_Screen_5* level() const { return h.screen<Level_Screen_5>(); }

    // Title play -> character -> level selection's fifth button; returns once the fade has ended.
    Level_Screen_5* enterLevel(int character = 1);
    // Frames until the intro has ended (step 1) and the first batch is on the panel.
    void finishIntro();
    Level_Screen_5* enterAndStart(int character = 1);

    // Touches at scene points (the level's layer sits at the scene's origin).
    void down(Vec2 scene) {
        const Vec2 p = h.sceneToScreen(scene);
        h.touchDown(p.x, p.y);
    }
    void move(Vec2 scene) {
        const Vec2 p = h.sceneToScreen(scene);
        h.touchMove(p.x, p.y);
    }
    void up(Vec2 scene) {
        const Vec2 p = h.sceneToScreen(scene);
        h.touchUp(p.x, p.y);
    }
    void tap(Vec2 scene) { h.tapScene(scene); }
    // A design point of the level in scene coordinates.
    Vec2 scene(Vec2 design) const;
    // Scene point of a settings item (its menu's origin is the window centre).
    Vec2 itemPoint(const engine::Node* item) const;

    void tapNext() { tap(level()->ropeNextArrow->position()); }
    void tapBack() { tap(level()->ropeBackArrow->position()); }
    // Taps the arrow towards `page` until it is on screen, waiting out each step's lock.
    void pageTo(int page);

    // Presses cloth i's thumbnail and moves the finger in `moves` steps towards `to` (scene
    // point); the finger stays down.
    void dragThumbTo(int cloth, Vec2 to, int moves = 6);
    // Drags cloth i from its thumbnail onto its place on the line (on screen) and lifts.
    void hang(int cloth);
    // Shows each batch's page, hangs its four clothes and waits for the next batch.
    void hangAll();
    // From step 1 to the level-complete panel slid in.
    void playToPanel();

    // Effects played since the last clear.
    std::vector<std::string> effects() const { return h.audio().effectsPlayed(); }
};

}   // namespace level5test
