// The headless view: its context is made with the GL attributes the application asked for.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/gl/egl/HeadlessGLView.h"
#include "engine/runner/GLView.h"
#include "tests/harness/EngineHarness.h"

namespace {

TEST(HeadlessView, IsMadeWithTheRequestedAttributesOrNotAtAll) {
    harness::EngineHarness engine;
    // The attributes are process-wide: put back what was there for whatever runs next.
    struct Restore {
        engine::GLContextAttrs saved = engine::GLView::getGLContextAttrs();
        ~Restore() { engine::GLView::setGLContextAttrs(saved); }
    } restore;
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    engine::egl::HeadlessGLView* view = engine::egl::HeadlessGLView::create("test", 320, 200);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), engine::Size(320, 200));
    EXPECT_NE(view->windowFramebuffer(), 0u);

    // No config has 64 depth bits: the view is refused with one line saying why.
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 64, 8});
    EXPECT_EQ(engine::egl::HeadlessGLView::create("test", 320, 200), nullptr);
    EXPECT_EQ(engine.countLogged("egl: no config with r8 g8 b8 a8 depth 64 stencil 8"), 1);
}

} // namespace
