/*
 * Turns touches into layer coordinates, makes placed and scaled sprites, runs the button pulses,
 * and starts sounds and scene changes for the screens. Sounds depend on the global MUSIC and
 * transitions on SCENE_FADE_TIME; no state is kept here.
 */
#include "shell/ScreenHelpers.h"

#include "engine/actions/Action.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"

namespace shell {

namespace {
constexpr float kPressPulseTime = 0.2f;
constexpr float kAttentionPulseTime = 0.5f;
constexpr float kAttentionPulseFactor = 1.1f;
}   // namespace

engine::Vec2 touchInLayer(const engine::Touch* touch, const engine::Node* layer) {
    engine::Vec2 location = touch->viewPoint();
    // The order matters: sceneToLocal is given the GL point, so the view point has to be converted
    // first.
    location = engine::SceneRunner::instance().viewToGl(location);
    return layer->sceneToLocal(location);
}

void logTouchEnd(engine::Vec2 touchLocation) {
    engine::log("x==>%f,y==>%f", static_cast<double>(touchLocation.x), static_cast<double>(touchLocation.y));
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, float scaleX,
                          float scaleY, int drawOrder) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    parent->addChild(sprite, drawOrder);
    return sprite;
}

// Both targets are absolute scales, so repeated taps cannot add up: with kx 0.8 and a design scale
// of 1.5, x goes to 1.2 and then to 1.5.
void pressPulse(engine::Node* button, float kx, float ky, float designScaleX, float designScaleY) {
    button->run(engine::inOrder({
        engine::scaleTo(kPressPulseTime, kx * designScaleX, ky * designScaleY),
        engine::scaleTo(kPressPulseTime, designScaleX, designScaleY),
    }));
}

// The scale is read once, at the call, and both targets stay fixed: a node at 0.5 swings between
// 0.55 and 0.5. A call during another pulse would take the swollen scale as the resting one.
void attentionPulse(engine::Node* node) {
    float sx = node->scaleX();
    float sy = node->scaleY();
    node->run(engine::forever(engine::inOrder({
        engine::scaleTo(kAttentionPulseTime, kAttentionPulseFactor * sx, kAttentionPulseFactor * sy),
        engine::scaleTo(kAttentionPulseTime, sx, sy),
    })));
}

void playEffect(const char* file) {
    if (MUSIC == 1) engine::AudioService::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void changeScene(engine::Scene* next, engine::SceneTransition::Kind kind) {
    if (!next) return;
    engine::SceneRunner::instance().show(engine::SceneTransition::create(kind, SCENE_FADE_TIME, next));
}

}   // namespace shell
