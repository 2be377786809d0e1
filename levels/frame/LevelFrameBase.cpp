#include "levels/frame/LevelFrameBase.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/Level_Screen.h"
#include "shell/ScreenHelpers.h"

namespace {

engine::SceneRunner& runner() { return engine::SceneRunner::instance(); }

// Character pictures by SELECTED_CHAR; any other value keeps character 1.
struct CharacterPictures {
    const char* body;
    const char* eye;
};
constexpr CharacterPictures kCharacters[] = {
    {"select_character_1.png", "select_char_1_eye.png"},
    {"select_character_2.png", "select_char_2_eye.png"},
    {"select_character_3.png", "select_char_3_eye.png"},
    {"select_character_4.png", "select_char_4_eye.png"},
};

// The intro character's x on the way: enters from the right, stops in the middle, leaves left.
constexpr float kBodyEnterX = 1536, kEyeEnterX = 1534;
// The eye stays 2 units left of the body at all three places, and each leg is 1024 units for both
// (1536 to 512, 1534 to 510). Equal walk times therefore keep the eye fixed on the face; change
// the pairs together.
constexpr float kBodyStopX = 512, kEyeStopX = 510;
constexpr float kBodyExitX = -512, kEyeExitX = -514;

// The member pointer says which LevelFrameBase field holds the sprite, so one table serves both
// the building loop and the slide-in loop.
struct PanelSprite {
    engine::Sprite* LevelFrameBase::*field;
    const char* picture;
    engine::Vec2 builtAt;   // above the screen
    engine::Vec2 slidIn;
};
// Every row drops by the same 768 units (1152 to 384, 1098 to 330), which keeps the buttons in
// place on the panel while it slides.
constexpr PanelSprite kPanelSprites[] = {
    {&LevelFrameBase::levelCompletePanel, "lc_frame.png", {512, 1152}, {512, 384}},
    {&LevelFrameBase::replayButton, "Refresh.png", {412, 1098}, {412, 330}},
    {&LevelFrameBase::nextButton, "next.png", {612, 1098}, {612, 330}},
};

constexpr const char* kMusicOnPicture = "music_on.png";
constexpr const char* kMusicOffPicture = "music_off.png";

}   // namespace

// --- build --------------------------------------------------------------------------------------

bool LevelFrameBase::beginBuild() {
    // A failed layer set-up ends the build before a key listener is registered.
    if (!engine::Layer::build()) return false;
    auto* keys = engine::KeyHandler::create();
    keys->keyReleased = [this](int keyCode, engine::Event*) { keyReleased(keyCode); };
    // Registering the listener under this layer is what lets takeInputLock pause the back key
    // along with touches.
    runner().input().listen(keys, this);
    return true;
}

void LevelFrameBase::readVisibleSize() {
    visibleSize = runner().visibleSize();
    (void)runner().visibleOrigin();   // every position assumes the origin (0, 0)
    // The axes are scaled separately. A visible width of twice DESIGN_WIDTH gives 2, so design x
    // 512 lands at 1024, whatever the height does.
    designScaleX = visibleSize.width / DESIGN_WIDTH;
    designScaleY = visibleSize.height / DESIGN_HEIGHT;
}

void LevelFrameBase::buildLevelCompletePanel() {
    // Fills the three sprite fields, which panelTaps and panelRoutineClosing use without a null
    // test, so a level that reaches either must have called this.
    for (const PanelSprite& p : kPanelSprites) this->*p.field = addDesignSprite(p.picture, p.builtAt, Z_END_PANEL);
}

