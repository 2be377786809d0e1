#pragma once
// Level selection: six level buttons in the chosen character's pictures and a back button to
// character selection. Every build asks the host app for a full-screen ad.
#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}   // namespace engine

class Level_Screen : public engine::Layer {
public:
    static constexpr int kLevels = 6;

    static Level_Screen* create();
    static engine::Scene* createScene();
    ~Level_Screen() override = default;

    // Scene build.
    bool build() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void keyReleased(int keyCode, engine::Event* event);

    engine::Vec2 touchLocation{};
    engine::Size visibleSize{};
    float designScaleX = 0;
    float designScaleY = 0;

    // Children of this layer, owned by the node tree. Button n (1 to 6) is index n - 1.
    engine::Sprite* background = nullptr;
    engine::Sprite* homePicture = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* levelButton[kLevels] = {};

private:
    Level_Screen() = default;
};
