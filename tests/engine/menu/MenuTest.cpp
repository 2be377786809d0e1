// Image-button menus: they take their touches before the layer does.
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        layer = runRecordingScene();
        button = engine::PictureItem::create("btn.png", "btn_on.png",
                                             [this](engine::Counted* sender) { presses.push_back(sender); });
        button->setPosition(100, -50);   // from the window centre (512, 384): spans 562..662 × 309..359
        menu = engine::Menu::create({button});
        layer->addChild(menu);
    }
    RecordingLayer* layer = nullptr;
    engine::PictureItem* button = nullptr;
    engine::Menu* menu = nullptr;
    // Keeps the senders' addresses to compare with the button; it holds no references to them.
    std::vector<engine::Counted*> presses;
};

TEST_F(MenuTest, ButtonTakesTheTouchBeforeTheLayerAndFiresWithItselfWhenReleasedInside) {
    // The button's middle: 512 + 100 = 612 and 384 - 50 = 334.
    h.tapScene({612, 334});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], button);
    EXPECT_TRUE(layer->events.empty());
    h.tapScene({200, 200});   // off the button: the layer's
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 200 200", "ended"}));
}

TEST_F(MenuTest, EdgesOfTheButtonCountAsInside) {
    // Two opposite corners, which between them touch all four edges.
    for (engine::Vec2 p : {engine::Vec2{562, 309}, engine::Vec2{662, 359}}) h.tapScene(p);
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_TRUE(layer->events.empty());
}

TEST_F(MenuTest, DisabledOrHiddenButtonLetsTheTouchThroughToTheLayer) {
    button->setEnabled(false);
    h.tapScene({612, 334});
    button->setEnabled(true);
    button->setVisible(false);
    h.tapScene({612, 334});
    // The button is made visible again under a hidden menu, so this tap checks that hiding the
    // parent alone is enough.
    menu->setVisible(false);
    button->setVisible(true);
    h.tapScene({612, 334});
    EXPECT_TRUE(presses.empty());
    // Three taps, each giving the layer a "began" and an "ended".
    EXPECT_EQ(layer->events.size(), 6u);
}

TEST_F(MenuTest, PressedPictureShowsWhileHeldAndReleasingOutsideFiresNothing) {
    // touchDown and touchMove take screen positions, so the scene points are converted first.
    const engine::Vec2 on = h.sceneToScreen({612, 334}), off = h.sceneToScreen({900, 700});
    h.touchDown(on.x, on.y);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(button->pressedPicture()->isVisible());
    EXPECT_FALSE(button->picture()->isVisible());
    // Leaving the button takes back the pressed look but not the menu's claim, so moving onto it
    // again presses it once more.
    h.touchMove(off.x, off.y);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->picture()->isVisible());
    h.touchMove(on.x, on.y);
    EXPECT_TRUE(button->isPressed());
    h.touchMove(off.x, off.y);
    h.touchUp(off.x, off.y);
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(layer->events.empty());   // the menu had claimed it
}

TEST_F(MenuTest, ButtonReleasedWhileTheMenuWasPausedDoesNotFireAndLetsGo) {
    const engine::Vec2 on = h.sceneToScreen({612, 334});
    h.touchDown(on.x, on.y);
    // The recursive pause from the layer covers the menu, which therefore misses the release and
    // is left with a press that never ended.
    h.runner().input().pause(layer, true);
    h.touchUp(on.x, on.y);
    h.runner().input().resume(layer, true);
    EXPECT_TRUE(presses.empty());
    // A whole new tap must fire exactly once, so the unfinished press may neither block it nor add
    // a press of its own.
    h.tapScene({612, 334});
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(MenuTest, FrontMostOfOverlappingButtonsTakesTheTouch) {
    std::vector<std::string> fired;
    auto* under = engine::PictureItem::create("btn.png", "", [&](engine::Counted*) { fired.push_back("under"); });
    auto* over = engine::PictureItem::create("btn.png", "", [&](engine::Counted*) { fired.push_back("over"); });
    // The later of two equal items is in front, so `over` gets the first tap. The fixture's button
    // starts at x 562 and is not under this point.
    auto* second = engine::Menu::create({under, over});   // both on the window centre
    layer->addChild(second);
    h.tapScene({512, 384});
    // Now behind `under`, which gets the second tap at the same place.
    over->setZ(-1);
    h.tapScene({512, 384});
    EXPECT_EQ(fired, (std::vector<std::string>{"over", "under"}));
}

TEST_F(MenuTest, NewNormalPictureReplacesTheOldOneAndSetsTheButtonsSize) {
    h.frames(1);   // the factories' references are gone
    engine::Sprite* old = button->picture();
    // Keeps the old picture alive past its replacement, so that its parent and hold count can
    // still be read.
    old->hold();
    button->setPicture(engine::Sprite::create("b.png"));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(old->holdCount(), 1u);   // only ours left: the button let it go
    old->letGo();
    EXPECT_EQ(button->picture()->fileName(), "b.png");
    EXPECT_EQ(button->size(), engine::Size(30, 60));
    // The new normal picture and the pressed one; a third would mean the old picture had stayed in
    // the button.
    EXPECT_EQ(button->children().size(), 2u);
    // (626, 363) lies within the new span of 597..627 × 304..364. The old button ended at y 359,
    // so this tap also shows that the touch area follows the new size.
    h.tapScene({612 + 14, 334 + 29});   // inside the new, taller picture
    EXPECT_EQ(presses.size(), 1u);
}

TEST(MenuOriginTest, ItemPositionsAreOffsetsFromTheWindowCentreOnAWideScreen) {
    // Uses a harness of its own instead of the fixture, because the screen size has to be given
    // when the harness is made.
    harness::EngineHarness h({1920, 1080});
    PictureFolder pictures;
    auto* scene = engine::Scene::create();
    auto* layer = RecordingLayer::create();
    scene->addChild(layer);
    h.runner().start(scene);
    int presses = 0;
    auto* item = engine::PictureItem::create("btn.png", "", [&](engine::Counted*) { ++presses; });
    layer->addChild(engine::Menu::create({item}));
    h.tap(960, 540);   // the screen's centre pixel
    EXPECT_EQ(presses, 1);
    const engine::Rect box = item->bounds();
    // (50, 25) is the middle of the 100 x 50 item. The scene is 768 high, so its middle is at 384;
    // at the same scale 1920 pixels are about 1365.3 wide, and half of that is close to 683.
    EXPECT_EQ(item->localToScene({50, 25}), engine::Vec2(683, 384));
    EXPECT_EQ(box.size, engine::Size(100, 50));
}

}   // namespace
}   // namespace enginetest
