/*
 * Shows the level menu in the chosen character's pictures and opens the level whose button is
 * pressed. One table drives the six buttons: its row index places the button, numbers its picture
 * and selects the scene to open. The chosen character is read once, while the screen is being
 * built, so a later choice shows only on a newly created screen. Both the back button and the back
 * key lead to character selection, by different transitions.
 */
#include "shell/Level_Screen.h"

#include "bridge/AdCall_Jni.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level_Screen_1.h"
#include "levels/level2/Level_Screen_2.h"
#include "levels/level3/Level_Screen_3.h"
#include "levels/level4/Level_Screen_4.h"
#include "levels/level5/Level_Screen_5.h"
#include "levels/level6/Level_Screen_6.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenHelpers.h"
#include "shell/Select_Charactor.h"

namespace {

using engine::Vec2;
using Kind = engine::SceneTransition::Kind;
using SceneFactory = engine::Scene* (*)();

struct LevelButton {
    Vec2 at;
    SceneFactory openLevel;   // null: the level is not built yet, so its button goes nowhere
    bool pulses;   // only the level 2 button pulses when tapped
};

// Row i is level i + 1, and levelButton[i] is built from the same row, so reordering rows would
// pair pictures with the wrong levels.
constexpr LevelButton kLevelButtons[Level_Screen::kLevels] = {
    {{507.00946f, 581.67511f}, &Level_Screen_1::createScene, false},   // level 1
    {{307.337921f, 393.983887f}, &Level_Screen_2::createScene, true},   // level 2
    {{502.01767f, 393.983887f}, &Level_Screen_3::createScene, false},   // level 3
    {{695.699036f, 393.983887f}, &Level_Screen_4::createScene, false},   // level 4
    {{369.236115f, 193.31398f}, &Level_Screen_5::createScene, false},   // level 5
    {{635.797607f, 193.31398f}, &Level_Screen_6::createScene, false},   // level 6
};

constexpr Vec2 kHomePictureAt{512, 370};
constexpr Vec2 kBackAt{75, 600};
// Horizontal factor only; the press passes 1.0 for the vertical one.
constexpr float kBackPulseX = 0.8f;
constexpr float kLevelPulse = 1.1f;

// "ch_<character>_level_0<level>.png"; level is 1 to 6.
std::string buttonPicture(int character, int level) { return engine::format("ch_%d_level_0%d.png", character, level); }

}   // namespace

// The non-throwing new yields null when memory runs out, so finishCreate can be handed a null
// pointer.
Level_Screen* Level_Screen::create() { return shell::finishCreate(new (std::nothrow) Level_Screen()); }

engine::Scene* Level_Screen::createScene() { return shell::sceneWith<Level_Screen>(); }

bool Level_Screen::build() {
    if (!engine::Layer::build()) return false;
    // Before anything of the screen exists, and so before the transition that brings it in.
    AdCall_Jni::showFullScreenAd();
    shell::listenForKeys(this);

    visibleSize = engine::SceneRunner::instance().visibleSize();
    designScaleX = visibleSize.width / DESIGN_WIDTH;
    designScaleY = visibleSize.height / DESIGN_HEIGHT;
    const float sx = designScaleX;
    const float sy = designScaleY;
    auto at = [sx, sy](Vec2 design) { return shell::designToScene(design, sx, sy); };

    background =
        shell::addSprite(this, "levelscreen_bg.png", {visibleSize.width / 2, visibleSize.height / 2}, sx, sy, 0);
    homePicture = shell::addSprite(this, "levelscreen_home.png", at(kHomePictureAt), sx, sy, 0);
    backButton = shell::addSprite(this, "back.png", at(kBackAt), sx, sy, Z_BACK_BUTTON);
    // Pictures are numbered from 1 while the index starts at 0, hence i + 1: the last button, i =
    // 5, gets "ch_1_level_06.png".
    for (int i = 0; i < kLevels; ++i)
        levelButton[i] = shell::addSprite(this, buttonPicture(1, i + 1), at(kLevelButtons[i].at), sx, sy, 0);

    // Built with character 1's pictures; characters 2 to 4 switch to their own. Any other value
    // (no character chosen yet) keeps character 1's.
    if (SELECTED_CHAR >= 2 && SELECTED_CHAR <= 4) {
        // Only the picture changes; position and scale stay as set above. With character 3, the
        // button at i = 4 switches to "ch_3_level_05.png".
        for (int i = 0; i < kLevels; ++i) levelButton[i]->setTexture(buttonPicture(SELECTED_CHAR, i + 1));
    }

    // Registered last, since touchBegan uses the back button and all six level buttons.
    shell::listenForTouches(this);
    return true;
}

bool Level_Screen::touchBegan(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);

    if (backButton->bounds().contains(touchLocation)) {
        shell::playEffect(BUTTON_SOUND);
        shell::pressPulse(backButton, kBackPulseX, 1.0f, designScaleX, designScaleY);
        shell::changeScene(Select_Charactor::createScene(), Kind::SlideInFromLeft);
    }
    // The loop does not stop at a hit, so the buttons' bounds must not overlap if one tap is to
    // open a single level.
    for (int i = 0; i < kLevels; ++i) {
        const LevelButton& button = kLevelButtons[i];
        if (!levelButton[i]->bounds().contains(touchLocation)) continue;
        shell::playEffect(BUTTON_SOUND);
        if (button.pulses) shell::pressPulse(levelButton[i], kLevelPulse, kLevelPulse, designScaleX, designScaleY);
        // The level's scene is created here, at the tap, and not when the menu is built. The null
        // test lets a row without a factory still play its sound and go nowhere; all six rows hold
        // one now.
        if (button.openLevel) shell::changeScene(button.openLevel(), Kind::FadeThroughBlack);
    }
    return true;
}

void Level_Screen::touchMoved(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);
}

void Level_Screen::touchEnded(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);
    shell::logTouchEnd(touchLocation);
}

void Level_Screen::keyReleased(int keyCode, engine::Event*) {
    if (keyCode != BACK_KEY_CODE) return;
    // Fades, where the on-screen back button slides in from the left, and plays no button sound
    // here.
    shell::changeScene(Select_Charactor::createScene(), Kind::FadeThroughBlack);
}
