#pragma once
#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene to `incoming` over `duration` seconds.
// The incoming screen enters (its timers and actions start counting) when the transition
// starts; the outgoing one leaves when it ends. No input reaches either while it runs.
class SceneTransition : public Scene {
public:
    enum class Kind {
        FadeThroughBlack,   // the old scene darkens to black, then the new one brightens
        SlideInFromRight,   // the new scene slides in from the right, pushing the old one out
        SlideInFromLeft,
    };
    static SceneTransition* create(Kind kind, float duration, Scene* incoming);
    static SceneTransition* fade(float duration, Scene* incoming) {
        return create(Kind::FadeThroughBlack, duration, incoming);
    }
    static SceneTransition* slideInFromRight(float duration, Scene* incoming) {
        return create(Kind::SlideInFromRight, duration, incoming);
    }
    static SceneTransition* slideInFromLeft(float duration, Scene* incoming) {
        return create(Kind::SlideInFromLeft, duration, incoming);
    }

    ~SceneTransition() override;
    Kind kind() const { return kind_; }
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    Scene* incoming() const { return in_; }
    Scene* outgoing() const { return out_; }

    // Engine side.
    void enteredScene() override;
    void leftScene() override;
    void update(float dt) override;
    void drawTree(Renderer& renderer, const Transform2D& parentToScene, float parentOpacity) override;
    bool isFinished() const { return finished_; }

private:
    friend class SceneRunner;
    SceneTransition() = default;
    // Time is up (or a new scene is asked for): the outgoing scene ends, input comes back.
    void finish();
    Kind kind_ = Kind::FadeThroughBlack;
    float duration_ = 0.5f;
    double elapsed_ = 0;
    Scene* in_ = nullptr;   // held
    Scene* out_ = nullptr;   // held
    bool finished_ = false;
};

}   // namespace engine
