/*
 * Builds the title screen, starts its animations and routes its taps. The build places the
 * pictures by one pair of scale factors, registers for touches, then sets one-shot timers: one
 * brings the title in, and one per character starts a blink. From there a blink keeps itself
 * going, the closing timer asking for the opening one and the opening one for the next closing.
 * The character table and the eye sprites share one index, which is how a timer finds its eye.
 * Buttons act on the press, not on the release.
 */
#include "shell/HelloWorld.h"

#include "bridge/AdCall_Jni.h"
#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/BlinkingCast.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenHelpers.h"
#include "shell/Select_Charactor.h"

namespace {

using engine::Vec2;

using Character = shell::CastMember<HelloWorld>;

constexpr Character kCast[HelloWorld::kCharacters] = {
    {"main_char_01.png",
     {141.610565f, 238.240067f},
     "main_char_01_eye.png",
     {140.612198f, 294.148132f},
     &HelloWorld::Eye_1_Animation_1,
     &HelloWorld::Eye_1_Animation_2,
     0.3f},
    {"main_char_02.png",
     {401.183594f, 204.295929f},
     "main_char_02_eye.png",
     {420.152344f, 265.195709f},
     &HelloWorld::Eye_2_Animation_1,
     &HelloWorld::Eye_2_Animation_2,
     0.6f},
    {"main_char_03.png",
     {639.791016f, 283.166168f},
     "main_char_03_eye.png",
     {640.789368f, 381.005249f},
     &HelloWorld::Eye_3_Animation_1,
     &HelloWorld::Eye_3_Animation_2,
     1.2f},
    {"main_char_04.png",
     {882.391968f, 272.184265f},
     "main_char_04_eye.png",
     {885.386963f, 373.018372f},
     &HelloWorld::Eye_4_Animation_1,
     &HelloWorld::Eye_4_Animation_2,
     1.5f},
};

constexpr const char* kClosedEye = "main_char_eye_close.png";

constexpr const char* kStars = "Unstop_BG_star_flow.plist";
constexpr Vec2 kStarsAt{512, 384};
constexpr Vec2 kTableAt{772.572571f, 94.476562f};
constexpr Vec2 kFlowerAt{198.516953f, 45.55706f};

// The title starts 1200 design units above its resting place and drops in.
constexpr Vec2 kTitleStart{297.35437f, 1722.772034f};
// Shares its x with the start, so the title drops in a straight vertical line.
constexpr Vec2 kTitleRest{297.35437f, 522.772034f};
constexpr float kTitleEntranceDelay = 0.2f;
constexpr float kTitleFallTime = 1.0f;
constexpr float kTitlePulseScale = 0.9f;
constexpr float kTitlePulseTime = 1.0f;
constexpr float kTitleRockAngle = 3.0f;
constexpr float kTitleRockTime = 0.5f;

constexpr Vec2 kPlayAt{512, 118.437141f};
constexpr Vec2 kMoreAt{80, 100};
constexpr Vec2 kRateAt{950, 100};
// The three buttons are built narrower than the design scale.
constexpr float kButtonWidthFactor = 0.8f;
constexpr float kPlayPulse = 1.1f;
constexpr const char* kHostButtonSound = "Sparkle_S_4.mp3";

}   // namespace

HelloWorld* HelloWorld::create() { return shell::finishCreate(new (std::nothrow) HelloWorld()); }

engine::Scene* HelloWorld::createScene() { return shell::sceneWith<HelloWorld>(); }

// Gives up before creating anything if the base layer fails to build. The scale factors have to be
// set before the first sprite is added, and they stay in members because the title's timer and the
// button presses use them again later.
bool HelloWorld::build() {
    if (!engine::Layer::build()) return false;
    shell::listenForKeys(this);

    visibleSize = engine::SceneRunner::instance().visibleSize();
    designScaleX = visibleSize.width / DESIGN_WIDTH;
    designScaleY = visibleSize.height / DESIGN_HEIGHT;
    const float sx = designScaleX;
    const float sy = designScaleY;
    auto at = [sx, sy](Vec2 design) { return shell::designToScene(design, sx, sy); };

    background =
        shell::addSprite(this, "mainscreen_bg.png", {visibleSize.width / 2, visibleSize.height / 2}, sx, sy, 0);

    backgroundStars = engine::ParticleSystem::create(kStars);
    backgroundStars->setPosition(at(kStarsAt));
    backgroundStars->setScale(sx, sy);
    addChild(backgroundStars, 0);

    // These sprites share z 0, so the order of adding decides what covers what: an eye must follow
    // its own body, and the table and flower come after all four characters.
    for (int i = 0; i < kCharacters; ++i) {
        characterSprite[i] = shell::addSprite(this, kCast[i].body, at(kCast[i].bodyAt), sx, sy, 0);
        eyeSprite[i] = shell::addSprite(this, kCast[i].eye, at(kCast[i].eyeAt), sx, sy, 0);
    }
    tableSprite = shell::addSprite(this, "table.png", at(kTableAt), sx, sy, 0);
    flowerSprite = shell::addSprite(this, "flower.png", at(kFlowerAt), sx, sy, 0);
    titleSprite = shell::addSprite(this, "label.png", at(kTitleStart), sx, sy, Z_TITLE);
    // On a visible area of 1280 by 768, sx is 1.25 and sy is 1, so this button is scaled by 0.8 *
    // 1.25 = 1.0 across and 1.0 up.
    playButton = shell::addSprite(this, "main_play.png", at(kPlayAt), kButtonWidthFactor * sx, sy, 0);
    moreButton = shell::addSprite(this, "More_Btn.png", at(kMoreAt), kButtonWidthFactor * sx, sy, Z_CORNER_BUTTON);
    rateButton = shell::addSprite(this, "Rate_Btn.png", at(kRateAt), kButtonWidthFactor * sx, sy, Z_CORNER_BUTTON);

    // Comes after the buttons are created, because touchBegan reads their bounds without a null
    // check.
    shell::listenForTouches(this);

    callLater(&HelloWorld::load_title_1, kTitleEntranceDelay);
    for (const Character& c : kCast) callLater(c.close, c.firstBlink);
    return true;
}