void LevelFrameBase::addIntroCharacter() {
    // With WithinContent the sprites get no z of their own and characterZ is ignored.
    const bool ownZ = config_.characterPlacement == IntroCharacterPlacement::AfterContent;
    auto add = [&](const char* file, float x, float y) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        placeAtDesign(sprite, {x, y});
        sprite->setScale(designScaleX, designScaleY);
        if (ownZ)
            addChild(sprite, config_.characterZ);
        else
            addChild(sprite);
        return sprite;
    };
    characterBody = add(kCharacters[0].body, kBodyEnterX, config_.characterBodyY);
    characterEye = add(kCharacters[0].eye, kEyeEnterX, config_.characterEyeY);
    characterBody->run(engine::moveTo(CHARACTER_WALK_TIME, designPoint({kBodyStopX, config_.characterBodyY})));
    characterEye->run(engine::moveTo(CHARACTER_WALK_TIME, designPoint({kEyeStopX, config_.characterEyeY})));
    // SELECTED_CHAR counts from 1 and the table from 0, so 3 picks kCharacters[2]. The range test
    // guards that index. Only the textures change; the walk already started goes on.
    if (SELECTED_CHAR >= 1 && SELECTED_CHAR <= 4) {
        const CharacterPictures& chosen = kCharacters[SELECTED_CHAR - 1];
        characterBody->setTexture(chosen.body);
        characterEye->setTexture(chosen.eye);
    }
}

void LevelFrameBase::buildSettingsMenu() {
    // One factor for both axes keeps the icons in proportion: scales of 1.5 and 1.0 give 1.25.
    // Positions still use the separate scales.
    const float scale = meanDesignScale();
    auto item = [&](const char* picture, int tag, float y, void (LevelFrameBase::*callback)(engine::Counted*)) {
        auto* button = engine::PictureItem::create(
            picture, picture, [this, callback](engine::Counted* sender) { (this->*callback)(sender); });
        button->setPosition(config_.settingsColumnX * designScaleX, y * designScaleY);
        button->setTag(tag);
        button->setScale(scale);
        return button;
    };
    settingsItem = item("setting.png", TAG_SETTINGS, SETTINGS_Y, &LevelFrameBase::settings_Action);
    homeItem = item("home.png", TAG_HOME, HOME_Y, &LevelFrameBase::HomeMethod);
    musicItem = item(kMusicOnPicture, TAG_MUSIC, MUSIC_Y, &LevelFrameBase::IsSound);
    restartItem = item("Refresh.png", TAG_RESTART, RESTART_Y, &LevelFrameBase::restartgame);
    // Settings is added last so that it lies on top of the items folded behind it.
    settingsMenu = engine::Menu::create({restartItem, musicItem, homeItem, settingsItem});
    addChild(settingsMenu, config_.menuZ);
    // The items are created at their open places and settingsClosed starts out false, so this call
    // both slides them behind the settings item and makes the flag true.
    foldSettings();
}

// Needs musicItem, so it has to follow buildSettingsMenu. It only reads MUSIC, while IsSound also
// changes it.
void LevelFrameBase::applySoundState() {
    engine::AudioService& audio = engine::AudioService::instance();
    if (MUSIC == 1) {
        audio.resumeTrack();
        musicItem->setPicture(engine::Sprite::create(kMusicOnPicture));
        audio.setEffectsVolume(EFFECTS_VOLUME_ON);
    } else {
        musicItem->setPicture(engine::Sprite::create(kMusicOffPicture));
        audio.pauseTrack();
        audio.setEffectsVolume(0);
    }
}

// --- touch plumbing -----------------------------------------------------------------------------

void LevelFrameBase::storeTouchLocation(engine::Touch* touch) { touchLocation = shell::touchInLayer(touch, this); }

void LevelFrameBase::frameTouchBegan(engine::Touch* touch) {
    storeTouchLocation(touch);
    // Any touch that reaches the layer closes an open column, silently, before the level acts.
    if (!settingsClosed) foldSettings();
}

void LevelFrameBase::frameTouchMoved(engine::Touch* touch) { storeTouchLocation(touch); }

void LevelFrameBase::frameTouchEnded(engine::Touch* touch) {
    storeTouchLocation(touch);
    shell::logTouchEnd(touchLocation);
}

