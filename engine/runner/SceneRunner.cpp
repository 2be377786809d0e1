#include "engine/runner/SceneRunner.h"

#include "engine/actions/Action.h"
#include "engine/base/FrameReleaseList.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/input/Events.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneTransition.h"
#include "engine/runner/View.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Texture.h"
#include "engine/timers/Timers.h"

namespace engine {

namespace {
// Without a view, the engine behaves as on a 1024 × 768 screen.
constexpr Size kDefaultSize{1024, 768};
}   // namespace

struct SceneRunner::Services {
    std::unique_ptr<Timers> scheduler = std::make_unique<Timers>();
    std::unique_ptr<ActionRunner> actions = std::make_unique<ActionRunner>();
    std::unique_ptr<InputRouter> events = std::make_unique<InputRouter>();
    std::unique_ptr<Renderer> renderer = std::make_unique<null::NullRenderer>();
};

SceneRunner& SceneRunner::instance() {
    // Never destroyed: nodes freed during program exit still reach the services.
    static auto* runner = new SceneRunner;
    return *runner;
}

// The runner is the engine's first object: the allocator is set before any picture is loaded.
SceneRunner::SceneRunner() : services_(std::make_unique<Services>()) { keepFreedLargeBlocksForReuse(); }
SceneRunner::~SceneRunner() = default;

Timers& SceneRunner::timers() { return *services_->scheduler; }
ActionRunner& SceneRunner::actions() { return *services_->actions; }
InputRouter& SceneRunner::input() { return *services_->events; }
Renderer& SceneRunner::renderer() { return *services_->renderer; }

void SceneRunner::setRenderer(std::unique_ptr<Renderer> renderer) {
    services_->renderer = renderer ? std::move(renderer) : std::make_unique<null::NullRenderer>();
}

void SceneRunner::setView(View* view) {
    if (view) view->hold();
    if (view_) view_->letGo();
    view_ = view;
}

Size SceneRunner::visibleSize() const { return view_ ? view_->visibleSize() : kDefaultSize; }
Vec2 SceneRunner::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2{}; }
Size SceneRunner::sceneSize() const { return visibleSize(); }
Size SceneRunner::pixelSize() const { return view_ ? view_->pixelSize() : kDefaultSize; }

Vec2 SceneRunner::viewToGl(const Vec2& viewPoint) const {
    if (view_) return view_->viewToScene(viewPoint);
    return {viewPoint.x, kDefaultSize.height - viewPoint.y};
}

Scene* SceneRunner::screenScene() const {
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) return t->incoming();
    return running_;
}

void SceneRunner::start(Scene* scene) {
    if (!scene) return;
    if (running_) {
        show(scene);
        return;
    }
    scene->hold();
    running_ = scene;
    scene->enteredScene();
}

// Only remembered here; the change happens at the start of the next frame so that the rest of
// the asking handler still runs on the old screen. A request that is overtaken in the same
// frame is dropped (the scene was built, and is freed).
void SceneRunner::show(Scene* scene) {
    // The same scene asked for again (or the one on show) is not ended and restarted.
    if (!scene || scene == next_ || (scene == running_ && !next_)) return;
    scene->hold();
    if (next_) {
        next_->tearDown();
        next_->letGo();
    }
    next_ = scene;
    // The new screen is built: its pictures decode from now, before the frame that shows it.
    if (renderer().needsPixels()) TextureCache::instance().startDecoding();
}

void SceneRunner::applyPendingScene() {
    if (!next_) return;
    Scene* incoming = next_;   // our reference moves on to running_
    next_ = nullptr;
    // A transition still under way ends now: its incoming scene is the one being replaced.
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) t->finish();
    Scene* old = running_;
    if (incoming == old) {   // asked back while another request was pending: it stays on
        incoming->letGo();
        return;
    }
    if (auto* transition = dynamic_cast<SceneTransition*>(incoming)) {
        if (old && transition->incoming() == old) {
            // Into the scene on show: ending it at the transition's end would leave it on
            // screen but stopped and deaf. It stays on, as when it is asked for plainly.
            log("show: a transition into the scene on show; it stays on");
            incoming->letGo();
            return;
        }
        // The old scene keeps running (and being drawn) until the transition ends; the
        // transition takes over our reference to it.
        transition->out_ = old;
        running_ = transition;
        transition->enteredScene();
        return;
    }
    running_ = incoming;
    // Pictures neither scene uses go; those of the old scene stay for one more change.
    TextureCache::instance().keepOnlyWhatIsUsed();
    if (old) {
        old->leftScene();
        old->tearDown();
        old->letGo();
    }
    incoming->enteredScene();
}

void SceneRunner::finishTransition(SceneTransition* transition) {
    if (!transition || running_ != transition) return;
    Scene* incoming = transition->incoming();
    if (incoming) incoming->hold();
    running_ = incoming;
    transition->leftScene();
    transition->tearDown();
    // It may be in the middle of its own update: freed with the frame's pool, not now.
    transition->letGoAtFrameEnd();
}

void SceneRunner::frame(float dt) {
    if (!framesRunning_) return;
    ++frames_;
    timers().beginFrame();
    applyPendingScene();   // 1
    actions().beginFrame();   // actions started by the timers below step from the next frame
    timers().update(dt);   // 2: due timers, then transitions and particles
    actions().update(dt);   // 3
    draw();   // 4
    FrameReleaseList::instance().drain();   // 5
}

void SceneRunner::draw() {
    Renderer& r = renderer();
    const Size pixels = pixelSize();
    // Pixels per unit = frame height / design height (768) on both axes.
    const float scale = view_ ? view_->scaleY() : 1.0f;
    r.beginFrame(static_cast<int>(pixels.width), static_cast<int>(pixels.height), scale, scale);
    if (running_) running_->drawTree(r, Transform2D::identity(), 1.0f);
    r.endFrame();
}

void SceneRunner::shutdown() {
    if (next_) {
        Scene* pending = next_;
        next_ = nullptr;
        pending->tearDown();
        pending->letGo();
    }
    if (auto* t = dynamic_cast<SceneTransition*>(running_)) t->finish();
    if (running_) {
        Scene* scene = running_;
        running_ = nullptr;
        scene->leftScene();
        scene->tearDown();
        scene->letGo();
    }
    // Destructors may hand objects to the pool again; a few rounds empty it.
    for (int round = 0; round < 16 && FrameReleaseList::instance().size() > 0; ++round)
        FrameReleaseList::instance().drain();
    TextureCache::instance().clear();
    // Fresh services; the old ones go after the swap, so nothing reaches a half-dead one.
    auto old = std::make_unique<Services>();
    std::swap(old->scheduler, services_->scheduler);
    std::swap(old->actions, services_->actions);
    std::swap(old->events, services_->events);
    old.reset();
    setView(nullptr);
    framesRunning_ = true;
    showStatistics_ = true;
    interval_ = 1.0 / 60.0;
    frames_ = 0;
}

}   // namespace engine
