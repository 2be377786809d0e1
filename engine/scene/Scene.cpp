#include "engine/scene/Scene.h"

#include "engine/runner/SceneRunner.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene;
    if (!scene->build()) {
        delete scene;
        return nullptr;
    }
    scene->letGoAtFrameEnd();
    return scene;
}

bool Scene::build() {
    if (!Node::build()) return false;
    // A scene covers the visible area from its bottom left corner.
    setPlacedByCorner(true);
    setSize(SceneRunner::instance().visibleSize());
    return true;
}

}   // namespace engine