// Starts three actions that run side by side on the title. They can overlap because each drives a
// different property: position, scale and rotation. The pulse and the rocking therefore begin
// during the fall, not after it.
void HelloWorld::load_title_1(float) {
    titleSprite->run(engine::easeInOutBack(
        engine::moveTo(kTitleFallTime, shell::designToScene(kTitleRest, designScaleX, designScaleY))));
    // The targets are multiples of the design scale, not plain 0.9 and 1, so that the title
    // returns to the size it was built with after each two-second cycle.
    titleSprite->run(engine::forever(engine::inOrder({
        engine::scaleTo(kTitlePulseTime, kTitlePulseScale * designScaleX, kTitlePulseScale * designScaleY),
        engine::scaleTo(kTitlePulseTime, designScaleX, designScaleY),
    })));
    // The first swing goes from upright to 3 degrees; later ones cover the 6 degrees between the
    // two extremes in the same half second.
    titleSprite->run(engine::forever(engine::inOrder({
        engine::turnTo(kTitleRockTime, kTitleRockAngle),
        engine::turnTo(kTitleRockTime, -kTitleRockAngle),
    })));
}

void HelloWorld::closeEye(int index) { shell::closeEye(this, eyeSprite[index], kCast[index], kClosedEye); }

void HelloWorld::openEye(int index) { shell::openEye(this, eyeSprite[index], kCast[index]); }

// A timer callback receives only the elapsed time, so each character needs its own pair of methods
// to carry its index.
void HelloWorld::Eye_1_Animation_1(float) { closeEye(0); }
void HelloWorld::Eye_2_Animation_1(float) { closeEye(1); }
void HelloWorld::Eye_3_Animation_1(float) { closeEye(2); }
void HelloWorld::Eye_4_Animation_1(float) { closeEye(3); }
void HelloWorld::Eye_1_Animation_2(float) { openEye(0); }
void HelloWorld::Eye_2_Animation_2(float) { openEye(1); }
void HelloWorld::Eye_3_Animation_2(float) { openEye(2); }
void HelloWorld::Eye_4_Animation_2(float) { openEye(3); }

// The three buttons are tested independently, with no early return, so their bounds must stay
// apart for one tap to trigger one action. The result is true whether or not a button was hit.
bool HelloWorld::touchBegan(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);

    if (playButton->bounds().contains(touchLocation)) {
        shell::playEffect(BUTTON_SOUND);
        shell::pressPulse(playButton, kPlayPulse, kPlayPulse, designScaleX, designScaleY);
        shell::changeScene(Select_Charactor::createScene(), engine::SceneTransition::Kind::FadeThroughBlack);
    }
    if (moreButton->bounds().contains(touchLocation)) {
        shell::playEffect(kHostButtonSound);
        AdCall_Jni::MoreGame();
    }
    if (rateButton->bounds().contains(touchLocation)) {
        shell::playEffect(kHostButtonSound);
        AdCall_Jni::RateGame();
    }
    return true;
}

void HelloWorld::touchMoved(engine::Touch* touch, engine::Event*) { touchLocation = shell::touchInLayer(touch, this); }

void HelloWorld::touchEnded(engine::Touch* touch, engine::Event*) {
    touchLocation = shell::touchInLayer(touch, this);
    shell::logTouchEnd(touchLocation);
}

void HelloWorld::keyReleased(int keyCode, engine::Event*) {
    if (keyCode != BACK_KEY_CODE) return;
    AdCall_Jni::BackButtonClicked();
}
