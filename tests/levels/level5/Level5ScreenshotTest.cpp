// Level 5 drawn for real: at its start, mid-way and with the level-complete panel in. Each frame
// is saved as a PNG (see harness::screenshotPath).
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "tests/harness/Gpu.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using harness::colourDistance;

class Screenshots : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(1);
        ASSERT_TRUE(gpu.ok()) << "no headless GL context";
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    engine::Rgba8 at(Vec2 scene) const {
        const Vec2 px = p.h.sceneToScreen(scene);
        return gpu.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // A point on the body of cloth i hanging on its place: the cloth hangs below its peg.
    Vec2 clothBody(int cloth) const { return p.scene({lineSlot(cloth).x, lineSlot(cloth).y - 90}); }
    void keep(const std::string& name) const { EXPECT_TRUE(gpu.saveScreenshot(harness::screenshotPath(name))) << name; }
    Level5Player p;
    harness::GpuSession gpu{p.h.screenSize()};
    Level_Screen_5* l = nullptr;
};

TEST_F(Screenshots, Level5HangsItsClothesAndItsPanelComesIn) {
    // The start: the character stands in front of the line, the panel still empty.
    p.h.advance(1.5f);
    EXPECT_GT(colourDistance(at(l->characterBody->position()), at(p.scene({900, 650}))), 30)
        << "the character is drawn";
    keep("level5_start.png");
    p.finishIntro();

    // Mid-way: the first batch hung, page 1 shown with two of its clothes hung and a third held.
    for (int i = 1; i <= 4; ++i) p.hang(i);
    p.h.advance(0.6f);
    p.pageTo(1);
    const engine::Rgba8 bareLine = at(clothBody(5));
    p.hang(5);
    p.hang(6);
    p.dragThumbTo(7, p.scene({520, 330}));
    p.h.advance(0.3f);
    EXPECT_GT(colourDistance(at(clothBody(5)), bareLine), 30) << "the hung cloth is drawn on the line";
    keep("level5_midway.png");

    p.up(p.scene({520, 330}));
    p.h.frames(1);
    for (int i = 7; i <= 8; ++i) p.hang(i);
    p.h.advance(0.6f);
    for (int batch = 2; batch < 4; ++batch) {
        p.pageTo(batch);
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) p.hang(i);
        p.h.advance(0.6f);
    }
    p.h.advance(2.0f);
    // Between the two buttons, the panel's own colour lies over the line.
    EXPECT_GT(colourDistance(at(p.scene({512, 290})), at(p.scene({900, 650}))), 30);
    keep("level5_panel.png");
}

}   // namespace
}   // namespace level5test
