// The create pattern every screen shares: a screen whose build fails is deleted and gives no
// scene, and leaving for a scene that could not be built keeps the player where they are.
#include <gtest/gtest.h>

#include <new>

#include "engine/scene/Layer.h"
#include "shell/ScreenHelpers.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

int g_destroyed = 0;

template <bool BuildSucceeds>
class FakeScreen : public engine::Layer {
public:
    static FakeScreen* create() { return shell::finishCreate(new (std::nothrow) FakeScreen()); }
    bool init() override { return engine::Layer::init() && BuildSucceeds; }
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
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<FakeScreen<true>*>(scene->getChildren().front()), nullptr);
    EXPECT_EQ(scene->getChildren().front()->getLocalZOrder(), 0);
}

TEST(ScreenPattern, LeavingForASceneThatCouldNotBeBuiltStaysOnTheScreen) {
    harness::GameHarness h(shelltest::kScreen4x3);
    HelloWorld* title = h.screen<HelloWorld>();
    shell::changeScene(shell::sceneWith<FakeScreen<false>>(), engine::SceneTransition::Kind::FadeThroughBlack);
    h.frames(2);
    EXPECT_FALSE(h.inTransition());
    EXPECT_EQ(h.screen<HelloWorld>(), title);
}

} // namespace
