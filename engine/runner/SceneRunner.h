#pragma once
// Runs the scenes and the frame loop.
//
// One frame (frame), in this order:
//   1. a pending scene replacement takes effect (the old scene leaves, the new one enters);
//   2. due one-shot timers fire, then per-frame engine updates run (particles, transitions);
//   3. actions advance (those that a timer started in step 2 take their first step in the
//      next frame, as a timer asked for there starts counting then);
//   4. the running scene (during a transition: both scenes) is drawn: renderer().beginFrame
//      with the view's frame size in pixels and frame height / 768 pixels per unit on both
//      axes, the scene drawn, endFrame;
//   5. objects whose last reference was released are freed (frame release list drained).
// Input arrives between frames and is dispatched at once. While the loop is stopped
// (stopFrames) a frame does nothing at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ActionRunner;
class InputRouter;
class View;
class Renderer;
class Scene;
class Timers;
class SceneTransition;

class SceneRunner {
public:
    static SceneRunner& instance();

    View* view() const { return view_; }
    void setView(View* view);

    void showStatistics(bool on) { showStatistics_ = on; }
    bool showsStatistics() const { return showStatistics_; }
    void setFrameInterval(double seconds) { interval_ = seconds; }
    double frameInterval() const { return interval_; }

    // Runs the first scene (it enters at once).
    void start(Scene* scene);
    // Replaces the running scene at the start of the next frame, so the rest of the caller
    // still runs on the old screen. Of several requests in one frame the last one wins.
    // A SceneTransition is a Scene: while it runs no touch or key reaches either screen; when it
    // ends the old scene and everything in it are destroyed.
    void show(Scene* scene);
    // The scene being shown (during a transition: the transition).
    Scene* shownScene() const { return running_; }
    // The screen scene behind a transition (the incoming one), or the running scene.
    Scene* screenScene() const;

    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    Size sceneSize() const;   // = visible size under the fixed-height policy
    Size pixelSize() const;   // the view's frame size
    // View pixels (origin top left) → scene coordinates.
    Vec2 viewToGl(const Vec2& viewPoint) const;

    void stopFrames() { framesRunning_ = false; }
    void resumeFrames() { framesRunning_ = true; }
    bool framesRunning() const { return framesRunning_; }

    // One frame of `dt` seconds; does nothing while the loop is stopped.
    void frame(float dt);
    std::uint64_t frameCount() const { return frames_; }

    // Draws the running scene with the current renderer (step 4 of a frame).
    void draw();

    Timers& timers();
    ActionRunner& actions();
    InputRouter& input();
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

    View* view_ = nullptr;   // held
    Scene* running_ = nullptr;   // held
    Scene* next_ = nullptr;   // held
    bool showStatistics_ = true;
    double interval_ = 1.0 / 60.0;
    bool framesRunning_ = true;
    std::uint64_t frames_ = 0;
    struct Services;
    std::unique_ptr<Services> services_;
};

}   // namespace engine
