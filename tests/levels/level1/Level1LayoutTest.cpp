// Level 1 as its build leaves it: every node's picture, place, draw order, scale and visibility,
// and the order in which nodes of equal draw order are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

using Field = engine::Sprite* (*)(const Level_Screen_1&);

// One row of kLayout, holding what the build should give one sprite. Places are in design units
// and the test multiplies them by the level's designScaleX and designScaleY, so a single table
// serves the four screen sizes in kScreens.
struct Placed {
    const char* name;
    // A function instead of a pointer to the sprite, because the table exists before a level does
    // and each test run has a level of its own to look in.
    Field sprite;
    const char* picture;
    Vec2 design;   // where the build puts it; unused when `moving`
    int z;
    // With a designScaleX of 1.5, for instance, a row with factor 2 expects a scaleX of 3.
    float factor;   // scaled (factor x designScaleX, factor x designScaleY)
    bool visible;
    bool moving;   // runs a move or a pulse from the build: place and scale not compared
};

// The lambda captures nothing, so it converts to the plain function pointer Field. The argument is
// pasted in as text, which is why an array element such as rubbishPiece[0] works as well as a
// simple member.
#define AT(member) [](const Level_Screen_1& l) { return l.member; }

// Rows with z -1 lie behind the room background at z 0, so the player doesn't see them although
// their visible flag is true: the crack counter has the crack's own picture and place, yet is
// covered. Tools and hints wait at 2000 or 5000 design units, far off the screen. The row order
// says nothing about drawing order within one z: the rubbish is listed before the window dust but
// drawn after it, which the next test checks. Rings 2 to 4 have no row and appear in that test
// alone.
const Placed kLayout[] = {
    {"bin marker", AT(binMarker), "dustbin_dot.png", {87.699265f, 196.309052f}, -1, 1, true, false},
    {"bin back", AT(binBack), "dustbin_01.png", {87.699265f, 130.41745f}, 4, 1, true, false},
    {"bin front", AT(binFront), "dustbin_02.png", {87.699265f, 130.41745f}, 4, 1, true, false},
    {"bin top", AT(binTop), "dustbin_03.png", {87.699265f, 130.41745f}, 5, 1, true, false},
    {"rubbish 1", AT(rubbishPiece[0]), "ground_dust_01.png", {737.630066f, 196.309052f}, 2, 1, true, false},
    {"rubbish 2", AT(rubbishPiece[1]), "ground_dust_02.png", {390.201599f, 53.543922f}, 2, 1, true, false},
    {"rubbish 3", AT(rubbishPiece[2]), "ground_dust_03.png", {660.756531f, 130.41745f}, 2, 1, true, false},
    {"rubbish 4", AT(rubbishPiece[3]), "ground_dust_04.png", {469.071869f, 199.304123f}, 2, 1, true, false},
    {"rubbish 5", AT(rubbishPiece[4]), "ground_dust_05.png", {720.657959f, 34.575089f}, 2, 1, true, false},
    {"rubbish 6", AT(rubbishPiece[5]), "ground_dust_06.png", {208.500534f, 214.27948f}, 2, 1, true, false},
    {"rubbish 7", AT(rubbishPiece[6]), "ground_dust_07.png", {316.323151f, 147.389526f}, 2, 1, true, false},
    {"window dust", AT(windowDust), "window_dust.png", {252.428253f, 515.783508f}, 2, 1, true, false},
    {"wall stain 1", AT(wallStain[0]), "wall_paint_dust_01.png", {448.106384f, 611.625854f}, 2, 1, true, false},
    {"wall stain 2", AT(wallStain[1]), "wall_paint_dust_02.png", {740.625183f, 304.131653f}, 2, 1, true, false},
    {"wall stain 3", AT(wallStain[2]), "wall_paint_dust_03.png", {331.298523f, 286.161224f}, 2, 1, true, false},
    {"wall stain 4", AT(wallStain[3]), "wall_paint_dust_04.png", {681.722107f, 594.653748f}, 2, 1, true, false},
    {"crack", AT(wallCrack), "wall_crack_00.png", {681.722107f, 440.906708f}, 2, 1, true, false},
    {"crack counter", AT(crackCounter), "wall_crack_00.png", {681.722107f, 440.906708f}, -1, 1, true, false},
    {"spider 1", AT(spider[0]), "spider_01.png", {881.393555f, 364.033112f}, 2, 1, true, false},
    {"spider 2", AT(spider[1]), "spider_02.png", {171.561325f, 636.584778f}, 2, 1, true, false},
    {"spider 3", AT(spider[2]), "spider_03.png", {786.549561f, 630.594666f}, 2, 1, true, false},
    {"floor stain 1", AT(floorStain[0]), "ground_dust1_01.png", {195.521881f, 212.282791f}, 2, 1, true, false},
    {"floor stain 2", AT(floorStain[1]), "ground_dust1_02.png", {420.152344f, 110.450325f}, 2, 1, true, false},
    {"floor stain 3", AT(floorStain[2]), "ground_dust1_03.png", {666.746643f, 182.332062f}, 2, 1, true, false},
    {"floor stain 4", AT(floorStain[3]), "ground_dust1_04.png", {762.588989f, 76.506134f}, 2, 1, true, false},
    {"puddle 1", AT(puddle[0]), "water_00.png", {644.782776f, 115.44207f}, 2, 1, true, false},
    {"puddle 2", AT(puddle[1]), "water_01.png", {232.461121f, 85.491341f}, 2, 1, true, false},
    {"tool panel", AT(toolPanel), "side_pnl.png", {83.705841f, 410.955963f}, 6, 1, false, false},
    {"brush thumbnail", AT(brushThumb), "brush_thumb.png", {88.697624f, 583.671875f}, 6, 1, false, true},
    {"colour thumbnail", AT(colourThumb), "colur_thumb.png", {83.705841f, 459.875488f}, 6, 1, false, false},
    {"duster thumbnail", AT(dusterThumb), "dust_thumb.png", {84.704208f, 341.070923f}, 6, 1, false, false},
    {"mop thumbnail", AT(mopThumb), "mop_thumb.png", {80.710747f, 245.228607f}, 6, 1, false, false},
    {"brush", AT(brushTool), "brush_01.png", {2000, 2000}, 6, 1, true, false},
    {"colour tool", AT(colourTool), "colour_02.png", {5000, 5000}, 6, 1, true, false},
    {"colour tip", AT(colourTip), "dott_sprite.png", {5000, 5000}, -1, 2, true, false},
    {"duster tip", AT(dusterTip), "dott_sprite.png", {5000, 5000}, -1, 2, true, false},
    {"duster", AT(dusterTool), "dust_03.png", {2000, 2000}, 6, 1, true, false},
    {"mop", AT(mopTool), "mop_04.png", {2000, 2000}, 6, 1, true, false},
    {"mop tip", AT(mopTip), "dustbin_dot.png", {5000, 5000}, -1, 2.5f, true, false},
    {"hand", AT(handHint), "hand.png", {5000, 5000}, 50, 1, true, false},
    {"ring 1", AT(hintRing[0]), "hint.png", {5000, 5000}, 50, 1, true, true},
    {"ring 5", AT(hintRing[4]), "hint.png", {5000, 5000}, 50, 1, true, true},
    {"character", AT(characterBody), "select_character_1.png", {}, 100, 1, true, true},
    {"character's eye", AT(characterEye), "select_char_1_eye.png", {}, 100, 1, true, true},
    {"panel", AT(levelCompletePanel), "lc_frame.png", {512, 1152}, 200, 1, true, false},
    {"replay button", AT(replayButton), "Refresh.png", {412, 1098}, 200, 1, true, false},
    {"next button", AT(nextButton), "next.png", {612, 1098}, 200, 1, true, false},
};

