#include "engine/platform/AppLifecycle.h"

#include "engine/runner/Application.h"
#include "engine/runner/SceneRunner.h"

namespace engine::platform {

ContextSettings requestContextSettings() {
    if (Application* app = Application::instance()) app->chooseContextSettings();
    return View::contextSettings();
}

bool launch(View* view) {
    if (view) SceneRunner::instance().setView(view);
    Application* app = Application::instance();
    return app ? app->launchFinished() : false;
}

void frame(float dt) { SceneRunner::instance().frame(dt); }

void touch(InputRouter::TouchPhase phase, int id, Vec2 viewPixels) {
    SceneRunner::instance().input().routeTouch(phase, id, viewPixels);
}

void keyReleased(int keyCode) { SceneRunner::instance().input().routeKey(keyCode, false); }

void enterBackground() {
    if (Application* app = Application::instance()) app->enteredBackground();
}

void enterForeground() {
    if (Application* app = Application::instance()) app->enteringForeground();
}

}   // namespace engine::platform
