// What reaches GL: quads that cannot be seen are left out without splitting the batch around
// them; opaque pictures at full opacity are drawn with blending off; pictures are decoded when a
// frame needs them, uploaded, and their decoded pixels freed (a new renderer reads the file
// again); a picture replaced before it is ever drawn is never decoded.
#include "tests/render/RenderFixture.h"

#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/gl/egl/HeadlessView.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/texture/Texture.h"

namespace render_test {
namespace {

using engine::Sprite;

constexpr engine::Blend kAdditive{770, 1};   // GL_SRC_ALPHA, GL_ONE
constexpr engine::Blend kPremultiplied{1, 771};   // GL_ONE, GL_ONE_MINUS_SRC_ALPHA

class Submission : public RenderTest {
protected:
    engine::Scene* scene_ = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        scene_ = engine::Scene::create();
        engine_.runner().start(scene_);
        writePicture("a.png", 20, 20, kRed);
        writePicture("b.png", 20, 20, kBlue);
        writePicture("clear.png", 20, 20, {0, 255, 0, 128});
    }
    Sprite* add(const char* file, engine::Vec2 at) {
        Sprite* s = Sprite::create(file);
        s->setPosition(at);
        scene_->addChild(s);
        return s;
    }
    const engine::RenderStats& stats() { return engine_.runner().renderer().lastFrameStats(); }
    static engine::Quad square(float x, float y, float side, std::uint8_t alpha = 255) {
        engine::Quad quad;
        quad.corners[0] = {x, y};
        quad.corners[1] = {x + side, y};
        quad.corners[2] = {x, y + side};
        quad.corners[3] = {x + side, y + side};
        quad.color.a = alpha;
        return quad;
    }
};

TEST_F(Submission, AnUnseenSpriteBetweenTwoOfOnePictureLeavesThemOneDrawCall) {
    struct Case {
        const char* what;
        void (*set)(Sprite*);
        bool seen;
        unsigned skipped;   // by the renderer (a hidden node's tree is not drawn at all)
    };
    const Case cases[] = {
        {"hidden", [](Sprite* s) { s->setVisible(false); }, false, 0},
        {"opacity 0", [](Sprite* s) { s->setOpacity(0); }, false, 1},
        {"parked off-screen", [](Sprite* s) { s->setPosition(5000, 5000); }, false, 1},
        {"just past the left edge", [](Sprite* s) { s->setPosition(-10, 300); }, false, 1},
        {"one pixel on screen", [](Sprite* s) { s->setPosition(-9, 300); }, true, 0},
        {"opacity 1", [](Sprite* s) { s->setOpacity(1); }, true, 0},
    };
    for (const Case& c : cases) {
        scene_->removeAllChildren();
        add("a.png", {100, 100});
        c.set(add("b.png", {200, 100}));
        add("a.png", {300, 100});
        engine_.frames(1);
        EXPECT_EQ(stats().drawCalls, c.seen ? 3u : 1u) << c.what;
        EXPECT_EQ(stats().quads, c.seen ? 3u : 2u) << c.what;
        EXPECT_EQ(stats().skipped, c.skipped) << c.what;
        EXPECT_TRUE(colourNear(at(100, 100), kRed)) << c.what;
        EXPECT_TRUE(colourNear(at(300, 100), kRed)) << c.what;
    }
}

TEST_F(Submission, AClearQuadIsSkippedOnlyUnderABlendThatItLeavesUnchanged) {
    engine::Renderer& renderer = engine_.runner().renderer();
    engine::Texture* red = engine::TextureCache::instance().load("a.png");
    struct Case {
        const char* what;
        engine::Blend blend;
        bool drawn;
    };
    for (const Case& c : {Case{"straight alpha", {}, false}, Case{"additive by alpha", kAdditive, false},
                          Case{"premultiplied", kPremultiplied, true}, Case{"plain add", {1, 1}, true}}) {
        renderer.beginFrame(1024, 768, 1, 1);
        renderer.drawQuad(red, square(100, 100, 50, 0), c.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.lastFrameStats().quads, c.drawn ? 1u : 0u) << c.what;
        // Drawn, a quad of no alpha under these blends still adds its colour.
        EXPECT_EQ(colourNear(at(125, 125), kRed, 8), c.drawn) << c.what;
    }
}

TEST_F(Submission, OnlyOpaquePicturesAtFullOpacityAreDrawnWithBlendingOff) {
    engine::Renderer& renderer = engine_.runner().renderer();
    engine::Texture* opaque = engine::TextureCache::instance().load("a.png");
    engine::Texture* seeThrough = engine::TextureCache::instance().load("clear.png");
    struct Case {
        const char* what;
        engine::Texture* texture;
        std::uint8_t alpha;
        engine::Blend blend;
        bool unblended;
    };
    for (const Case& c :
         {Case{"opaque picture", opaque, 255, {}, true},
          Case{"opaque picture, premultiplied blend", opaque, 255, kPremultiplied, true},
          Case{"solid quad", nullptr, 255, {}, true}, Case{"opaque picture at opacity 254", opaque, 254, {}, false},
          Case{"picture with see-through pixels", seeThrough, 255, {}, false},
          Case{"opaque picture, additive blend", opaque, 255, kAdditive, false}}) {
        renderer.beginFrame(1024, 768, 1, 1);
        renderer.drawQuad(nullptr, square(0, 0, 1024), {});   // white beneath
        renderer.drawQuad(c.texture, square(100, 100, 50, c.alpha), c.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.lastFrameStats().drawCalls, c.texture ? 2u : 1u) << c.what;
        EXPECT_EQ(renderer.lastFrameStats().unblendedDrawCalls, c.unblended ? (c.texture ? 2u : 1u) : 1u) << c.what;
        // Blending or not, the frame shows the same thing and stays opaque.
        const engine::Rgba8 drawn = at(125, 125);
        EXPECT_EQ(drawn.a, 255) << c.what;
        if (c.texture == opaque && c.alpha == 255 && !(c.blend == kAdditive)) {
            EXPECT_TRUE(colourNear(drawn, kRed)) << c.what;
        }
        if (c.texture == seeThrough) {
            EXPECT_TRUE(colourNear(drawn, {128, 255, 128, 255}, 4)) << c.what;
        }
    }
}

TEST_F(Submission, UploadedPicturesFreeTheirPixelsAndANewRendererReadsTheFileAgain) {
    Sprite* red = add("a.png", {100, 100});
    engine_.frames(1);
    ASSERT_TRUE(colourNear(at(100, 100), kRed));
    EXPECT_FALSE(red->texture()->hasPixelsInMemory());

    // A renderer made afresh (as after the GL context was lost) has no copy of any picture.
    engine_.runner().setRenderer(std::make_unique<engine::gles2::Gles2Renderer>(gpu_.view()->windowFramebuffer()));
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(100, 100), kRed));
    EXPECT_FALSE(red->texture()->hasPixelsInMemory());
    EXPECT_EQ(red->texture()->image().rgba[0], 255);   // asked for, the pixels come back
}

