#pragma once
// Shared set-up of the screenshot tests: an engine harness with real pixels, and single-colour
// pictures written as PNG files into the harness's temporary folder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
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

// What a scene submits, drawn into nothing: the runs of consecutive visible quads that share a
// picture and a blend (the draw calls a frame needs when colour and opacity are vertex
// attributes), and how many quads were tinted or translucent. Counted independently of the
// backends' own batching.
class QuadRunCount : public engine::Renderer {
public:
    // The runs of what `node` draws on a frame of `runner`'s view (scaled to its height of 768
    // units, as the runner draws).
    static QuadRunCount of(engine::Node& node, const engine::SceneRunner& runner);

    unsigned runs = 0, quads = 0;
    unsigned tinted = 0;   // colour other than white
    unsigned translucent = 0;   // opacity between 0 and 255
    unsigned translucentOfOpaquePictures = 0;   // of these, showing a picture with no see-through pixel

    void beginFrame(int pixelWidth, int pixelHeight, float pixelsPerUnitX, float pixelsPerUnitY) override;
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Blend blend) override;
    void endFrame() override {}
    bool beginOffscreen(int, int) override { return false; }
    std::optional<engine::Image> endOffscreen() override { return std::nullopt; }
    std::optional<engine::Image> readFramePixels() override { return std::nullopt; }
    void forgetTexture(engine::Texture&) override {}

private:
    float width_ = 0, height_ = 0;
    bool open_ = false;
    const engine::Texture* texture_ = nullptr;
    engine::Blend blend_;
};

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
