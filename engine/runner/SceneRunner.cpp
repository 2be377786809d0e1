#include "engine/runner/SceneRunner.h"

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/GLView.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Texture2D.h"
#include "engine/timers/Scheduler.h"

namespace engine {

namespace {
// Without a view, the engine behaves as on a 1024 × 768 screen.
constexpr Size kDefaultSize{1024, 768};
} // namespace

struct SceneRunner::Services {
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>();
    std::unique_ptr<ActionManager> actions = std::make_unique<ActionManager>();
    std::unique_ptr<EventDispatcher> events = std::make_unique<EventDispatcher>();
    std::unique_ptr<Renderer> renderer = std::make_unique<null::NullRenderer>();
};

SceneRunner& SceneRunner::instance() {
    // Never destroyed: nodes freed during program exit still reach the services.
    static auto* runner = new SceneRunner;
    return *runner;
}

SceneRunner::SceneRunner() : services_(std::make_unique<Services>()) {}
SceneRunner::~SceneRunner() = default;

Scheduler& SceneRunner::scheduler() { return *services_->scheduler; }
ActionManager& SceneRunner::actionManager() { return *services_->actions; }
EventDispatcher& SceneRunner::eventDispatcher() { return *services_->events; }
Renderer& SceneRunner::renderer() { return *services_->renderer; }

void SceneRunner::setRenderer(std::unique_ptr<Renderer> renderer) {
    services_->renderer = renderer ? std::move(renderer) : std::make_unique<null::NullRenderer>();
}

void SceneRunner::setView(GLView* view) {
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size SceneRunner::getVisibleSize() const { return view_ ? view_->getVisibleSize() : kDefaultSize; }
Vec2 SceneRunner::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2{}; }
Size SceneRunner::getWinSize() const { return getVisibleSize(); }
Size SceneRunner::getWinSizeInPixels() const { return view_ ? view_->getFrameSize() : kDefaultSize; }

Vec2 SceneRunner::convertToGL(const Vec2& viewPoint) const {
    if (view_) return view_->viewToScene(viewPoint);
    return {viewPoint.x, kDefaultSize.height - viewPoint.y};
}

Scene* SceneRunner::getCurrentScreenScene() const {
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) return t->incoming();
    return running_;
}

void SceneRunner::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) { replaceScene(scene); return; }
    scene->retain();
    running_ = scene;
    scene->onEnter();
}

// Only remembered here; the change happens at the start of the next frame so that the rest of
// the asking handler still runs on the old screen. A request that is overtaken in the same
// frame is dropped (the scene was built, and is freed).
void SceneRunner::replaceScene(Scene* scene) {
    // The same scene asked for again (or the one on show) is not ended and restarted.
    if (!scene || scene == next_ || (scene == running_ && !next_)) return;
    scene->retain();
    if (next_) {
        next_->cleanup();
        next_->release();
    }
    next_ = scene;
}

void SceneRunner::applyPendingScene() {
    if (!next_) return;
    Scene* incoming = next_;   // our reference moves on to running_
    next_ = nullptr;
    // A transition still under way ends now: its incoming scene is the one being replaced.
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) t->finish();
    Scene* old = running_;
    if (incoming == old) {   // asked back while another request was pending: it stays on
        incoming->release();
        return;
    }
    if (auto* transition = dynamic_cast<SceneTransition*>(incoming)) {
        if (old && transition->incoming() == old) {
            // Into the scene on show: ending it at the transition's end would leave it on
            // screen but stopped and deaf. It stays on, as when it is asked for plainly.
            log("replaceScene: a transition into the scene on show; it stays on");
            incoming->release();
            return;
        }
        // The old scene keeps running (and being drawn) until the transition ends; the
        // transition takes over our reference to it.
        transition->out_ = old;
        running_ = transition;
        transition->onEnter();
        return;
    }
    running_ = incoming;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    incoming->onEnter();
}

void SceneRunner::finishTransition(SceneTransition* transition) {
    if (!transition || running_ != transition) return;
    Scene* incoming = transition->incoming();
    if (incoming) incoming->retain();
    running_ = incoming;
    transition->onExit();
    transition->cleanup();
    // It may be in the middle of its own update: freed with the frame's pool, not now.
    transition->autorelease();
}

void SceneRunner::mainLoop(float dt) {
    if (!animating_) return;
    ++frames_;
    scheduler().beginFrame();
    applyPendingScene();            // 1
    actionManager().beginFrame();   // actions started by the timers below step from the next frame
    scheduler().update(dt);         // 2: due timers, then transitions and particles
    actionManager().update(dt);     // 3
    drawScene();                    // 4
    AutoreleasePool::instance().drain();   // 5
}

void SceneRunner::drawScene() {
    Renderer& r = renderer();
    const Size pixels = getWinSizeInPixels();
    // Pixels per unit = frame height / design height (768) on both axes.
    const float scale = view_ ? view_->getScaleY() : 1.0f;
    r.beginFrame(static_cast<int>(pixels.width), static_cast<int>(pixels.height), scale, scale);
    if (running_) running_->visit(r, AffineTransform::identity(), 1.0f);
    r.endFrame();
}

void SceneRunner::shutdown() {
    if (next_) {
        Scene* pending = next_;
        next_ = nullptr;
        pending->cleanup();
        pending->release();
    }
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) t->finish();
    if (running_) {
        Scene* scene = running_;
        running_ = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // Destructors may hand objects to the pool again; a few rounds empty it.
    for (int round = 0; round < 16 && AutoreleasePool::instance().size() > 0; ++round)
        AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
    // Fresh services; the old ones go after the swap, so nothing reaches a half-dead one.
    auto old = std::make_unique<Services>();
    std::swap(old->scheduler, services_->scheduler);
    std::swap(old->actions, services_->actions);
    std::swap(old->events, services_->events);
    old.reset();
    setView(nullptr);
    animating_ = true;
    displayStats_ = true;
    interval_ = 1.0 / 60.0;
    frames_ = 0;
}

} // namespace engine
