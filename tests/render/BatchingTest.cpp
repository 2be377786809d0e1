// Consecutive quads that share a texture and a blend go out in one draw call; every quad still
// lands on screen.
#include "tests/render/RenderFixture.h"

#include <memory>

#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/texture/Texture.h"

namespace render_test {
namespace {

using engine::Sprite;

// Each test draws one frame and then reads that frame's counts, so everything a count should cover
// has to be added before the draw.
class Batching : public RenderTest {
protected:
    engine::Scene* scene_ = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        scene_ = engine::Scene::create();
        engine_.runner().start(scene_);
        writePicture("a.png", 20, 20, kRed);
        writePicture("b.png", 20, 20, kBlue);
    }
    // Sprites of `file` along a row, in draw order after everything added before.
    void addRow(const char* file, int count, float y) {
        // Places are 40 apart and the pictures 20 wide, so neighbours never touch: a count of 3
        // gives x = 40, 80 and 120.
        for (int i = 0; i < count; ++i) {
            Sprite* s = Sprite::create(file);
            s->setPosition(40.0f + 40.0f * static_cast<float>(i), y);
            scene_->addChild(s);
        }
    }
    // Asks the runner for its current renderer on every call, so the answer changes after a new
    // frame or a renderer swap.
    const engine::RenderStats& stats() { return engine_.runner().renderer().lastFrameStats(); }
};

TEST_F(Batching, RunsOfOneTextureAreOneDrawCallEach) {
    addRow("a.png", 5, 100);
    addRow("b.png", 3, 200);
    addRow("a.png", 2, 300);
    engine_.frames(1);
    EXPECT_EQ(stats().quads, 10u);
    // Five a, three b, two a: the last run cannot join the first because b is drawn between them,
    // hence 3 calls for 2 textures.
    EXPECT_EQ(stats().drawCalls, 3u);
    // Every quad of the batches was drawn.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(colourNear(at(40.0f + 40.0f * i, 100), kRed)) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(colourNear(at(40.0f + 40.0f * i, 200), kBlue)) << i;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(colourNear(at(40.0f + 40.0f * i, 300), kRed)) << i;
    // x = 240 would be the sixth place in a row of five, so black here shows that the red comes
    // from the sprites and not from a filled row.
    EXPECT_TRUE(colourNear(at(40.0f + 40.0f * 5, 100), kBlack));
}

TEST_F(Batching, AlternatingTexturesCostOneCallPerQuad) {
    // Each call adds a row of one, at y = 100, 150 up to 350. The quads do not overlap, yet draw
    // order is kept rather than sorted by texture, so no two can share a call.
    for (int i = 0; i < 6; ++i) addRow(i % 2 ? "b.png" : "a.png", 1, 100.0f + 50.0f * static_cast<float>(i));
    engine_.frames(1);
    EXPECT_EQ(stats().quads, 6u);
    EXPECT_EQ(stats().drawCalls, 6u);
}

TEST_F(Batching, ThousandsOfQuadsOfOneTextureAllShow) {
    // More quads than one frame's first vertex reserve, in one run.
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 60; ++col) {
            Sprite* s = Sprite::create("a.png");
            // Halved to 10 wide on a 16 pitch, which leaves a gap of 6 between neighbours.
            s->setScale(0.5f);
            s->setPosition(10.0f + 16.0f * static_cast<float>(col), 10.0f + 16.0f * static_cast<float>(row));
            scene_->addChild(s);
        }
    engine_.frames(1);
    EXPECT_EQ(stats().quads, 2400u);
    EXPECT_EQ(stats().drawCalls, 1u);
    EXPECT_TRUE(colourNear(at(10, 10), kRed));
    // The last quad added, at (954, 634): it would be missing if the end of the long run were
    // dropped.
    EXPECT_TRUE(colourNear(at(10.0f + 16 * 59, 10.0f + 16 * 39), kRed));
    EXPECT_TRUE(colourNear(at(10.0f + 16 * 30 + 8, 10.0f + 16 * 20 + 8), kBlack));   // a gap
}

TEST_F(Batching, CountsMatchTheNullRenderersForTheSameScene) {
    addRow("a.png", 4, 100);
    addRow("b.png", 4, 200);
    // Joins the row of b before it although it is a separate row: runs of 4, 6 and 1 quads make 3
    // calls.
    addRow("b.png", 2, 300);
    addRow("a.png", 1, 400);
    engine_.frames(1);
    // Copied, because after the swap below stats() reports the null renderer's counts.
    const engine::RenderStats gl = stats();

    engine_.runner().setRenderer(std::make_unique<engine::null::NullRenderer>());
    engine_.frames(1);
    EXPECT_EQ(stats().quads, gl.quads);
    EXPECT_EQ(stats().drawCalls, gl.drawCalls);
    EXPECT_EQ(gl.drawCalls, 3u);
}

TEST_F(Batching, ABlendChangeStartsANewCall) {
    // Straight to the renderer: sprites have one blend, particles bring others.
    engine::Texture* texture = engine::TextureCache::instance().load("a.png");
    engine::Renderer& renderer = engine_.runner().renderer();
    engine::Quad quad;
    quad.corners[0] = {0, 0};
    quad.corners[1] = {10, 0};
    quad.corners[2] = {0, 10};
    quad.corners[3] = {10, 10};
    const engine::Blend additive{770, 1};   // GL_SRC_ALPHA, GL_ONE
    renderer.beginFrame(1024, 768, 1, 1);
    renderer.drawQuad(texture, quad, {});
    renderer.drawQuad(texture, quad, {});
    renderer.drawQuad(texture, quad, additive);
    // Same blend as the quad before but no texture, which also ends a run: 2 + 1 + 2 quads in 3
    // calls.
    renderer.drawQuad(nullptr, quad, additive);
    renderer.drawQuad(nullptr, quad, additive);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().quads, 5u);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 3u);
}

}   // namespace
}   // namespace render_test