bool LevelFrameBase::startFollowing(const engine::Touch* touch) {
    // A touch with the id of the followed one starts afresh: the engine has ended the old one.
    if (followedTouch_ && *followedTouch_ != touch->id()) return false;
    followedTouch_ = touch->id();
    return true;
}

bool LevelFrameBase::isFollowed(const engine::Touch* touch) const {
    return followedTouch_ && *followedTouch_ == touch->id();
}

void LevelFrameBase::keepEndForLift(const engine::Touch* touch) {
    if (isFollowed(touch)) endAfterLock_ = *touch;
}

void LevelFrameBase::endKeptTouch() {
    // Locked again before this frame: it waits for that lock's lift. While a scene transition
    // runs (the level is on its way out), no touch reaches it.
    if (inputLocked_ || !endAfterLock_ || !endFollowedTouch || !runner().input().isEnabled()) return;
    engine::Touch touch = *endAfterLock_;
    endAfterLock_.reset();
    endFollowedTouch(&touch);
}

void LevelFrameBase::panelTaps() {
    // stepComplete is -1 unless a level sets it, so a level without a panel returns here at any
    // step from 0 up, before its null buttons are touched.
    if (currentStep != config_.stepComplete) return;
    // Tests the last stored point, so a touch handler must have stored the current one first.
    if (replayButton->bounds().contains(touchLocation)) {
        panelPressPulse(replayButton);
        fadeTo(sameLevel_());
    }
    if (nextButton->bounds().contains(touchLocation)) {
        panelPressPulse(nextButton);
        // nextScene is called without a null test, so a level that can reach stepComplete has to
        // supply it.
        fadeTo(config_.nextScene());
    }
}

void LevelFrameBase::keyReleased(int keyCode) {
    if (keyCode != BACK_KEY_CODE) return;
    fadeTo(Level_Screen::createScene());
}

// --- settings column ----------------------------------------------------------------------------

void LevelFrameBase::foldSettings() {
    const engine::Vec2 folded{config_.settingsColumnX * designScaleX, SETTINGS_Y * designScaleY};
    for (engine::PictureItem* item : {homeItem, musicItem, restartItem}) {
        // Disabled at the start of the slide, not at its end, so a moving item no longer takes
        // taps.
        item->setEnabled(false);
        item->run(engine::moveTo(SETTINGS_FOLD_TIME, folded));
    }
    settingsClosed = true;
}

void LevelFrameBase::unfoldSettings() {
    const float x = config_.settingsColumnX * designScaleX;
    const std::pair<engine::PictureItem*, float> open[] = {
        {homeItem, HOME_Y}, {musicItem, MUSIC_Y}, {restartItem, RESTART_Y}};
    for (auto [item, y] : open) {
        item->run(engine::moveTo(SETTINGS_FOLD_TIME, {x, y * designScaleY}));
        item->setEnabled(true);
    }
    settingsClosed = false;
}

void LevelFrameBase::settings_Action(engine::Counted*) {
    // Logs the state before the switch: 1 means the column was closed and is about to open.
    engine::log("tag=%d", settingsClosed ? 1 : 0);
    TapSound();
    if (settingsClosed)
        unfoldSettings();
    else
        foldSettings();
}

// --- sound --------------------------------------------------------------------------------------

void LevelFrameBase::playEffect(const char* file) { shell::playEffect(file); }

void LevelFrameBase::TapSound() { playEffect(BUTTON_SOUND); }

void LevelFrameBase::TapSound_2() { playEffect(POPUP_BUTTON_SOUND); }

void LevelFrameBase::IsSound(engine::Counted*) {
    // The pop comes first, so switching off is heard and switching on is silent.
    TapSound_2();
    engine::AudioService& audio = engine::AudioService::instance();
    // MUSIC outlives the scene, so the choice made here is what applySoundState finds when the
    // next level is built.
    if (MUSIC == 0) {
        musicItem->setPicture(engine::Sprite::create(kMusicOnPicture));
        audio.resumeTrack();
        audio.setEffectsVolume(EFFECTS_VOLUME_ON);
        MUSIC = 1;
    } else {
        musicItem->setPicture(engine::Sprite::create(kMusicOffPicture));
        audio.pauseTrack();
        audio.setEffectsVolume(0);
        MUSIC = 0;
    }
}

