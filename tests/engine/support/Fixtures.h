#pragma once
// Shared by the engine tests: a harness with its own small pictures (written as real PNG files
// into a temporary search folder) and a screen layer that records what reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Events.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/harness/EngineHarness.h"

namespace enginetest {

// Writes a w × h RGBA PNG of one colour; returns its full path.
std::string writePng(const std::string& dir, const std::string& name, int w, int h, unsigned char r = 200,
                     unsigned char g = 100, unsigned char b = 50);

// A temporary folder on the resource search path, with the pictures the tests use:
// "a.png" 40 × 20, "b.png" 30 × 60, "c.png" 10 × 10, "btn.png" 100 × 50, "btn_on.png" 100 × 50,
// "f0.png" … "f3.png" 8 × 8.
class PictureFolder {
public:
    PictureFolder();
    ~PictureFolder();
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

// A screen that logs the input it gets: "began x y", "moved", "ended", "key N".
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create(bool claimTouches = true);
    std::vector<std::string> events;
    bool claim = true;
    engine::TouchHandler* touchListener = nullptr;
    engine::KeyHandler* keyListener = nullptr;

private:
    bool initRecording(bool claimTouches);
};

// A harness at a chosen size with the picture folder on its search path.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(harness::ScreenSize size = {1024, 768}) : h(size) {}
    harness::EngineHarness h;
    PictureFolder pictures;

    // A scene holding one RecordingLayer, run as the first scene.
    RecordingLayer* runRecordingScene(bool claimTouches = true);
    // The screen pixel of a scene point.
    engine::Vec2 px(engine::Vec2 scene) const { return h.sceneToScreen(scene); }
};

}   // namespace enginetest
