#pragma once
// What a host calls, in this order, to start and drive the library the way the app's Java side
// does: load (the load hook runs the game's native entry), GL attributes, launch with a view,
// then frames, input, background and foreground.
#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/runner/View.h"

namespace engine::platform {

// Asks the application for its GL context attributes (before any context is made).
ContextSettings requestContextSettings();
// Hands the host's view to the SceneRunner (may be null: the game makes one) and calls
// launch finished.
bool launch(View* view);
void frame(float dt);
void touch(InputRouter::TouchPhase phase, int id, Vec2 viewPixels);
void keyReleased(int keyCode);
void enterBackground();
void enterForeground();

}   // namespace engine::platform
