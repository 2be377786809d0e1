/*
 * Builds the character selection layer and turns touches on it into scene changes. build derives
 * the design scales, places the sprites from the kCast table and then registers the touch
 * callbacks, which read those sprites and scales. A character tap writes SELECTED_CHAR and goes on
 * to level selection through GO_LEVELS, while the back button and the back key lead to the title.
 * Blinking runs beside this on timers, whose numbered callbacks end in closeEye or openEye with a
 * table index.
 */
#include "shell/Select_Charactor.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/BlinkingCast.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/ScreenHelpers.h"

namespace {

using engine::Vec2;
using Kind = engine::SceneTransition::Kind;

using Character = shell::CastMember<Select_Charactor>;

// One row per character: body picture and place, eye picture and place, the callbacks that shut
// and reopen the eye, and the delay in seconds before the first blink. Row i must name the
// Eye_(i+1) callbacks, because those pass i back to closeEye and openEye; a mismatch would blink
// another character's eye. The differing delays keep the four from starting together.
constexpr Character kCast[Select_Charactor::kCharacters] = {
    {"select_character_1.png",
     {141.610565f, 350},
     "select_char_1_eye.png",
     {140.612198f, 436.913239f},
     &Select_Charactor::Eye_1_Animation_1,
     &Select_Charactor::Eye_1_Animation_2,
     0.3f},
    {"select_character_2.png",
     {401.183594f, 350},
     "select_char_2_eye.png",
     {400.185181f, 434.916565f},
     &Select_Charactor::Eye_2_Animation_1,
     &Select_Charactor::Eye_2_Animation_2,
     0.6f},
    {"select_character_3.png",
     {639.791016f, 350},
     "select_char_3_eye.png",
     {639.791016f, 433.918182f},
     &Select_Charactor::Eye_3_Animation_1,
     &Select_Charactor::Eye_3_Animation_2,
     1.2f},
    {"select_character_4.png",
     {882.391968f, 350},
     "select_char_4_eye.png",
     {881.393555f, 434.916565f},
     &Select_Charactor::Eye_4_Animation_1,
     &Select_Charactor::Eye_4_Animation_2,
     1.5f},
};

constexpr const char* kClosedEye = "select_char_close_eye.png";

constexpr Vec2 kStarsAt{512, 384};
constexpr Vec2 kBackAt{75, 640};
constexpr Vec2 kTitleAt{512, 622.607788f};
// The back button pulses narrower; a character and its eye pulse slightly smaller.
constexpr float kBackPulseX = 0.8f;
constexpr float kCharacterPulse = 0.99f;

}   // namespace

Select_Charactor* Select_Charactor::create() { return shell::finishCreate(new (std::nothrow) Select_Charactor()); }

engine::Scene* Select_Charactor::createScene() { return shell::sceneWith<Select_Charactor>(); }

bool Select_Charactor::build() {
    if (!engine::Layer::build()) return false;
    shell::listenForKeys(this);

    visibleSize = engine::SceneRunner::instance().visibleSize();
    // Width and height scale separately, so at other aspect ratios the layout fills the visible
    // area by stretching.
    designScaleX = visibleSize.width / DESIGN_WIDTH;
    designScaleY = visibleSize.height / DESIGN_HEIGHT;
    const float sx = designScaleX;
    const float sy = designScaleY;
    auto at = [sx, sy](Vec2 design) { return shell::designToScene(design, sx, sy); };

    background =
        shell::addSprite(this, "select_character_bg.png", {visibleSize.width / 2, visibleSize.height / 2}, sx, sy, 0);
    backgroundStars = engine::ParticleSystem::create("Unstop_BG_star_flow.plist");
    backgroundStars->setPosition(at(kStarsAt));
    backgroundStars->setScale(sx, sy);
    addChild(backgroundStars, 0);

    backButton = shell::addSprite(this, "back.png", at(kBackAt), sx, sy, Z_BACK_BUTTON);
    for (int i = 0; i < kCharacters; ++i) {
        characterSprite[i] = shell::addSprite(this, kCast[i].body, at(kCast[i].bodyAt), sx, sy, 0);
        eyeSprite[i] = shell::addSprite(this, kCast[i].eye, at(kCast[i].eyeAt), sx, sy, 0);
    }
    titleSprite = shell::addSprite(this, "select_character_title.png", at(kTitleAt), sx, sy, Z_TITLE);

    shell::listenForTouches(this);

    // Starts only the first shutting of each eye, at 0.3, 0.6, 1.2 and 1.5 s; what follows is up
    // to shell::closeEye and shell::openEye, which are given the whole row.
    for (const Character& c : kCast) callLater(c.close, c.firstBlink);
    return true;
}

void Select_Charactor::closeEye(int index) { shell::closeEye(this, eyeSprite[index], kCast[index], kClosedEye); }

void Select_Charactor::openEye(int index) { shell::openEye(this, eyeSprite[index], kCast[index]); }

// The table stores member pointers that take only the elapsed time, so each character needs its
// own pair of methods to supply its index.
void Select_Charactor::Eye_1_Animation_1(float) { closeEye(0); }
void Select_Charactor::Eye_2_Animation_1(float) { closeEye(1); }
void Select_Charactor::Eye_3_Animation_1(float) { closeEye(2); }
void Select_Charactor::Eye_4_Animation_1(float) { closeEye(3); }
void Select_Charactor::Eye_1_Animation_2(float) { openEye(0); }
void Select_Charactor::Eye_2_Animation_2(float) { openEye(1); }
void Select_Charactor::Eye_3_Animation_2(float) { openEye(2); }
void Select_Charactor::Eye_4_Animation_2(float) { openEye(3); }

// Buttons act when the finger goes down, not on release. The touch is first brought into this
// layer's coordinates, in which its children are placed, and then tested against their bounds.
bool Select_Charactor::touchBegan(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);

    if (backButton->bounds().contains(touchLocation)) {
        shell::playEffect(BUTTON_SOUND);
        shell::pressPulse(backButton, kBackPulseX, 1.0f, designScaleX, designScaleY);
        shell::changeScene(HelloWorld::createScene(), Kind::SlideInFromLeft);
    }
    // A character is hit by its body's box, not its eye's.
    for (int i = 0; i < kCharacters; ++i) {
        if (!characterSprite[i]->bounds().contains(touchLocation)) continue;
        shell::playEffect(BUTTON_SOUND);
        shell::pressPulse(characterSprite[i], kCharacterPulse, kCharacterPulse, designScaleX, designScaleY);
        shell::pressPulse(eyeSprite[i], kCharacterPulse, kCharacterPulse, designScaleX, designScaleY);
        // Stored before level selection is built, so that it shows this character at once.
        SELECTED_CHAR = i + 1;
        // The global counts from 1: a hit on index 2 has stored 3.
        GO_LEVELS();
    }
    return true;
}

void Select_Charactor::GO_LEVELS() {
    // A character tap thus starts the button sound twice in one frame, once here.
    shell::playEffect(BUTTON_SOUND);
    // If the level scene cannot be made, changeScene gets null and this screen stays, with
    // SELECTED_CHAR already changed.
    shell::changeScene(Level_Screen::createScene(), Kind::SlideInFromRight);
}

void Select_Charactor::touchMoved(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);
}

void Select_Charactor::touchEnded(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);
    shell::logTouchEnd(touchLocation);
}

// Same destination as the back button, but with a fade and without sound or pulse.
void Select_Charactor::keyReleased(int keyCode, engine::Event*) {
    if (keyCode != BACK_KEY_CODE) return;
    shell::changeScene(HelloWorld::createScene(), Kind::FadeThroughBlack);
}
