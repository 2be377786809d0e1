#pragma once
// What every level's test player does the same way: the way in from the title through the
// level's button on level selection, the end of the intro, touches at scene points, and the
// check that the level-complete panel has slid in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "levels/frame/LevelFrameBase.h"
#include "tests/harness/GameHarness.h"
#include "tests/shell/ShellTestSupport.h"

template <class Level>
class LevelPlayer {
private:
    std::unique_ptr<harness::GameHarness> own_;   // declared first: `h` may refer to it

public:
    explicit LevelPlayer(harness::ScreenSize size) : own_(std::make_unique<harness::GameHarness>(size)), h(*own_) {}
    // Plays on the harness of a whole game, from where that game has come to: each level of the
    // game is played by its own player on the one harness.
    explicit LevelPlayer(harness::GameHarness& shared) : h(shared) {}

    // The harness it plays on: its own, or the whole game's.
    harness::GameHarness& h;

    Level* level() const { return h.screen<Level>(); }

    // Touches at scene points (the level's layer sits at the scene's origin).
    void down(engine::Vec2 scene, int id = 0) {
        const engine::Vec2 p = h.sceneToScreen(scene);
        h.touchDown(p.x, p.y, id);
    }
    void move(engine::Vec2 scene, int id = 0) {
        const engine::Vec2 p = h.sceneToScreen(scene);
        h.touchMove(p.x, p.y, id);
    }
    void up(engine::Vec2 scene, int id = 0) {
        const engine::Vec2 p = h.sceneToScreen(scene);
        h.touchUp(p.x, p.y, id);
    }
    void cancel(engine::Vec2 scene, int id = 0) {
        const engine::Vec2 p = h.sceneToScreen(scene);
        h.touchCancel(p.x, p.y, id);
    }
    void tap(engine::Vec2 scene) { h.tapScene(scene); }
    // Scene point of a settings item (its menu's origin is the window centre).
    engine::Vec2 itemPoint(const engine::Node* item) const { return item->parent()->localToScene(item->position()); }
    // Down and up on an item, with a frame after each, as a finger does.
    void tapItem(const engine::Node* item) { tap(itemPoint(item)); }

protected:
    // Title play -> character `character` -> level selection's button `button` (0 for level 1);
    // returns once the fade has ended.
    Level* enterByButton(int button, int character) {
        Level_Screen* select = shelltest::openLevelSelect(h, character);
        if (!select) {
            ADD_FAILURE() << "level selection was not reached";
            return nullptr;
        }
        shelltest::tapNode(h, select->levelButton[button]);
        h.settle();
        if (!level()) ADD_FAILURE() << "level selection's button " << button + 1 << " did not open its level";
        return level();
    }
    // Frames until the intro has ended in `firstStep`, at most 5 s.
    void finishIntroIn(int firstStep) {
        for (int i = 0; i < 300 && level() && level()->currentStep == STEP_INTRO; ++i) h.frames(1);
        if (!level() || level()->currentStep != firstStep)
            ADD_FAILURE() << "the intro did not end in step " << firstStep;
    }
};

// A test of a level at one of the screen sizes, the level entered by `Player` (a level's test
// player with `enterLevel()`) and its intro still running.
template <class Player, class Level>
class LevelOnScreen : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    Player p{GetParam()};
    Level* l = nullptr;
};

// `node` at the scene point `scene`, within a hundredth of a unit.
inline void expectAt(const engine::Node* node, engine::Vec2 scene, const char* what) {
    EXPECT_NEAR(node->position().x, scene.x, 0.01f) << what;
    EXPECT_NEAR(node->position().y, scene.y, 0.01f) << what;
}

// The level-complete panel and its two buttons at their slid-in places.
inline void expectPanelSlidIn(const LevelFrameBase* l) {
    expectAt(l->levelCompletePanel, l->designPoint({512, 384}), "panel");
    expectAt(l->replayButton, l->designPoint({412, 330}), "replay");
    expectAt(l->nextButton, l->designPoint({612, 330}), "next");
}
