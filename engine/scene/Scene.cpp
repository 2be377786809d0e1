#include "engine/scene/Scene.h"

#include "engine/runner/SceneRunner.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene;
    if (!scene->init()) { delete scene; return nullptr; }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    // A scene covers the visible area from its bottom left corner.
    setIgnoreAnchorPointForPosition(true);
    setContentSize(SceneRunner::instance().getVisibleSize());
    return true;
}

} // namespace engine
