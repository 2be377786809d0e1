#pragma once
// What a host calls, in this order, to start and drive the library the way the app's Java side
// does: load (the load hook runs the game's native entry), GL attributes, folders, launch with a
// view, then frames, input, background and foreground. The Java natives (engine/jni) and the
// test harness both come through here.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/runner/View.h"

namespace engine::platform {

// The key code the engine hands the screens for the device's back key.
inline constexpr int kBackKey = 6;
// The platform's key code of the back key, as the app receives it.
inline constexpr int kDeviceBackKey = 4;
// Every other platform key reaches the screens as this base plus its platform code, so that no
// platform key is taken for the back key.
inline constexpr int kDeviceKeyBase = 1000;
// The engine's key code for a platform key code.
int keyFromDevice(int deviceKeyCode);

// Asks the application for its GL context attributes (before any context is made).
ContextSettings requestContextSettings();
// The resource pack's folder (searched by bare file name) and the app's private writable
// folder (made when missing). False (one log line) when the writable folder cannot be made.
bool setFolders(const std::string& resourceFolder, const std::string& saveFolder);
// Hands the host's view to the SceneRunner (may be null: the game makes one) and calls
// launch finished.
bool launch(View* view);
// One frame, then the host's after-frame hook (a window that shows what was drawn).
void frame(float dt);
// Called after every frame; empty (the default) does nothing, as on a surface whose owner
// shows the frame itself.
void setAfterFrame(std::function<void()> hook);
void touch(InputRouter::TouchPhase phase, int id, Vec2 viewPixels);
// An engine key code (see keyFromDevice).
void keyReleased(int keyCode);
void enterBackground();
void enterForeground();

}   // namespace engine::platform
