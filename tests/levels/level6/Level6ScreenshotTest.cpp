// Level 6 drawn for real: at its start, mid-way and with the level-complete panel in. Each frame
// is saved as a PNG (see harness::screenshotPath; the README's pictures are made that way).
#include <gtest/gtest.h>

#include "tests/levels/LevelScreenshots.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace level6test {
namespace {

using harness::colourDistance;
using Screenshots = LevelScreenshots<Level6Player, Level_Screen_6>;

TEST_F(Screenshots, Level6WashesTheCarAndItsPanelComesIn) {
    const Vec2 carPlace = p.at({551, 400});
    // The start: the garage closed, the character standing in front of it.
    p.h.advance(1.5f);
    const engine::Rgba8 emptyPlace = at(carPlace);
    EXPECT_GT(colourDistance(at(l->characterBody->position()), at(p.at({900, 650}))), 30) << "the character is drawn";
    EXPECT_GT(colourDistance(at(l->garageDoor->position()), at(p.at({600, 650}))), 30) << "the door is drawn";
    keep("level6_start.png");
    p.finishIntro();

    // Mid-way: the car in, oiled and inflated, shampooed, and the wiper at work.
    p.openGarage();
    EXPECT_GT(colourDistance(at(carPlace), emptyPlace), 30) << "the car stands in its place";
    p.fillOil();
    p.inflateBoth();
    p.rubStep(3);
    const engine::Rgba8 foamed = at(l->shampooLayer->position());
    p.grabAndRub(4, 150);
    p.h.frames(20);
    EXPECT_GT(colourDistance(at(l->shampooLayer->position()), foamed), 20) << "the wipe shows on the car";
    keep("level6_midway.png");

    p.up(p.at({512, 384}));
    p.h.advance(2.1f);
    p.up(p.grabAndRub(4, 105));
    p.h.advance(2.1f);
    p.rubStep(5);
    p.rubStep(6);
    p.h.advance(0.5f);
    // Between the two buttons, the panel's own colour lies over the garage.
    EXPECT_GT(colourDistance(at(p.at({512, 290})), at(p.at({100, 700}))), 30);
    keep("level6_panel.png");
}

}   // namespace
}   // namespace level6test
