// Level 1 drawn for real: at its start, mid-way and with the level-complete panel in. Each frame
// is saved as a PNG: into $GAME_SCREENSHOT_DIR when set (the README's pictures are made that way),
// else into the test's temporary folder.
#include <gtest/gtest.h>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

using harness::colourDistance;

class Screenshots : public LevelScreenshots<Level1Player, Level_Screen_1> {};

TEST_F(Screenshots, Level1CleansUpAndItsPanelComesIn) {
    const Vec2 window = l->windowDust->position();
    const Vec2 stain = l->wallStain[0]->position();
    // The start: the character stands in the room before the intro ends.
    p.h.advance(1.5f);
    const engine::Rgba8 dustyWindow = at(window);
    const engine::Rgba8 stainedWall = at(stain);
    EXPECT_GT(colourDistance(at(l->characterBody->position()), at(l->designPoint({900, 150}))), 30)
        << "the character is drawn";
    keep("level1_start.png");
    p.finishIntro();

    // Mid-way: the rubbish binned, the window brushed, one stain painted over and the colour
    // tool at work on the next.
    p.binAllRubbish();
    p.h.advance(2.0f);
    p.cleanStep(1);
    p.h.advance(2.0f);
    p.pressThumb(2);
    p.rubAt(p.fingerFor(2, stain), kRubsToFinish);
    p.rubAt(p.fingerFor(2, l->wallStain[2]->position()), 120);
    p.h.frames(20);
    EXPECT_GT(colourDistance(at(window), dustyWindow), 30) << "the window shows clean once brushed";
    EXPECT_GT(colourDistance(at(stain), stainedWall), 30) << "the painted stain is gone";
    keep("level1_midway.png");

    p.up({512, 384});
    p.h.frames(1);
    for (int step = 2; step <= 4; ++step) p.finishStep(step);
    p.h.advance(2.5f);
    // Between the two buttons, the panel's own colour lies over the room.
    const engine::Rgba8 panel = at(l->designPoint({512, 290}));
    EXPECT_GT(colourDistance(panel, at(l->designPoint({100, 700}))), 30);
    keep("level1_panel.png");
}

}   // namespace
}   // namespace level1test
