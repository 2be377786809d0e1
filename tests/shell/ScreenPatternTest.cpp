// The create pattern every screen shares: a screen whose build fails is deleted and gives no
// scene, and leaving for a scene that could not be built keeps the player where they are; and the
// touch conversion and end-of-touch line that every screen shares.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "shell/ScreenHelpers.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

int g_destroyed = 0;

template <bool BuildSucceeds>
class FakeScreen : public engine::Layer {
public:
    static FakeScreen* create() { return shell::finishCreate(new (std::nothrow) FakeScreen()); }
    bool build() override { return engine::Layer::build() && BuildSucceeds; }
    ~FakeScreen() override { ++g_destroyed; }
};

TEST(ScreenPattern, AScreenWhoseBuildFailsIsDeletedAndGivesNoScene) {
    harness::EngineHarness h;
    g_destroyed = 0;
    EXPECT_EQ(FakeScreen<false>::create(), nullptr);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(shell::sceneWith<FakeScreen<false>>(), nullptr);
    EXPECT_EQ(g_destroyed, 2);
}

TEST(ScreenPattern, ASceneHoldsOneNewScreenAsItsOnlyChild) {
    harness::EngineHarness h;
    engine::Scene* scene = shell::sceneWith<FakeScreen<true>>();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_NE(dynamic_cast<FakeScreen<true>*>(scene->children().front()), nullptr);
    EXPECT_EQ(scene->children().front()->z(), 0);
}

TEST(ScreenPattern, LeavingForASceneThatCouldNotBeBuiltStaysOnTheScreen) {
    harness::GameHarness h(shelltest::kScreen4x3);
    HelloWorld* title = h.screen<HelloWorld>();
    shell::changeScene(shell::sceneWith<FakeScreen<false>>(), engine::SceneTransition::Kind::FadeThroughBlack);
    h.frames(2);
    EXPECT_FALSE(h.inTransition());
    EXPECT_EQ(h.screen<HelloWorld>(), title);
}

// A touch that moves and ends away from where it began: each handler converts its own touch, and
// the end's debug line carries where the finger left, on each of the three screens.
enum class ShellScreen { Title, CharacterSelect, LevelSelect };

class TouchEnd : public testing::TestWithParam<std::tuple<harness::ScreenSize, ShellScreen>> {};

TEST_P(TouchEnd, LogsWhereTheFingerLeftAfterAMove) {
    const auto& [size, which] = GetParam();
    harness::GameHarness h(size);
    const engine::Vec2* touchLocation = nullptr;
    if (which == ShellScreen::Title) {
        if (HelloWorld* title = h.screen<HelloWorld>()) touchLocation = &title->touchLocation;
    } else if (which == ShellScreen::CharacterSelect) {
        if (Select_Charactor* select = shelltest::openCharacterSelect(h)) touchLocation = &select->touchLocation;
    } else {
        if (Level_Screen* levels = shelltest::openLevelSelect(h, 1)) touchLocation = &levels->touchLocation;
    }
    ASSERT_NE(touchLocation, nullptr);
    engine::Log::clear();

    // Three empty spots in the top right corner of every shell screen.
    const float sx = shelltest::visibleWidthOf(size) / 1024.0f;
    const engine::Vec2 down{880 * sx, 700}, moved{920 * sx, 680}, up{960 * sx, 730};
    const engine::Vec2 downPx = h.sceneToScreen(down), movedPx = h.sceneToScreen(moved), upPx = h.sceneToScreen(up);
    h.touchDown(downPx.x, downPx.y);
    EXPECT_NEAR(touchLocation->x, down.x, 1.0f);
    h.touchMove(movedPx.x, movedPx.y);
    EXPECT_NEAR(touchLocation->x, moved.x, 1.0f);
    EXPECT_NEAR(touchLocation->y, moved.y, 1.0f);
    h.touchUp(upPx.x, upPx.y);
    EXPECT_NEAR(touchLocation->x, up.x, 1.0f);
    EXPECT_NEAR(touchLocation->y, up.y, 1.0f);
    EXPECT_EQ(engine::Log::debugLines(),
              std::vector<std::string>{engine::format("x==>%f,y==>%f", touchLocation->x, touchLocation->y)});
}

