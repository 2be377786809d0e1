// Level 6 as its build leaves it: every node's picture, place, draw order, scale, opacity and
// visibility, the state fields, and the order in which nodes of equal draw order are drawn.
#include <gtest/gtest.h>

#include <vector>

#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace level6test {
namespace {

using Field = engine::Sprite* (*)(const Level_Screen_6&);

// One expected row of the layout. The sprite is named by a function rather than a pointer, because
// the table is built before any level exists and serves a new level on each screen size.
struct Placed {
    const char* name;
    Field sprite;
    const char* picture;
    // Each axis is scaled by its own factor, x by designScaleX and y by designScaleY, so the
    // expected place follows the screen's shape.
    Vec2 design;
    int z;
    float factor;   // scaled (factor x designScaleX, factor x designScaleY)
    int opacity;
    // A pulsing sprite's scale depends on the frame at which the test looks, so no fixed number
    // could be expected for it.
    bool moving;   // pulses from the build: its scale is not compared
};

// A lambda without captures converts to the plain function pointer Field. The return type has to
// match exactly, so the member must be an engine::Sprite*; the particle systems therefore cannot
// be rows and are checked separately. An array element such as hintRing[0] works as well, since
// the argument is pasted after `l.`.
#define AT(member) [](const Level_Screen_6& l) { return l.member; }

// Moving parts start 1024 design units from where they will stand: the car body at x -473 comes in
// to 551, and the oil machine at 1536 comes in to 512. Tips, the nozzle copy, the rings and the
// hand are parked at 5000 or 50000, far outside the picture. Draw order -1 puts the hotspot, the
// markers and the tips behind the background, which has order 0, so they serve as positions and
// are not seen. A new sprite in the build needs a row here and an entry in the draw order test
// below.
const Placed kLayout[] = {
    {"car", AT(carBody), "car_01.png", {-473, 345}, 3, 1, 255, false},
    {"left wheel", AT(leftWheel), "car_1_wheel_01.png", {-673, 243}, 3, 1, 255, false},
    {"right wheel", AT(rightWheel), "car_1_wheel_01.png", {-277, 243}, 3, 1, 255, false},
    {"dust", AT(carDust), "car_1_dust.png", {-502, 359}, 3, 1, 255, false},
    {"wiped layer", AT(wipedLayer), "shampoo_mask_02.png", {543, 378}, 3, 1, 0, false},
    {"shampoo layer", AT(shampooLayer), "shampoo_mask_01.png", {543, 378}, 3, 1, 0, false},
    {"bubble layer", AT(bubbleLayer), "water_bubble.png", {518.989746f, 417.944489f}, 3, 1, 0, false},
    {"garage hotspot", AT(garageHotspot), "dott_sprite.png", {212.493958f, 637.583191f}, -1, 1.5f, 255, false},
    {"garage door", AT(garageDoor), "chain_door.png", {80, 429}, 4, 1, 255, false},
    {"door chain", AT(doorChain), "door_chain_01.png", {215, 764}, 2, 1, 255, false},
    {"oil inlet", AT(oilInletMarker), "dott_sprite.png", {213.492325f, 330.088989f}, -1, 1, 255, false},
    {"left valve", AT(leftValveMarker), "dott_sprite.png", {321.314941f, 233.248322f}, -1, 0.3f, 255, false},
    {"right valve", AT(rightValveMarker), "dott_sprite.png", {715.666199f, 232.249908f}, -1, 0.3f, 255, false},
    {"hand", AT(handHint), "hand.png", {50000, 50000}, 50, 1, 255, false},
    {"ring 1", AT(hintRing[0]), "hint.png", {5000, 5000}, 50, 1, 255, true},
    {"ring 2", AT(hintRing[1]), "hint.png", {5000, 5000}, 50, 1, 255, true},
    {"oil machine", AT(oilMachine), "oil_machine_01.png", {1536, 130}, 6, 1, 255, false},
    {"oil nozzle", AT(oilNozzle), "oil_machine_02.png", {1409, -100}, 6, 1, 255, false},
    {"air pump", AT(airPump), "air_01.png", {1536, 120}, 6, 1, 255, false},
    {"shampoo brush", AT(shampooBrush), "shampoo_brush.png", {1536, 100}, 6, 1, 255, false},
    {"wiper", AT(cleanWiper), "shampoo_clean_wiper.png", {1536, 85}, 6, 1, 255, false},
    {"water pipe", AT(waterPipe), "car_water_01.png", {1824, -200}, 6, 1, 255, false},
    {"wax", AT(carWax), "car_wax.png", {1536, 100}, 6, 1, 255, false},
    {"nozzle copy", AT(nozzleCopy), "oil_machine_02.png", {5000, 5000}, 6, 1, 255, false},
    {"nozzle tip", AT(nozzleTip), "pimple_dott.png", {5000, 5000}, -1, 1, 255, false},
    {"pump tip", AT(pumpTip), "dott_sprite.png", {5000, 5000}, -1, 0.3f, 255, false},
    {"wiper tip", AT(wiperTip), "dott_sprite.png", {5000, 5000}, -1, 1, 255, false},
    {"water tip", AT(waterTip), "dott_sprite.png", {5000, 5000}, -1, 1, 255, false},
    {"wax tip", AT(waxTip), "dott_sprite.png", {5000, 5000}, -1, 1, 255, false},
    {"panel", AT(levelCompletePanel), "lc_frame.png", {512, 1152}, 200, 1, 255, false},
    {"replay button", AT(replayButton), "Refresh.png", {412, 1098}, 200, 1, 255, false},
    {"next button", AT(nextButton), "next.png", {612, 1098}, 200, 1, 255, false},
};

#undef AT

using Level6Build = LevelOnScreen<Level6Player, Level_Screen_6>;

TEST_P(Level6Build, PlacesEveryNodeWithItsPictureOrderScaleOpacityAndVisibility) {
    for (const Placed& n : kLayout) {
        SCOPED_TRACE(n.name);
        const engine::Sprite* s = n.sprite(*l);
        // The assertion leaves the test at the first missing sprite, because the lines after it
        // dereference the pointer. The trace set above tells which row failed.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->fileName(), n.picture);
        EXPECT_EQ(s->z(), n.z);
        // This holds for the three layers with opacity 0 too: they are hidden by opacity alone, so
        // rubbing can fade them in without touching the visibility flag.
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->opacity(), n.opacity);
        EXPECT_EQ(s->rotation(), 0.0f);
        EXPECT_EQ(s->anchor(), (Vec2{0.5f, 0.5f}));
        // Positions come from a multiplication by the screen's scale, so they are compared with a
        // tolerance of a hundredth of a unit rather than exactly.
        EXPECT_NEAR(s->position().x, n.design.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(s->position().y, n.design.y * l->designScaleY, 0.01f);
        // Has to stay behind the checks that hold for the rings as well and before the two scale
        // checks, which are all it skips.
        if (n.moving) continue;
        EXPECT_FLOAT_EQ(s->scaleX(), n.factor * l->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), n.factor * l->designScaleY);
    }
    EXPECT_EQ(l->background->fileName(), "L6_bg.png");
    EXPECT_EQ(l->background->z(), 0);
    // The background is centred on the visible area itself, not on a scaled design point.
    EXPECT_EQ(l->background->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    EXPECT_FLOAT_EQ(l->background->scaleX(), l->designScaleX);

    // The one sprite anchored at its lower-left corner, unseen until the oil step scales it up.
    EXPECT_EQ(l->oilFill->fileName(), "car_1_oil_01.png");
    // With this anchor a growing scale extends the picture to the right and upwards from a fixed
    // corner. The centre anchor of the other sprites would spread it in both directions.
    EXPECT_EQ(l->oilFill->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(l->oilFill->position(), l->designPoint({225.472610f, 344.066040f}));
    EXPECT_EQ(l->oilFill->scaleX(), 0.0f);
    EXPECT_EQ(l->oilFill->scaleY(), 0.0f);
    EXPECT_EQ(l->oilFill->z(), 10);
    EXPECT_EQ(l->oilFill->bounds().minX(), l->oilFill->position().x) << "it grows out of its corner";

    // Both emitters are loaded and placed by the build but stay hidden at the parking point until
    // a step uses them. They take designScaleY on both axes, so their particles keep their
    // proportions on a wide screen, whereas the sprites in the table stretch with each axis.
    for (const engine::ParticleSystem* work : {l->oilFlow, l->waterJet}) {
        EXPECT_TRUE(work->hasDefinition());
        EXPECT_FALSE(work->isVisible());
        EXPECT_EQ(work->position(), l->designPoint(PARKED_POSITION));
        EXPECT_FLOAT_EQ(work->scaleX(), l->designScaleY);
        EXPECT_FLOAT_EQ(work->scaleY(), l->designScaleY);
        EXPECT_EQ(work->z(), 50);
    }
    EXPECT_TRUE(leveltest::madeFrom(l->oilFlow, "Oil_Part.plist"));
    EXPECT_TRUE(leveltest::madeFrom(l->waterJet, "Water_Pipe_Part.plist"));

    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(l->inflatingWheel, 0);
    for (int done : l->valveDone) EXPECT_EQ(done, 0);
    for (int done : l->rubDone) EXPECT_EQ(done, 0);
    // Stands in for the scale comparison that the table skips for the rings: a running action
    // shows that the pulse has been started.
    for (const engine::Sprite* ring : l->hintRing)
        EXPECT_GT(ring->runningActionCount(), 0u) << "rings pulse from the build";
    // No step has been completed yet, so no star burst exists.
    EXPECT_EQ(l->stepStars, nullptr);
}

// Back to front; nodes of equal draw order in the order the build adds them.
TEST_P(Level6Build, DrawsItsNodesInTheOrderOfTheGarage) {
    const Level_Screen_6& b = *l;
    // The table's draw order numbers cannot show the order within a group of equals, which depends
    // on when the build adds each node. oilFill and settingsMenu both have order 10, for example;
    // adding them the other way round would leave every number right and still change what covers
    // what. Each number in the trailing comments closes its group.
    const std::vector<const engine::Node*> expected{b.garageHotspot,
                                                    b.oilInletMarker,
                                                    b.leftValveMarker,
                                                    b.rightValveMarker,   // -1
                                                    b.nozzleTip,
                                                    b.pumpTip,
                                                    b.wiperTip,
                                                    b.waterTip,
                                                    b.waxTip,   //
                                                    b.background,   // 0
                                                    b.doorChain,   // 2
                                                    b.carBody,
                                                    b.leftWheel,
                                                    b.rightWheel,
                                                    b.carDust,
                                                    b.wipedLayer,
                                                    b.shampooLayer,
                                                    b.bubbleLayer,   // 3
                                                    b.garageDoor,   // 4
                                                    b.oilMachine,
                                                    b.oilNozzle,
                                                    b.airPump,
                                                    b.shampooBrush,
                                                    b.cleanWiper,
                                                    b.waterPipe,
                                                    b.carWax,   // 6
                                                    b.nozzleCopy,   //
                                                    b.oilFill,
                                                    b.settingsMenu,   // 10
                                                    b.handHint,
                                                    b.hintRing[0],
                                                    b.hintRing[1],
                                                    b.oilFlow,
                                                    b.waterJet,   // 50
                                                    b.characterBody,
                                                    b.characterEye,   // 100
                                                    b.levelCompletePanel,
                                                    b.replayButton,
                                                    b.nextButton};   // 200
    const std::vector<engine::Node*>& drawn = l->children();
    // Asserted before the loop, because indexing past the end of a shorter list would be
    // undefined. It also makes a node that the build adds without an entry above fail the test.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(drawn[i], expected[i]) << "draw position " << i;
}

// Order 10 lies above the car and the tools but below the panel's 200, so the panel covers the
// column when it slides in.
TEST_P(Level6Build, KeepsTheSettingsColumnRightOfCentreUnderThePanel) {
    EXPECT_EQ(l->settingsMenu->z(), 10);
    // The item's position is relative to its menu, so 450 is a distance from the menu's origin and
    // not from the screen's left edge.
    EXPECT_NEAR(l->settingsItem->position().x, 450 * l->designScaleX, 0.01f);
    // The character's heights are compared without designScaleY: unlike the nodes in the table, it
    // stands at the same y on every screen size.
    EXPECT_NEAR(l->characterBody->position().y, 275, 0.01f);
    EXPECT_NEAR(l->characterEye->position().y, 362, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level6Build, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level6test
