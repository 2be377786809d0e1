#pragma once
// The fixture of a level's screenshot test: a headless GL context that draws every frame for
// real, the level entered by `Player` (a level's test player with `h` and `enterLevel()`), a probe
// of the drawn colour at a scene point, and the saving of a frame (see harness::screenshotPath).
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Random.h"
#include "tests/harness/Gpu.h"

template <class Player, class Level>
class LevelScreenshots : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(1);   // the same stars in every run
        ASSERT_TRUE(gpu.ok()) << "no headless GL context";
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    engine::Rgba8 at(engine::Vec2 scene) const { return harness::pixelAtScene(gpu, p.h, scene); }
    void keep(const std::string& name) const { EXPECT_TRUE(gpu.saveScreenshot(harness::screenshotPath(name))) << name; }

    Player p;
    harness::GpuSession gpu{p.h.screenSize()};
    Level* l = nullptr;
};
