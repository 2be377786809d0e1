#pragma once
// Shared set-up of the screenshot tests: an engine harness with real pixels, and single-colour
// pictures written as PNG files into the harness's temporary folder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/Gpu.h"

namespace engine {
inline bool operator==(const Rgba8& a, const Rgba8& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}   // namespace engine

namespace render_test {

inline constexpr engine::Rgba8 kBlack{0, 0, 0, 255};
inline constexpr engine::Rgba8 kWhite{255, 255, 255, 255};
inline constexpr engine::Rgba8 kRed{255, 0, 0, 255};
inline constexpr engine::Rgba8 kGreen{0, 255, 0, 255};
inline constexpr engine::Rgba8 kBlue{0, 0, 255, 255};

// Channels within `tolerance` of each other (filtering and blending round a little).
::testing::AssertionResult colourNear(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 3);

// Writes a `width` × `height` PNG of one colour named `name` where sprites find it.
void writePicture(const std::string& name, int width, int height, engine::Rgba8 colour);

class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(harness::ScreenSize size = {}) : engine_(size), gpu_(size) {}
    void SetUp() override { ASSERT_TRUE(gpu_.ok()) << "no headless GL context"; }

    // A sprite of a fresh single-colour picture, centred at `scenePoint`.
    engine::Sprite* solidSprite(const std::string& name, int width, int height, engine::Rgba8 colour,
                                engine::Vec2 scenePoint);
    // A scene holding one full-screen picture of `colour`.
    engine::Scene* solidScene(const std::string& name, engine::Rgba8 colour);
    // Colour at a scene point of the last frame.
    engine::Rgba8 at(engine::Vec2 scenePoint) const;
    engine::Rgba8 at(float x, float y) const { return at({x, y}); }

    harness::EngineHarness engine_;
    harness::GpuSession gpu_;
};

}   // namespace render_test
