#pragma once
// Character selection: four blinking characters; tapping one stores the choice and slides level
// selection in from the right; the back button slides the title in from the left.
#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class ParticleSystem;
class Sprite;
}   // namespace engine

class Select_Charactor : public engine::Layer {
public:
    static constexpr int kCharacters = 4;

    static Select_Charactor* create();
    static engine::Scene* createScene();
    ~Select_Charactor() override = default;

    // Scene build.
    bool build() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void keyReleased(int keyCode, engine::Event* event);

    // Leaves for level selection (after a character tap).
    void GO_LEVELS();

    // One-shot timers of the blink cycle (the elapsed time is not used).
    void Eye_1_Animation_1(float dt);
    void Eye_2_Animation_1(float dt);
    void Eye_3_Animation_1(float dt);
    void Eye_4_Animation_1(float dt);
    void Eye_1_Animation_2(float dt);
    void Eye_2_Animation_2(float dt);
    void Eye_3_Animation_2(float dt);
    void Eye_4_Animation_2(float dt);

    engine::Vec2 touchLocation{};
    engine::Size visibleSize{};
    float designScaleX = 0;
    float designScaleY = 0;

    // Children of this layer, owned by the node tree. Character N (1 to 4) is index N - 1.
    engine::Sprite* background = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* characterSprite[kCharacters] = {};
    engine::Sprite* eyeSprite[kCharacters] = {};
    engine::ParticleSystem* backgroundStars = nullptr;

private:
    Select_Charactor() = default;
    void closeEye(int index);
    void openEye(int index);
};
