// Level 3 as its build leaves it: every node's picture, place, draw order, scale, visibility and
// opacity, the order in which nodes of equal draw order are drawn, and the intro in the garden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

using Field = engine::Node* (*)(const Level_Screen_3&);

// A null picture switches the first test from the file name check to the plist check, and from the
// two-axis scale to the uniform one.
struct Placed {
    const char* name;
    // A function rather than a pointer, because the table is filled before any level exists; each
    // test reads the node from its own level.
    Field node;
    const char* picture;   // null: a particle system
    // In design units, multiplied by the level's two scales when compared, so one table fits each
    // screen size. At a horizontal scale of 1.5, design x 124 is expected at 186.
    Vec2 design;
    // Nodes at -1 are drawn before the garden layers at 0, so the growth meters and markers lie
    // behind the garden even though they are visible and opaque.
    int z;
    bool visible;
    int opacity;
};

#define AT(member) [](const Level_Screen_3& l) -> engine::Node* { return l.member; }

// There are two ways of being unseen here: the pits are visible with opacity 0, while the seeds
// and plants are opaque but hidden. The tools wait at x 1524, beyond the right edge of the
// 1024-wide design, and the panel at y 1152, above its height of 768.
const Placed kLayout[] = {
    {"pit 1", AT(pitImage[0]), "pit_01.png", {124, 247}, 5, true, 0},
    {"pit 2", AT(pitImage[1]), "pit_01.png", {512, 247}, 5, true, 0},
    {"pit 3", AT(pitImage[2]), "pit_01.png", {875, 247}, 5, true, 0},
    {"seed 1", AT(pitSeed[0]), "seed.png", {124, 247}, 5, false, 255},
    {"seed 2", AT(pitSeed[1]), "seed.png", {512, 247}, 5, false, 255},
    {"seed 3", AT(pitSeed[2]), "seed.png", {875, 247}, 5, false, 255},
    {"rose", AT(plantImageRose), "rose_1.png", {124, 380}, 5, false, 255},
    {"flower", AT(plantImageFlower), "flower_1.png", {512, 380}, 5, false, 255},
    {"tomato", AT(plantImageTomato), "tomato_1.png", {875, 380}, 5, false, 255},
    {"rose meter", AT(growthMeterRose), "rose_3.png", {124, 380}, -1, true, 255},
    {"flower meter", AT(growthMeterFlower), "flower_3.png", {512, 380}, -1, true, 255},
    {"tomato meter", AT(growthMeterTomato), "tomato_3.png", {875, 380}, -1, true, 255},
    {"dig shovel", AT(digShovel), "shovel.png", {1524, 550}, 5, true, 255},
    {"rose packet", AT(seedPacketRose), "rose.png", {1524, 550}, 5, true, 255},
    {"flower packet", AT(seedPacketFlower), "red_rose.png", {1524, 550}, 5, true, 255},
    {"tomato packet", AT(seedPacketTomato), "tomato.png", {1524, 550}, 5, true, 255},
    {"cover shovel", AT(coverShovel), "shovel.png", {1524, 550}, 5, true, 255},
    {"watering can", AT(wateringCan), "watr_can.png", {1524, 550}, 5, true, 255},
    {"marker 1", AT(toolMarker[0]), "dott_sprite.png", {5000, 5000}, -1, true, 255},
    {"marker 6", AT(toolMarker[5]), "dott_sprite.png", {5000, 5000}, -1, true, 255},
    {"seed particle", AT(seedParticle), nullptr, {5000, 5000}, 100, false, 255},
    {"water particle", AT(waterParticle), nullptr, {5000, 5000}, 100, false, 255},
    {"panel", AT(levelCompletePanel), "lc_frame.png", {512, 1152}, 200, true, 255},
    {"replay button", AT(replayButton), "Refresh.png", {412, 1098}, 200, true, 255},
    {"next button", AT(nextButton), "next.png", {612, 1098}, 200, true, 255},
};

#undef AT

class Level3Build : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // Enters the level without waiting out the intro, so the tests see the nodes before the tools
    // have come in. A failed assertion here keeps the test body from running with a null level.
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    Level3Player p{GetParam()};
    Level_Screen_3* l = nullptr;
};

