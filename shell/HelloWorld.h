#pragma once
// The title screen: four blinking characters, the title picture falling in and then pulsing and
// rocking, and the play, more and rate buttons.
#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class ParticleSystem;
class Sprite;
}   // namespace engine

class HelloWorld : public engine::Layer {
public:
    static constexpr int kCharacters = 4;

    static HelloWorld* create();
    static engine::Scene* createScene();
    ~HelloWorld() override = default;

    // Scene build.
    bool build() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void keyReleased(int keyCode, engine::Event* event);

    // One-shot timers (the elapsed time is not used).
    void load_title_1(float dt);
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

    // Children of this layer, owned by the node tree.
    engine::Sprite* background = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* characterSprite[kCharacters] = {};
    engine::Sprite* eyeSprite[kCharacters] = {};
    engine::Sprite* tableSprite = nullptr;
    engine::Sprite* flowerSprite = nullptr;
    engine::ParticleSystem* backgroundStars = nullptr;

private:
    HelloWorld() = default;
    void closeEye(int index);
    void openEye(int index);
};
