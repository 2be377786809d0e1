#pragma once
// What every screen of the game does the same way: the create pattern, the two input listeners,
// touch conversion, design-space placement, button pulses, sounds and scene changes. The levels
// use these too.
#include <new>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Scene.h"

namespace engine {
class Action;
class Node;
class Sprite;
}   // namespace engine

namespace shell {

// The end of every screen's `create`: runs the scene build on a freshly allocated screen. A built
// screen is handed to the engine's reference counting; one whose build failed is deleted.
template <class Screen>
Screen* finishCreate(Screen* screen) {
    if (!screen) return nullptr;   // the non-throwing allocation failed
    if (!screen->build()) {
        delete screen;
        return nullptr;
    }
    screen->letGoAtFrameEnd();
    return screen;
}

// The body of every screen's `createScene`: a new scene holding one new screen. Null when the
// screen cannot be made, so that the caller stays where it is instead of showing an empty scene.
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    Screen* screen = Screen::create();
    if (!screen) return nullptr;   // the scene is let go at the frame end and goes at the end of the frame
    scene->addChild(screen, 0);
    return scene;
}

// Registers the screen's key-released callback for its own layer.
template <class Screen>
void listenForKeys(Screen* screen) {
    auto* listener = engine::KeyHandler::create();
    listener->keyReleased = [screen](int keyCode, engine::Event* event) { screen->keyReleased(keyCode, event); };
    engine::SceneRunner::instance().input().listen(listener, screen);
}

// Registers the screen's single-touch callbacks (no cancel callback, touches not taken).
template <class Screen>
void listenForTouches(Screen* screen) {
    auto* listener = engine::TouchHandler::create();
    listener->setTakesTouch(false);
    listener->touchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->touchBegan(t, e); };
    listener->touchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->touchMoved(t, e); };
    listener->touchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->touchEnded(t, e); };
    engine::SceneRunner::instance().input().listen(listener, screen);
}

// A touch's view location, converted to GL and then into `layer`'s own coordinates.
engine::Vec2 touchInLayer(const engine::Touch* touch, const engine::Node* layer);

// The debug line every touch end writes.
void logTouchEnd(engine::Vec2 touchLocation);

// Scene point of a design point at the screen's design scales.
constexpr engine::Vec2 designToScene(engine::Vec2 design, float designScaleX, float designScaleY) {
    return {design.x * designScaleX, design.y * designScaleY};
}

// Makes a sprite, places it at `position` (scene coordinates), scales it and adds it to `parent`.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, float scaleX,
                          float scaleY, int drawOrder);

// Button feedback: 0.2 s to (kx, ky) × the design scales, then 0.2 s back to the design scales,
// whatever scale the button was built with.
void pressPulse(engine::Node* button, float kx, float ky, float designScaleX, float designScaleY);

// An endless pulse to 1.1 × the node's current scale and back, 0.5 s each way.
void attentionPulse(engine::Node* node);

// Plays a sound effect once (no loop, pitch 1.0, pan 0.0, gain 1.0), only while MUSIC is 1.
void playEffect(const char* file);

// Replaces the running scene with `next` through a SCENE_FADE_TIME transition of `kind`. A null
// scene (it could not be built) changes nothing.
void changeScene(engine::Scene* next, engine::SceneTransition::Kind kind);

}   // namespace shell