// --- ways out -----------------------------------------------------------------------------------

void LevelFrameBase::fadeTo(engine::Scene* next) {
    shell::changeScene(next, engine::SceneTransition::Kind::FadeThroughBlack);
}

void LevelFrameBase::HomeMethod(engine::Counted*) {
    TapSound_2();
    fadeTo(Level_Screen::createScene());
}

void LevelFrameBase::restartgame(engine::Counted*) {
    TapSound_2();
    // Progress is not reset in place; the factory builds a new scene that starts from its own
    // initial values.
    fadeTo(sameLevel_());
}

// --- intro --------------------------------------------------------------------------------------

void LevelFrameBase::Character_start(float) {
    // Should run after the walk in has ended, otherwise two moves work on the same sprites. Both
    // sprites stay in the layer, resting beyond the left edge.
    characterBody->run(engine::moveTo(CHARACTER_WALK_TIME, designPoint({kBodyExitX, config_.characterBodyY})));
    characterEye->run(engine::moveTo(CHARACTER_WALK_TIME, designPoint({kEyeExitX, config_.characterEyeY})));
}

// --- input lock ---------------------------------------------------------------------------------

void LevelFrameBase::takeInputLock() {
    runner().input().pause(this, false);
    inputLocked_ = true;
}

void LevelFrameBase::liftInputLock() {
    runner().input().resume(this, false);
    inputLocked_ = false;
    // A finger that lifted under the lock ends on the next frame (or at the next touch, if that
    // comes first), once the member that lifts the lock has run to its end: resume members clear
    // what the finger held after lifting the lock.
    if (endAfterLock_)
        callLaterKeyed(
            "endKeptTouch", [this](float) { endKeptTouch(); }, 0);
}

void LevelFrameBase::takeInputLockWithMenu() {
    for (engine::PictureItem* item : {settingsItem, homeItem, restartItem, musicItem}) item->setEnabled(false);
    takeInputLock();
}

void LevelFrameBase::liftInputLockWithMenu() {
    settingsItem->setEnabled(true);
    // The lock never changes settingsClosed, so the flag still tells how the column stood when the
    // lock was taken.
    for (engine::PictureItem* item : {homeItem, restartItem, musicItem}) item->setEnabled(!settingsClosed);
    liftInputLock();
}

// --- panel routine ------------------------------------------------------------------------------

void LevelFrameBase::panelRoutineOpening() {
    // Touches reach the layer again for the panel buttons while the menu stays off. Calling
    // liftInputLockWithMenu after this would switch the menu back on.
    for (engine::PictureItem* item : {settingsItem, homeItem, restartItem, musicItem}) item->setEnabled(false);
    liftInputLock();
}

void LevelFrameBase::panelRoutineClosing() {
    finalStarFlow = engine::ParticleSystem::create(FINAL_STARS_FILE);
    finalStarFlow->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    finalStarFlow->setScale(designScaleY);
    addChild(finalStarFlow, Z_STARS);
    // The easing pulls back a little before the start and overshoots before settling. The sprites
    // share one curve and duration, so they move as one piece.
    for (const PanelSprite& p : kPanelSprites)
        (this->*p.field)->run(engine::easeInOutBack(engine::moveTo(PANEL_SLIDE_TIME, designPoint(p.slidIn))));
}

// --- shared effects -----------------------------------------------------------------------------

void LevelFrameBase::makeStepStars(engine::Vec2 where) {
    // The point is taken as it is, in layer coordinates, so callers with a design point must
    // convert it first, as Clean_Part does.
    stepStars = engine::ParticleSystem::create(STEP_STARS_FILE);
    stepStars->setPosition(where);
    stepStars->setScale(designScaleY);
    addChild(stepStars, Z_STARS);
}