#undef AT

using Level1Build = LevelOnScreen<Level1Player, Level_Screen_1>;

// Runs once per screen size and reads the level just as the fixture hands it over, without
// advancing the clock. The row's name is put in the trace, so a failure inside the loop tells
// which node it concerns.
TEST_P(Level1Build, PlacesEveryNodeWithItsPictureOrderScaleAndVisibility) {
    for (const Placed& n : kLayout) {
        SCOPED_TRACE(n.name);
        const engine::Sprite* s = n.sprite(*l);
        // This has to stop the test, since the lines below dereference the sprite. The rows after
        // a missing sprite are then not looked at.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->fileName(), n.picture);
        EXPECT_EQ(s->z(), n.z);
        EXPECT_EQ(s->isVisible(), n.visible);
        // Full opacity and no rotation hold for the whole table, so they are fixed values here and
        // not columns.
        EXPECT_EQ(s->opacity(), 255);
        EXPECT_EQ(s->rotation(), 0.0f);
        // A moving row has been checked for picture, z, visibility, opacity and rotation by now.
        // Its place and scale depend on the moment at which it is looked at, so they are left out.
        if (n.moving) continue;
        // The two axes have separate factors, so a wide screen may stretch x more than y. The bin
        // marker's design x of 87.699265 at a designScaleX of 1.5 is expected at about 131.55; the
        // 0.01 leaves room for float rounding.
        EXPECT_NEAR(s->position().x, n.design.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(s->position().y, n.design.y * l->designScaleY, 0.01f);
        EXPECT_FLOAT_EQ(s->scaleX(), n.factor * l->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), n.factor * l->designScaleY);
    }
    // The background has no row because its expected place is the middle of the visible area and
    // not a scaled design point. Its scale isn't compared.
    EXPECT_EQ(l->roomBackground->fileName(), "L1_bg.png");
    EXPECT_EQ(l->roomBackground->z(), 0);
    EXPECT_EQ(l->roomBackground->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    // Pieces and tools are numbered from 1, so 0 stands for nothing being held.
    EXPECT_EQ(l->selectedItem, 0);
    for (int flag : l->cleanedFlags) EXPECT_EQ(flag, 0);
}

// Back to front; nodes of equal draw order in the order the build adds them.
TEST_P(Level1Build, DrawsItsNodesInTheOrderOfTheRoom) {
    const Level_Screen_1& b = *l;
    // The list is sorted by z first, and the order inside a z group is part of what is checked.
    // Giving a node another z, or adding it at another point of the build, means moving it here
    // too.
    std::vector<const engine::Node*> expected{b.binMarker,      b.crackCounter, b.colourTip,
                                              b.dusterTip,      b.mopTip,   // -1
                                              b.roomBackground,   // 0
                                              b.wallCrack,      b.windowDust};   // 2
    // From here to the rubbish pieces all nodes have z 2, as do the crack and the window dust
    // above. The rubbish comes last in the group and so covers the stains and puddles it lies on.
    for (const engine::Sprite* s : b.floorStain) expected.push_back(s);
    for (const engine::Sprite* s : b.puddle) expected.push_back(s);
    for (const engine::Sprite* s : b.wallStain) expected.push_back(s);
    for (const engine::Sprite* s : b.spider) expected.push_back(s);
    for (const engine::Sprite* s : b.rubbishPiece) expected.push_back(s);
    // The element type is spelled out so that sprites and the settings menu can stand in one list,
    // each converted to a pointer to the common base.
    for (const engine::Node* n : std::initializer_list<const engine::Node*>{b.binBack,
                                                                            b.binFront,
                                                                            b.binTop,   // 4, 5
                                                                            b.toolPanel,
                                                                            b.brushThumb,
                                                                            b.colourThumb,
                                                                            b.dusterThumb,
                                                                            b.mopThumb,   // 6
                                                                            b.brushTool,
                                                                            b.colourTool,
                                                                            b.dusterTool,
                                                                            b.mopTool,   //
                                                                            b.settingsMenu,   // 10
                                                                            b.handHint,
                                                                            b.hintRing[0],
                                                                            b.hintRing[1],
                                                                            b.hintRing[2],
                                                                            b.hintRing[3],
                                                                            b.hintRing[4],   // 50
                                                                            b.characterBody,
                                                                            b.characterEye,   // 100
                                                                            b.levelCompletePanel,
                                                                            b.replayButton,
                                                                            b.nextButton})   // 200
        expected.push_back(n);

    // Relies on children() giving the nodes in drawing order, back to front.
    const std::vector<engine::Node*>& drawn = l->children();
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i. It also catches a child that the build added but the list above doesn't know.
    ASSERT_EQ(drawn.size(), expected.size());
    // Pointers are compared, not pictures, so nodes that share a picture, such as the five hint
    // rings, can't be swapped unnoticed.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(drawn[i], expected[i]) << "draw position " << i;
}

// Later children are drawn over earlier ones, so the settings item must be the last of the four to
// hide the others while the menu is folded. Comparing whole vectors checks the count and the order
// together.
TEST_P(Level1Build, LaysTheSettingsItemOverTheItemsFoldedBehindIt) {
    const std::vector<engine::Node*>& items = l->settingsMenu->children();
    EXPECT_EQ(items, (std::vector<engine::Node*>{l->restartItem, l->musicItem, l->homeItem, l->settingsItem}));
}

// Gives one instance of each Level1Build test per entry of kScreens, with the screen's name as the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Screens, Level1Build, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level1test