std::string touchEndName(const testing::TestParamInfo<std::tuple<harness::ScreenSize, ShellScreen>>& info) {
    static const char* const names[] = {"Title", "CharacterSelect", "LevelSelect"};
    return std::string(names[static_cast<int>(std::get<1>(info.param))]) + "_" +
        std::to_string(std::get<0>(info.param).width);
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchEnd,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(ShellScreen::Title, ShellScreen::CharacterSelect,
                                                          ShellScreen::LevelSelect)),
                         touchEndName);

// Every button of the three shell screens, at each of its four edges: a tap a few units inside its
// box acts (its sound starts at once), one a few units outside does nothing. No frame passes, so
// the screen stays while a button's scene change waits for the next frame.
class ButtonEdges : public testing::TestWithParam<std::tuple<harness::ScreenSize, ShellScreen>> {};

TEST_P(ButtonEdges, ATapJustInsideAButtonsBoxActsAndOneJustOutsideDoesNot) {
    const auto& [size, which] = GetParam();
    harness::GameHarness h(size);
    std::vector<const engine::Node*> buttons;
    if (which == ShellScreen::Title) {
        if (HelloWorld* title = h.screen<HelloWorld>())
            buttons = {title->playButton, title->moreButton, title->rateButton};
    } else if (which == ShellScreen::CharacterSelect) {
        if (Select_Charactor* select = shelltest::openCharacterSelect(h)) {
            buttons = {select->backButton};
            for (const engine::Sprite* c : select->characterSprite) buttons.push_back(c);
        }
    } else if (Level_Screen* levels = shelltest::openLevelSelect(h, 1)) {
        buttons = {levels->backButton};
        for (const engine::Sprite* b : levels->levelButton) buttons.push_back(b);
    }
    ASSERT_FALSE(buttons.empty());
    const float sx = shelltest::visibleWidthOf(size) / 1024.0f;
    const float gx = 3 * sx, gy = 3;
    auto inAnyButton = [&](engine::Vec2 p) {
        for (const engine::Node* b : buttons)
            if (b->bounds().contains(p)) return true;
        return false;
    };
    auto tapActs = [&](engine::Vec2 scene) {
        const std::size_t before = h.audio().effectsPlayed().size();
        const engine::Vec2 px = h.sceneToScreen(scene);
        h.touchDown(px.x, px.y);
        h.touchUp(px.x, px.y);
        return h.audio().effectsPlayed().size() > before;
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const engine::Rect b = buttons[i]->bounds();
        const float midX = (b.minX() + b.maxX()) / 2, midY = (b.minY() + b.maxY()) / 2;
        const std::pair<engine::Vec2, engine::Vec2> edges[] = {
            {{b.minX() + gx, midY}, {b.minX() - gx, midY}},
            {{b.maxX() - gx, midY}, {b.maxX() + gx, midY}},
            {{midX, b.minY() + gy}, {midX, b.minY() - gy}},
            {{midX, b.maxY() - gy}, {midX, b.maxY() + gy}},
        };
        int outsideChecks = 0;
        for (const auto& [inside, outside] : edges) {
            EXPECT_TRUE(tapActs(inside)) << "just inside at (" << inside.x << ", " << inside.y << ")";
            if (inAnyButton(outside)) continue;
            ++outsideChecks;
            EXPECT_FALSE(tapActs(outside)) << "just outside at (" << outside.x << ", " << outside.y << ")";
        }
        EXPECT_GT(outsideChecks, 0) << "some edge has nothing beyond it";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonEdges,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(ShellScreen::Title, ShellScreen::CharacterSelect,
                                                          ShellScreen::LevelSelect)),
                         touchEndName);

}   // namespace