void LevelFrameBase::ParticalCleanStars() {
    playEffect(COMPLETE_SOUND);
    makeStepStars({visibleSize.width / 2, visibleSize.height / 2});
}

void LevelFrameBase::Clean_Part() { makeStepStars(designPoint({512, 384})); }

engine::Sprite* LevelFrameBase::addDesignSprite(const std::string& file, engine::Vec2 design, int z, float factor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // The factor multiplies both scales: 2 at scales 1.5 and 1.25 gives 3 and 2.5.
    sprite->setScale(factor * designScaleX, factor * designScaleY);
    addChild(sprite, z);
    placeAtDesign(sprite, design);
    return sprite;
}

engine::Sprite* LevelFrameBase::addFullScreenSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    // Scaled by the design scales and not by the picture's own size, so it fills the screen only
    // when drawn at the design size.
    sprite->setScale(designScaleX, designScaleY);
    addChild(sprite);
    return sprite;
}

void LevelFrameBase::placeAtDesign(engine::Node* node, engine::Vec2 design) { node->setPosition(designPoint(design)); }

void LevelFrameBase::attentionPulse(engine::Node* node) {
    // The scales are absolute, so this suits nodes whose resting factor is 1; one built with
    // another factor would settle at the plain design scale.
    node->run(engine::forever(engine::inOrder({
        engine::scaleTo(ATTENTION_PULSE_TIME, ATTENTION_PULSE_FACTOR * designScaleX,
                        ATTENTION_PULSE_FACTOR * designScaleY),
        engine::scaleTo(ATTENTION_PULSE_TIME, designScaleX, designScaleY),
    })));
}

void LevelFrameBase::panelPressPulse(engine::Node* node) {
    // Uses one value for both axes: scales 1.5 and 1.0 with a press factor of 1.1 peak at 1.375
    // and end at 1.25.
    node->run(engine::inOrder({
        engine::scaleTo(PRESS_PULSE_TIME, (designScaleX + designScaleY) * PRESS_PULSE_FACTOR / 2.0f),
        engine::scaleTo(PRESS_PULSE_TIME, meanDesignScale()),
    }));
}

void LevelFrameBase::startHandHint(engine::Sprite* hand, engine::Vec2 at, engine::Vec2 first, engine::Vec2 second,
                                   float leg) {
    // Only the first leg starts from this point; later rounds go from second back to first. A leg
    // of 0.3 makes a round of 0.6 seconds. An earlier swing is not stopped here, so a swinging
    // hand should go through parkHand first.
    placeAtDesign(hand, at);
    hand->run(engine::forever(engine::inOrder({
        engine::moveTo(leg, designPoint(first)),
        engine::moveTo(leg, designPoint(second)),
    })));
}

void LevelFrameBase::parkHand(engine::Sprite* hand) {
    // The endless swing has to stop first, or its next update would pull the hand away from the
    // parking place.
    hand->stopActions();
    placeAtDesign(hand, PARKED_POSITION);
}

engine::Sprite* LevelFrameBase::addHandHint(engine::Vec2 parkedAt) {
    return addDesignSprite(HAND_PICTURE, parkedAt, Z_HINT);
}

engine::Sprite* LevelFrameBase::addHintRing() {
    engine::Sprite* ring = addDesignSprite(HINT_RING_PICTURE, PARKED_POSITION, Z_HINT);
    attentionPulse(ring);
    return ring;
}

engine::ParticleSystem* LevelFrameBase::targetSparkle(const char* file, const engine::Node* target) {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(file);
    addChild(sparkle, Z_TARGET_SPARKLE);
    // The position is read once and the effect belongs to the layer, so it stays visible when the
    // target is hidden afterwards, as the wall crack is. The target must be placed in this layer's
    // own coordinates.
    sparkle->setPosition(target->position());
    return sparkle;
}
