/*
 * Checks how sprites get their picture through the shared texture cache: the size taken from the
 * file, a change of picture, the placeholder for unreadable files, and reading again after the
 * cache is emptied. The fixture's folder supplies small real PNG files, and tests add or overwrite
 * files there before loading them. Cache and log are shared by the whole process, so the order of
 * clearing and loading matters.
 */
#include <fstream>

#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include "engine/scene/Sprite.h"
#include "engine/texture/Texture.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

class SpriteTest : public EngineTest {};

TEST_F(SpriteTest, ContentSizeIsThePicturesPixelSize) {
    auto* sprite = engine::Sprite::create("b.png");
    EXPECT_EQ(sprite->size(), engine::Size(30, 60));
    EXPECT_EQ(sprite->fileName(), "b.png");
    EXPECT_FALSE(sprite->texture()->isPlaceholder());
}

TEST_F(SpriteTest, SwitchingPictureKeepsPositionScaleRotationAndOpacity) {
    auto* sprite = engine::Sprite::create("a.png");
    sprite->setPosition(12, 34);
    sprite->setScale(1.5f, 0.5f);
    sprite->setRotation(30);
    sprite->setOpacity(77);
    sprite->setTexture("b.png");
    EXPECT_EQ(sprite->fileName(), "b.png");
    EXPECT_EQ(sprite->size(), engine::Size(30, 60));
    EXPECT_EQ(sprite->position(), engine::Vec2(12, 34));
    EXPECT_EQ(sprite->scaleX(), 1.5f);
    EXPECT_EQ(sprite->scaleY(), 0.5f);
    EXPECT_EQ(sprite->rotation(), 30.0f);
    EXPECT_EQ(sprite->opacity(), 77);
}

// Creating a sprite never fails: a bad file still gives a node of a known size. Two sprites per
// name show that the second adds no line.
TEST_F(SpriteTest, MissingOrCorruptPictureGivesAPlaceholderAndOneLogLineNamingTheFile) {
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(pictures.path() + "/" + name, std::ios::binary) << bytes;
    };
    write("garbage.png", "this is not a picture at all");
    // A real PNG cut short in the middle of its data.
    auto whole = engine::Files::readFile(pictures.path() + "/btn.png");
    ASSERT_TRUE(whole);
    write("truncated.png", std::string(whole->begin(), whole->begin() + static_cast<long>(whole->size() / 2)));
    write("empty.png", "");

    for (const std::string name : {"nowhere.png", "garbage.png", "truncated.png", "empty.png"}) {
        // Cleared for each name, so the count of one below belongs to this file alone.
        engine::Log::clear();
        auto* first = engine::Sprite::create(name);
        auto* second = engine::Sprite::create(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(first->texture()->isPlaceholder()) << name;
        EXPECT_EQ(first->size(), engine::Size(engine::Sprite::kPlaceholderSize, engine::Sprite::kPlaceholderSize))
            << name;
        EXPECT_EQ(second->size(), first->size()) << name;
        ASSERT_EQ(h.logLines().size(), 1u) << name;
        EXPECT_NE(h.logLines()[0].find("\"" + name + "\""), std::string::npos) << h.logLines()[0];
    }
    h.frames(1);   // drawing placeholders is fine too

    // Loaded again once the cache has let them go (a photo empties it, a new screen drops what
    // the old one used): each bad file is told once for the process, not once a load.
    engine::Log::clear();
    // Forces real loads again; otherwise the cached placeholders would keep the log quiet by
    // themselves.
    engine::TextureCache::instance().clear();
    for (const std::string name : {"nowhere.png", "garbage.png", "truncated.png", "empty.png"})
        EXPECT_TRUE(engine::Sprite::create(name)->texture()->isPlaceholder()) << name;
    h.frames(1);
    // The message is evaluated only on failure, when there is at least one line for front() to
    // return.
    EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();
}

TEST_F(SpriteTest, EmptiedCacheReadsTheFileAgainWhileSpritesKeepTheirPicture) {
    auto* sprite = engine::Sprite::create("c.png");
    // Keeps the sprite, and through it the texture, alive while the cache lets go of its own hold.
    sprite->hold();
    auto& cache = engine::TextureCache::instance();
    EXPECT_EQ(cache.load("c.png"), sprite->texture());
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(sprite->texture()->width(), 10);   // still alive
    // A new size under the same name, 12 by 14 instead of 10 by 10, shows that the next sprite
    // comes from the file and not from the texture still held.
    writePng(pictures.path(), "c.png", 12, 14);
    EXPECT_EQ(engine::Sprite::create("c.png")->size(), engine::Size(12, 14));
    sprite->letGo();
}

}   // namespace
}   // namespace enginetest
