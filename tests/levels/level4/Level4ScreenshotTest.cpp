// Level 4 drawn for real: at its start, mid-way through pouring the first powder and with the
// level-complete panel in. Each frame is saved as a PNG: into $GAME_SCREENSHOT_DIR when set (the
// README's pictures are made that way), else into the test's temporary folder.
#include <gtest/gtest.h>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

using harness::colourDistance;

class Screenshots : public LevelScreenshots<Level4Player, Level_Screen_4> {};

TEST_F(Screenshots, Level4SortsWashesAndItsPanelComesIn) {
    const Vec2 bareWall = l->designPoint({560, 650});
    // The start: the character stands by the piles and the baskets.
    p.h.advance(1.5f);
    EXPECT_GT(colourDistance(at(l->characterBody->position()), at(bareWall)), 30) << "the character is drawn";
    EXPECT_GT(colourDistance(at(l->pileCloth[19]->position()), at(bareWall)), 30) << "the clothes are drawn";
    keep("level4_start.png");
    p.finishIntro();

    // Mid-way: the clothes sorted, the coloured load in the drum and its powder pouring.
    p.sortAll();
    p.h.advance(1.0f);
    const engine::Rgba8 emptyDrum = at(p.drum());
    p.carryIntoDrum(C);
    const Vec2 box = l->powderBox[C]->position();
    p.down(box);
    p.dragTo(box, l->pourMarker->position());
    p.h.advance(1.5f);
    EXPECT_GT(colourDistance(at(p.drum()), emptyDrum), 30) << "the load shows in the drum";
    keep("level4_midway.png");

    p.up(l->pourMarker->position());
    p.h.advance(2.0f);
    p.runWash();
    p.carryBack(C);
    p.washLoad(W);
    p.h.advance(3.0f);
    // Between the two buttons, the panel's own colour lies over the room.
    EXPECT_GT(colourDistance(at(l->designPoint({512, 290})), at(bareWall)), 30);
    keep("level4_panel.png");
}

}   // namespace
}   // namespace level4test
