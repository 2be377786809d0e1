// Pictures reach the GPU on first use; an emptied cache reads files afresh while the sprites that
// exist keep what they show; a picture that cannot be read shows its placeholder.
#include "tests/render/RenderFixture.h"

#include "engine/texture/Texture.h"

namespace render_test {
namespace {

class TextureUpload : public RenderTest {
protected:
    engine::Scene* scene_ = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        scene_ = engine::Scene::create();
        engine_.runner().start(scene_);
    }
};

TEST_F(TextureUpload, AfterEmptyingTheCacheOldSpritesKeepTheirPictureAndNewOnesReadTheFile) {
    scene_->addChild(solidSprite("swatch.png", 100, 100, kRed, {200, 400}));
    engine_.frames(1);
    ASSERT_TRUE(colourNear(at(200, 400), kRed));

    engine::TextureCache::instance().clear();
    writePicture("swatch.png", 100, 100, kGreen);
    engine::Sprite* fresh = engine::Sprite::create("swatch.png");
    fresh->setPosition(600, 400);
    scene_->addChild(fresh);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(200, 400), kRed));
    EXPECT_TRUE(colourNear(at(600, 400), kGreen));

    // The first sprite lets its picture go; the next picture made must not reuse its GPU copy.
    scene_->removeChild(scene_->children().front());
    engine_.frames(1);
    engine::TextureCache::instance().clear();
    writePicture("other.png", 100, 100, kBlue);
    scene_->addChild(solidSprite("other.png", 100, 100, kBlue, {200, 400}));
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(200, 400), kBlue));
    EXPECT_TRUE(colourNear(at(600, 400), kGreen));
}

TEST_F(TextureUpload, AnUnreadablePictureShowsItsPlaceholder) {
    engine::Sprite* missing = engine::Sprite::create("no_such_picture.png");
    missing->setPosition(512, 384);
    scene_->addChild(missing);
    engine_.frames(1);
    // Its top left corner as drawn is that of its own picture: neither black nor white.
    const engine::Image& picture = missing->texture()->image();
    const float half = engine::Sprite::kPlaceholderSize / 2;
    const engine::Rgba8 corner = at(512 - half + 4, 384 + half - 4);
    EXPECT_TRUE(colourNear(corner, harness::pixelAt(picture, 4, 4), 8));
    EXPECT_FALSE(colourNear(corner, kBlack, 40));
    EXPECT_FALSE(colourNear(corner, kWhite, 40));
}

}   // namespace
}   // namespace render_test