TEST_F(Submission, APictureReplacedBeforeItIsDrawnIsNeverDecoded) {
    Sprite* s = add("a.png", {100, 100});
    s->setTexture("b.png");
    engine_.frames(2);
    EXPECT_TRUE(colourNear(at(100, 100), kBlue));
    EXPECT_TRUE(engine::TextureCache::instance().load("a.png")->isWaitingToDecode());
    EXPECT_FALSE(s->texture()->isWaitingToDecode());
}

TEST_F(Submission, APictureDamagedInsideShowsThePlaceholderPatternAtItsSizeWithOneLogLine) {
    writePicture("damaged.png", 40, 30, kGreen);
    const std::string path = engine::Files::instance().resolve("damaged.png");
    auto bytes = engine::Files::readFile(path).value();
    // The compressed data starts after the signature (8), the header chunk (25) and the data
    // chunk's length and type (8).
    for (std::size_t i = 8 + 25 + 8 + 2; i < 8 + 25 + 8 + 10; ++i) bytes[i] ^= 0xff;
    ASSERT_TRUE(engine::Files::writeFileAtomically(path, bytes));
    engine::Log::clear();
    Sprite* s = add("damaged.png", {200, 200});
    EXPECT_EQ(s->size(), engine::Size(40, 30));   // the header is sound
    engine_.frames(1);
    const engine::Rgba8 corner = at(200 - 20 + 2, 200 + 15 - 2);   // the pattern's first square
    EXPECT_TRUE(colourNear(corner, {255, 0, 255, 255}, 8)) << corner;
    engine_.frames(1);
    int lines = 0;
    for (const std::string& line : engine_.logLines())
        if (line.find("Cannot load picture \"damaged.png\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}   // namespace
}   // namespace render_test
