// The headless view: its context is made with the GL attributes the application asked for.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/gl/egl/HeadlessView.h"
#include "engine/runner/View.h"
#include "tests/harness/EngineHarness.h"
#include "tests/render/RenderFixture.h"

namespace {

TEST(HeadlessView, IsMadeWithTheRequestedAttributesOrNotAtAll) {
    harness::EngineHarness engine;
    // The attributes are process-wide: put back what was there for whatever runs next.
    struct Restore {
        engine::ContextSettings saved = engine::View::contextSettings();
        ~Restore() { engine::View::setContextSettings(saved); }
    } restore;
    engine::View::setContextSettings({8, 8, 8, 8, 24, 8});
    engine::egl::HeadlessView* view = engine::egl::HeadlessView::create("test", 320, 200);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->pixelSize(), engine::Size(320, 200));
    EXPECT_NE(view->windowFramebuffer(), 0u);

    // No config has 64 depth bits: the view is refused with one line saying why.
    engine::View::setContextSettings({8, 8, 8, 8, 64, 8});
    EXPECT_EQ(engine::egl::HeadlessView::create("test", 320, 200), nullptr);
    EXPECT_EQ(engine.countLogged("egl: no config with r8 g8 b8 a8 depth 64 stencil 8"), 1);
}

// A view that cannot be made must leave the context of the one in use alone: frames go on
// being drawn and read back.
class HeadlessViewBeside : public render_test::RenderTest {};

TEST_F(HeadlessViewBeside, AViewThatCannotBeMadeLeavesTheCurrentOneDrawing) {
    struct Restore {
        engine::ContextSettings saved = engine::View::contextSettings();
        ~Restore() { engine::View::setContextSettings(saved); }
    } restore;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(solidSprite("red.png", 200, 200, render_test::kRed, {512, 384}));
    engine_.runner().start(scene);
    engine_.frames(1);
    ASSERT_TRUE(render_test::colourNear(at(512, 384), render_test::kRed));

    engine::View::setContextSettings({8, 8, 8, 8, 64, 8});
    ASSERT_EQ(engine::egl::HeadlessView::create("refused", 320, 200), nullptr);
    scene->children().front()->setPosition(300, 384);
    engine_.frames(1);
    EXPECT_TRUE(render_test::colourNear(at(300, 384), render_test::kRed));
    EXPECT_TRUE(render_test::colourNear(at(512 + 50, 384), render_test::kBlack));
}

}   // namespace
