#include "engine/scene/Layer.h"

#include "engine/runner/SceneRunner.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    if (!layer->build()) {
        delete layer;
        return nullptr;
    }
    layer->letGoAtFrameEnd();
    return layer;
}

bool Layer::build() {
    if (!Node::build()) return false;
    // Full screen, placed by its bottom left corner: its own coordinates are scene coordinates.
    setPlacedByCorner(true);
    setSize(SceneRunner::instance().visibleSize());
    return true;
}

}   // namespace engine
