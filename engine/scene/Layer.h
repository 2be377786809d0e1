#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node (its content size is the visible size); the base of every screen.
class Layer : public Node {
public:
    static Layer* create();
    // Base set-up; returns false when the layer cannot be made.
    bool build() override;
};

}   // namespace engine
