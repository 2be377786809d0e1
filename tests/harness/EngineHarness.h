#pragma once
// Drives the engine the way a host does, for tests and benchmarks: a view of a chosen screen
// size, frames of a fixed time step, touches in screen pixels (origin top left), keys,
// background and foreground, the recording audio backend and the debug log.
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudio.h"
#include "engine/base/Geometry.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"

namespace harness {

constexpr float kFrameTime = 1.0f / 60.0f;

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

class EngineHarness {
public:
    // Sets up a clean engine: search path = the generated resource pack, a temporary writable
    // folder, a view of `size` pixels with the game's design resolution (1024 × 768, fixed
    // height), the null renderer and the recording audio backend. The log goes to the recording sink.
    explicit EngineHarness(ScreenSize size = {});
    virtual ~EngineHarness();   // shuts the engine down (running scene and pending objects freed)

    // Frames of kFrameTime seconds.
    void frames(int count = 1);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(float seconds);

    // Touches in screen pixels, origin top left.
    void touchDown(float px, float py, int id = 0);
    void touchMove(float px, float py, int id = 0);
    void touchUp(float px, float py, int id = 0);
    // The host takes the touch away (a system gesture, a dialog): the cancel of touch `id`.
    void touchCancel(float px, float py, int id = 0);
    // Down, one frame, up, one frame.
    void tap(float px, float py);
    // Screen pixel of a design point (the game's 1024 × 768 design space, origin bottom left,
    // stretched across the visible width as the game places it).
    engine::Vec2 designToScreen(engine::Vec2 design) const;
    // Same, for a point in scene coordinates (visible units).
    engine::Vec2 sceneToScreen(engine::Vec2 scene) const;
    void tapDesign(engine::Vec2 design);
    void tapScene(engine::Vec2 scene);
    // Down at `from`, `moves` move events evenly spaced to `to` (each followed by no frame),
    // then up at `to` when `release` is set. Points in scene coordinates.
    void dragScene(engine::Vec2 from, engine::Vec2 to, int moves, bool release = true);

    void keyUp(int keyCode);
    void backKey() { keyUp(6); }
    void background();
    void foreground();

    engine::SceneRunner& runner() const { return engine::SceneRunner::instance(); }
    // The screen scene being run (behind a transition: the incoming one).
    engine::Scene* screenScene() const;
    // The first child of the screen scene, cast to T (null when it is another class).
    template <class T>
    T* screen() const {
        engine::Scene* s = screenScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }
    bool inTransition() const;

    engine::recording::RecordingAudio& audio() const;
    const std::vector<std::string>& logLines() const;
    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;

    const ScreenSize& screenSize() const { return size_; }

protected:
    ScreenSize size_;

private:
    std::string writableDir_;   // made for this harness, removed with it
};

}   // namespace harness
