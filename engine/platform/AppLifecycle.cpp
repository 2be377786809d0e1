#include "engine/platform/AppLifecycle.h"

#include "engine/runner/Application.h"
#include "engine/runner/SceneRunner.h"

namespace engine::platform {

GLContextAttrs requestGLContextAttrs() {
    if (Application* app = Application::getInstance()) app->initGLContextAttrs();
    return GLView::getGLContextAttrs();
}

bool launch(GLView* view) {
    if (view) SceneRunner::instance().setView(view);
    Application* app = Application::getInstance();
    return app ? app->launchFinished() : false;
}

void frame(float dt) { SceneRunner::instance().mainLoop(dt); }

void touch(EventDispatcher::TouchPhase phase, int id, Vec2 viewPixels) {
    SceneRunner::instance().eventDispatcher().dispatchTouch(phase, id, viewPixels);
}

void keyReleased(int keyCode) { SceneRunner::instance().eventDispatcher().dispatchKey(keyCode, false); }

void enterBackground() {
    if (Application* app = Application::getInstance()) app->enteredBackground();
}

void enterForeground() {
    if (Application* app = Application::getInstance()) app->enteringForeground();
}

} // namespace engine::platform