TEST_P(Level3Build, PlacesEveryNodeWithItsPictureOrderScaleVisibilityAndOpacity) {
    for (const Placed& n : kLayout) {
        SCOPED_TRACE(n.name);
        const engine::Node* node = n.node(*l);
        ASSERT_NE(node, nullptr);
        if (n.picture) {
            EXPECT_EQ(dynamic_cast<const engine::Sprite*>(node)->fileName(), n.picture);
            EXPECT_FLOAT_EQ(node->scaleX(), l->designScaleX);
            EXPECT_FLOAT_EQ(node->scaleY(), l->designScaleY);
        } else {
            // The std::string makes this compare text; two const char pointers would compare
            // addresses. The row name picks the plist, so renaming the seed particle's row means
            // changing it here too.
            EXPECT_TRUE(madeFrom(dynamic_cast<const engine::ParticleSystem*>(node),
                                 n.name == std::string("seed particle") ? "seed_part.plist" : "Wtr_Part.plist"));
            EXPECT_FLOAT_EQ(node->scaleX(), l->designScaleY) << "work effects take the uniform scale";
            EXPECT_FLOAT_EQ(node->scaleY(), l->designScaleY);
        }
        EXPECT_EQ(node->z(), n.z);
        EXPECT_EQ(node->isVisible(), n.visible);
        EXPECT_EQ(node->opacity(), n.opacity);
        EXPECT_EQ(node->rotation(), 0.0f);
        EXPECT_NEAR(node->position().x, n.design.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(node->position().y, n.design.y * l->designScaleY, 0.01f);
    }
    const char* layers[] = {"L3_bg.png", "L3_bg_02.png", "L3_bg_03.png"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l->gardenBackground[i]->fileName(), layers[i]);
    EXPECT_EQ(l->gardenForeground->fileName(), "L3_bg_01.png");
    // The garden layers are centred on the visible area instead of a design point. All four share
    // draw order 0, so the sequence of adding them decides which covers which.
    for (const engine::Sprite* layer :
         {l->gardenBackground[0], l->gardenBackground[1], l->gardenBackground[2], l->gardenForeground}) {
        EXPECT_EQ(layer->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
        EXPECT_FLOAT_EQ(layer->scaleX(), l->designScaleX);
        EXPECT_EQ(layer->z(), 0);
    }
    // The settings column stands 400 units left of the window's centre, over the garden.
    EXPECT_NEAR(p.itemPoint(l->settingsItem).x, l->visibleSize.width / 2 - 400 * l->designScaleX, 0.01f);
    EXPECT_EQ(l->settingsMenu->z(), 1000);
}

TEST_P(Level3Build, StartsWithEveryFlagAndPitFieldAtZero) {
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_EQ(l->selectedItem, 0);
    for (int k = 0; k < L3::PIT_COUNT; ++k) {
        EXPECT_EQ(l->pitDug[k], 0);
        EXPECT_EQ(l->pitSown[k], 0);
        EXPECT_EQ(l->pitCovered[k], 0);
    }
    EXPECT_EQ(l->plantGrownRose + l->plantGrownFlower + l->plantGrownTomato, 0);
    EXPECT_EQ(l->digPit + l->sowPit + l->coverPit, 0);
}

// Back to front; nodes of equal draw order in the order the build adds them. The character walks
// between the three background layers and the foreground.
TEST_P(Level3Build, DrawsTheCharacterBehindTheForegroundAndTheToolsOverTheGarden) {
    const Level_Screen_3& b = *l;
    // The list climbs through the draw orders -1, 0, 5, 100, 200 and 1000; a node added to the
    // level must be entered here at its place in its own group.
    std::vector<const engine::Node*> expected{b.growthMeterRose, b.growthMeterFlower, b.growthMeterTomato};
    for (const engine::Sprite* m : b.toolMarker) expected.push_back(m);
    for (const engine::Node* n :
         std::initializer_list<const engine::Node*>{b.gardenBackground[0], b.gardenBackground[1], b.gardenBackground[2],
                                                    b.characterBody, b.characterEye, b.gardenForeground})
        expected.push_back(n);
    // A pit and its seed share a place, so the pits must come first for a seed to show on top.
    for (const engine::Sprite* s : b.pitImage) expected.push_back(s);
    for (const engine::Sprite* s : b.pitSeed) expected.push_back(s);
    // The element type is spelled out because sprites, particle systems and the menu have
    // different pointer types, from which a braced list cannot deduce one.
    for (const engine::Node* n : std::initializer_list<const engine::Node*>{
             b.plantImageRose, b.plantImageFlower, b.plantImageTomato, b.digShovel, b.seedPacketRose,
             b.seedPacketFlower, b.seedPacketTomato, b.coverShovel, b.wateringCan, b.seedParticle, b.waterParticle,
             b.levelCompletePanel, b.replayButton, b.nextButton, b.settingsMenu})
        expected.push_back(n);

    const std::vector<engine::Node*>& drawn = l->children();
    // A fatal check, since the loop below indexes both lists up to the expected size.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(drawn[i], expected[i]) << "draw position " << i;
    EXPECT_EQ(b.characterBody->z(), 0);
}

TEST_P(Level3Build, TheCharacterWalksInAtItsGardenHeightAndLeaves) {
    // The clock counts from here and its times are totals: the second call goes on from 1.1 s to
    // 4.1 s, which is 3.0 s more.
    Clock clock(p.h);
    const float sx = l->designScaleX;
    clock.to(1.1f);
    EXPECT_NEAR(l->characterBody->position().x, 512 * sx, 0.01f);
    EXPECT_NEAR(l->characterBody->position().y, 450, 0.01f);
    EXPECT_NEAR(l->characterEye->position().x, 510 * sx, 0.01f);
    EXPECT_NEAR(l->characterEye->position().y, 537, 0.01f);
    clock.to(4.1f);
    // One design width to the left of the centre, 512 - 1024 = -512; the eye stays 2 units to the
    // left of the body, as at the stop.
    EXPECT_NEAR(l->characterBody->position().x, -512 * sx, 0.01f);
    EXPECT_NEAR(l->characterEye->position().x, -514 * sx, 0.01f);
    EXPECT_EQ(l->currentStep, L3::STEP_DIG);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level3Build, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level3test
