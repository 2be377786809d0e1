#pragma once
// Runs the scenes and the frame loop.
//
// One frame (mainLoop), in this order:
//   1. a pending scene replacement takes effect (the old scene leaves, the new one enters);
//   2. due one-shot timers fire, then per-frame engine updates run (particles, transitions);
//   3. actions advance (those that a timer started in step 2 take their first step in the
//      next frame, as a timer asked for there starts counting then);
//   4. the running scene (during a transition: both scenes) is drawn: renderer().beginFrame
//      with the view's frame size in pixels and frame height / 768 pixels per unit on both
//      axes, the scene visited, endFrame;
//   5. objects whose last reference was released are freed (autorelease pool drained).
// Input arrives between frames and is dispatched at once. While the loop is stopped
// (stopAnimation) a frame does nothing at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class SceneTransition;

class SceneRunner {
public:
    static SceneRunner& instance();

    GLView* getView() const { return view_; }
    void setView(GLView* view);

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Runs the first scene (it enters at once).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame, so the rest of the caller
    // still runs on the old screen. Of several requests in one frame the last one wins.
    // A SceneTransition is a Scene: while it runs no touch or key reaches either screen; when it
    // ends the old scene and everything in it are destroyed.
    void replaceScene(Scene* scene);
    // The scene being shown (during a transition: the transition).
    Scene* getRunningScene() const { return running_; }
    // The screen scene behind a transition (the incoming one), or the running scene.
    Scene* getCurrentScreenScene() const;

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;          // = visible size under the fixed-height policy
    Size getWinSizeInPixels() const;  // the view's frame size
    // View pixels (origin top left) → scene coordinates.
    Vec2 convertToGL(const Vec2& viewPoint) const;

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame of `dt` seconds; does nothing while the loop is stopped.
    void mainLoop(float dt);
    std::uint64_t frameCount() const { return frames_; }

    // Draws the running scene with the current renderer (step 4 of a frame).
    void drawScene();

    Scheduler& scheduler();
    ActionManager& actionManager();
    EventDispatcher& eventDispatcher();
    Renderer& renderer();
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // Ends the running scene and every pending object, so a host (or a test) can boot afresh.
    void shutdown();

    // Engine side: a transition's time is up; its incoming scene becomes the running scene.
    void finishTransition(SceneTransition* transition);

private:
    SceneRunner();
    ~SceneRunner();
    void applyPendingScene();

    GLView* view_ = nullptr;   // retained
    Scene* running_ = nullptr; // retained
    Scene* next_ = nullptr;    // retained
    bool displayStats_ = true;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    std::uint64_t frames_ = 0;
    struct Services;
    std::unique_ptr<Services> services_;
};

} // namespace engine
