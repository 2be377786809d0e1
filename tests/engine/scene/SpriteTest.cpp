#include <fstream>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include "engine/scene/Sprite.h"
#include "engine/texture/Texture2D.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

class SpriteTest : public EngineTest {};

TEST_F(SpriteTest, ContentSizeIsThePicturesPixelSize) {
    auto* sprite = engine::Sprite::create("b.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 60));
    EXPECT_EQ(sprite->getFileName(), "b.png");
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
}

TEST_F(SpriteTest, SwitchingPictureKeepsPositionScaleRotationAndOpacity) {
    auto* sprite = engine::Sprite::create("a.png");
    sprite->setPosition(12, 34);
    sprite->setScale(1.5f, 0.5f);
    sprite->setRotation(30);
    sprite->setOpacity(77);
    sprite->setTexture("b.png");
    EXPECT_EQ(sprite->getFileName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 60));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(12, 34));
    EXPECT_EQ(sprite->getScaleX(), 1.5f);
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getOpacity(), 77);
}

TEST_F(SpriteTest, MissingOrCorruptPictureGivesAPlaceholderAndOneLogLineNamingTheFile) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(pictures.path() + "/" + name, std::ios::binary) << bytes;
    };
    write("garbage.png", "this is not a picture at all");
    // A real PNG cut short in the middle of its data.
    auto whole = engine::FileUtils::readFile(pictures.path() + "/btn.png");
    ASSERT_TRUE(whole);
    write("truncated.png", std::string(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 2)));
    write("empty.png", "");

    for (const std::string name : {"nowhere.png", "garbage.png", "truncated.png", "empty.png"}) {
        engine::Log::clear();
        auto* first = engine::Sprite::create(name);
        auto* second = engine::Sprite::create(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(first->getTexture()->isPlaceholder()) << name;
        EXPECT_EQ(first->getContentSize(), engine::Size(engine::Sprite::kPlaceholderSize, engine::Sprite::kPlaceholderSize)) << name;
        EXPECT_EQ(second->getContentSize(), first->getContentSize()) << name;
        ASSERT_EQ(h.logLines().size(), 1u) << name;
        EXPECT_NE(h.logLines()[0].find("\"" + name + "\""), std::string::npos) << h.logLines()[0];
    }
    h.frames(1);   // drawing placeholders is fine too
}

TEST_F(SpriteTest, EmptiedCacheReadsTheFileAgainWhileSpritesKeepTheirPicture) {
    auto* sprite = engine::Sprite::create("c.png");
    sprite->retain();
    auto& cache = engine::TextureCache::instance();
    EXPECT_EQ(cache.addImage("c.png"), sprite->getTexture());
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(sprite->getTexture()->width(), 10);   // still alive
    writePng(pictures.path(), "c.png", 12, 14);
    EXPECT_EQ(engine::Sprite::create("c.png")->getContentSize(), engine::Size(12, 14));
    sprite->release();
}

} // namespace
} // namespace enginetest
