#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of a screen: a node the size of the visible area holding the screen's layer.
class Scene : public Node {
public:
    static Scene* create();
    bool build() override;
};

}   // namespace engine
