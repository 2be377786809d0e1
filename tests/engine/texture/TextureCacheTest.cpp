// The picture cache keeps what the screen on show and the one before it use: when a scene change
// ends, the pictures no node holds any more go, so memory follows the last two screens however
// many screens the game passes through.
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Sprite.h"
#include "engine/texture/Texture.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

class TextureCacheTest : public EngineTest {
protected:
    engine::TextureCache& cache = engine::TextureCache::instance();

    // A scene showing one sprite of each picture.
    static engine::Scene* sceneOf(std::initializer_list<const char*> pictures) {
        engine::Scene* scene = engine::Scene::create();
        for (const char* picture : pictures) scene->addChild(engine::Sprite::create(picture));
        return scene;
    }
    // Shows `scene` through a fade, or at once, and runs frames until the change is over.
    void change(engine::Scene* scene, bool fade) {
        h.runner().show(fade ? engine::SceneTransition::fade(0.5f, scene) : scene);
        h.frames(1);
        while (h.inTransition()) h.frames(1);
        h.frames(1);
    }
    void expectCached(std::initializer_list<const char*> in, std::initializer_list<const char*> out) {
        for (const char* picture : in) EXPECT_TRUE(cache.contains(picture)) << picture;
        for (const char* picture : out) EXPECT_FALSE(cache.contains(picture)) << picture;
    }
};

TEST_F(TextureCacheTest, AChangeKeepsThePicturesOfTheScreenOnShowAndTheOneBefore) {
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "through a fade" : "at once");
        h.runner().shutdown();
        h.runner().start(sceneOf({"a.png"}));
        h.frames(1);

        // The next screen swaps one of its pictures before it is ever drawn.
        engine::Scene* second = sceneOf({"b.png"});
        auto* swapped = engine::Sprite::create("f0.png");
        second->addChild(swapped);
        swapped->setTexture("f1.png");
        change(second, fade);
        expectCached({"a.png", "b.png", "f1.png"}, {"f0.png"});

        change(sceneOf({"c.png"}), fade);
        expectCached({"b.png", "f1.png", "c.png"}, {"a.png"});

        // Coming back finds the pictures of the screen before still there, the same ones.
        engine::Texture* before = cache.load("b.png");
        change(sceneOf({"b.png"}), fade);
        EXPECT_EQ(cache.load("b.png"), before);
        expectCached({"b.png", "c.png"}, {"a.png", "f1.png"});
    }
}

TEST_F(TextureCacheTest, ManyScreensLeaveTheCacheAsSmallAsTwo) {
    h.runner().start(sceneOf({"a.png"}));
    h.frames(1);
    const char* pictures[] = {"a.png", "b.png", "c.png", "btn.png", "btn_on.png", "f0.png", "f1.png", "f2.png"};
    for (int round = 0; round < 3; ++round)
        for (const char* picture : pictures) {
            change(sceneOf({picture, "f3.png"}), true);
            EXPECT_LE(cache.size(), 3u) << picture;
        }
}

}   // namespace
}   // namespace enginetest
