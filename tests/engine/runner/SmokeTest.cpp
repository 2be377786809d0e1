// One screen with everything the game uses at once, played through the harness.
#include "engine/actions/Action.h"
#include "engine/menu/Menu.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

// Puts a moving sprite, a timer, a picture menu and a touch layer on one scene and then fades to
// another. The parts share one frame loop and one input path, so this shows them working side by
// side. The order matters: the menu is tapped before the layer, and the fade begins once both have
// answered.
class SmokeTest : public EngineTest {};

TEST_F(SmokeTest, ScreenWithSpritesActionsTimersMenuInputAndTransitionRuns) {
    RecordingLayer* layer = runRecordingScene();
    auto* sprite = engine::Sprite::create("a.png");
    sprite->setPosition(100, 100);
    layer->addChild(sprite);
    sprite->run(engine::moveTo(0.5f, {300, 100}));
    int fired = 0;
    // Fires once and does not repeat: 0.5 s would have room for two rounds of 0.25 s, yet the
    // count is 1.
    layer->callLaterKeyed(
        "t", [&](float) { ++fired; }, 0.25f);
    int pressed = 0;
    auto* item = engine::PictureItem::create("btn.png", "btn_on.png", [&](engine::Counted*) { ++pressed; });
    item->setPosition(0, 0);   // the window centre
    layer->addChild(engine::Menu::create({item}));

    h.advance(0.5f);
    EXPECT_EQ(sprite->position(), engine::Vec2(300, 100));
    EXPECT_EQ(fired, 1);
    h.tap(512, 384);
    EXPECT_EQ(pressed, 1);
    // The menu item takes the tap on it, so the layer beneath hears nothing. The next tap misses
    // the item and reaches the layer as a beginning and an end.
    EXPECT_TRUE(layer->events.empty());
    h.tap(50, 50);
    EXPECT_EQ(layer->events.size(), 2u);

    auto* next = engine::Scene::create();
    h.runner().show(engine::SceneTransition::fade(0.5f, next));
    h.frames(1);
    EXPECT_TRUE(h.inTransition());
    EXPECT_EQ(h.screenScene(), next);
    h.advance(0.5f);
    EXPECT_FALSE(h.inTransition());
    EXPECT_EQ(h.runner().shownScene(), next);
}

}   // namespace
}   // namespace enginetest
