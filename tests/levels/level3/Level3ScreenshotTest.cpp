// Level 3 drawn for real: at its start, mid-way and with the level-complete panel in. Each frame
// is saved as a PNG: into $GAME_SCREENSHOT_DIR when set (the README's pictures are made that way),
// else into the test's temporary folder.
#include <gtest/gtest.h>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

using harness::colourDistance;

class Screenshots : public LevelScreenshots<Level3Player, Level_Screen_3> {
protected:
    // The drawn colour at a design point.
    engine::Rgba8 atDesign(Vec2 design) const { return at(l->designPoint(design)); }
};

TEST_F(Screenshots, TheGardenIsDugSownCoveredAndWateredAndItsPanelComesIn) {
    // The start: the character stands behind the hedge, its upper body over the hills.
    p.h.advance(1.5f);
    EXPECT_GT(colourDistance(atDesign({512, 520}), atDesign({800, 520})), 30) << "the character's upper body is drawn";
    EXPECT_LT(colourDistance(atDesign({512, 330}), atDesign({800, 330})), 10) << "its legs are behind the hedge";
    const engine::Rgba8 bareGround = atDesign({512, 247});
    keep("level3_start.png");
    p.finishIntro();

    // Mid-way: the pits dug, sown and covered, the rose grown, the flower half way and the can
    // at work over it.
    for (int step = L3::STEP_DIG; step <= L3::STEP_COVER; ++step) {
        p.workAllPits(step);
        p.waitForTools();
    }
    p.pick(L3::TOOL_WATERING_CAN);
    p.water(1, kWateringToGrow);
    p.water(2, 180);
    p.h.frames(20);
    EXPECT_GT(colourDistance(atDesign({512, 247}), bareGround), 30) << "the pit shows over the ground";
    EXPECT_GT(colourDistance(atDesign({124, 440}), atDesign({300, 440})), 30)
        << "the rose is drawn over the hedge and hills";
    keep("level3_midway.png");

    p.water(2, kWateringToGrow - 180);
    p.water(3, kWateringToGrow);
    p.up({512, 384});
    p.h.advance(3.5f);
    // Between the two buttons, the panel's own colour lies over the garden.
    EXPECT_GT(colourDistance(atDesign({512, 290}), atDesign({512, 700})), 30);
    keep("level3_panel.png");
}

}   // namespace
}   // namespace level3test
