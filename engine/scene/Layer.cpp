#include "engine/scene/Layer.h"

#include "engine/runner/SceneRunner.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    if (!layer->init()) { delete layer; return nullptr; }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Full screen, placed by its bottom left corner: its own coordinates are scene coordinates.
    setIgnoreAnchorPointForPosition(true);
    setContentSize(SceneRunner::instance().getVisibleSize());
    return true;
}

} // namespace engine
