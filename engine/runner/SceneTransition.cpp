// A transition is itself the running scene while it lasts:
// - when it takes effect, the incoming scene enters (its timers and actions start counting)
//   and the outgoing one keeps running and being drawn;
// - the event dispatcher is off meanwhile: no touch or key reaches either screen, and a touch
//   under way is lost;
// - when its duration has passed, the outgoing scene exits and is destroyed with everything in
//   it, the incoming one becomes the running scene and input comes back.
// Drawing: fade = outgoing under black of rising alpha for the first half, then incoming under
// black of falling alpha; slides = both scenes offset by the same moving amount.
#include "engine/runner/SceneTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/render/Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/texture/Texture.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

Transform2D translated(const Transform2D& t, float dx) {
    Transform2D shift;
    shift.tx = dx;
    return t.concat(shift);
}

void drawBlack(Renderer& renderer, const Transform2D& toWorld, Size size, float alpha) {
    Quad quad;
    quad.corners[0] = toWorld.apply({0, 0});
    quad.corners[1] = toWorld.apply({size.width, 0});
    quad.corners[2] = toWorld.apply({0, size.height});
    quad.corners[3] = toWorld.apply({size.width, size.height});
    quad.color = {0, 0, 0, static_cast<unsigned char>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))};
    renderer.drawQuad(nullptr, quad);
}
}   // namespace

SceneTransition* SceneTransition::create(Kind kind, float duration, Scene* incoming) {
    if (!incoming) {
        log("SceneTransition: no incoming scene; no transition made");
        return nullptr;
    }
    auto* t = new SceneTransition;
    if (!t->build()) {
        delete t;
        return nullptr;
    }
    t->kind_ = kind;
    t->duration_ = std::max(0.0f, duration);
    t->in_ = incoming;
    incoming->hold();
    t->letGoAtFrameEnd();
    return t;
}

SceneTransition::~SceneTransition() {
    if (out_) {
        if (out_->isInScene()) out_->leftScene();
        out_->tearDown();
        out_->letGo();
    }
    if (in_) in_->letGo();
}

void SceneTransition::enteredScene() {
    Scene::enteredScene();
    if (in_ && !in_->isInScene()) in_->enteredScene();
    SceneRunner::instance().input().setEnabled(false);
    updateEveryFrame();
}

void SceneTransition::leftScene() {
    stopUpdatingEveryFrame();
    Scene::leftScene();
}

void SceneTransition::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) finish();
}

void SceneTransition::finish() {
    if (finished_) return;
    finished_ = true;
    // Pictures neither scene uses go; those of the outgoing scene stay for one more change.
    TextureCache::instance().keepOnlyWhatIsUsed();
    if (Scene* out = out_) {
        out_ = nullptr;
        if (out->isInScene()) out->leftScene();
        out->tearDown();
        out->letGo();
    }
    SceneRunner::instance().input().setEnabled(true);
    SceneRunner::instance().finishTransition(this);
}

void SceneTransition::drawTree(Renderer& renderer, const Transform2D& parentToScene, float parentOpacity) {
    const float progress = duration_ > 0 ? std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f) : 1.0f;
    const Size size = SceneRunner::instance().visibleSize();
    switch (kind_) {
        case Kind::FadeThroughBlack: {
            const bool firstHalf = progress < 0.5f;
            if (Scene* shown = firstHalf ? out_ : in_) shown->drawTree(renderer, parentToScene, parentOpacity);
            drawBlack(renderer, parentToScene, size, firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f);
            break;
        }
        case Kind::SlideInFromRight:
        case Kind::SlideInFromLeft: {
            const float side = kind_ == Kind::SlideInFromRight ? 1.0f : -1.0f;
            const float inOffset = side * size.width * (1.0f - progress);
            const float outOffset = -side * size.width * progress;
            if (out_) out_->drawTree(renderer, translated(parentToScene, outOffset), parentOpacity);
            if (in_) in_->drawTree(renderer, translated(parentToScene, inOffset), parentOpacity);
            break;
        }
    }
}

}   // namespace engine
