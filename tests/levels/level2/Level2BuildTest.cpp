// Level 2 as its build leaves it: every node's picture, place, draw order, scale and opacity,
// the order in which nodes of equal draw order are drawn, the start state, and the intro that
// holds every control of the level still for 4.0 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "tests/levels/level2/Level2TestSupport.h"

namespace level2test {
namespace {

using Field = engine::Sprite* (*)(const Level_Screen_2&);

// One row of the expected layout. Places are in design units and go through standsAt, so one table
// serves every screen size.
struct Placed {
    const char* name;
    Field sprite;
    const char* picture;
    Vec2 design;   // ignored when `centred`
    bool centred;   // at the centre of the visible size
    int z;
    int opacity;
};

// The lambda captures nothing and therefore converts to the plain function pointer in Placed. It
// reads the member when it is called, so the table can be built before any level exists.
#define AT(member) [](const Level_Screen_2& l) { return l.member; }

// The first three category buttons fill the slots at x 955, 130 units apart at 510, 380 and 250;
// the other three wait parked for page 2. The category up arrow starts dim because page 1 has
// nothing above it.
const Placed kLayout[] = {
    {"room", AT(roomBackground), "L2_bg_01.png", {}, true, 0, 255},
    {"wall", AT(wallLayer), "L2_bg_02.png", {}, true, 0, 255},
    {"window", AT(decorItem[0]), "windows_01.png", {260.415131f, 485.832825f}, false, 5, 255},
    {"bed", AT(decorItem[1]), "bad_01.png", {210.497253f, 186.325485f}, false, 5, 255},
    {"cupboard", AT(decorItem[2]), "cupbord_01.png", {772.572571f, 351.054504f}, false, 5, 255},
    {"hanging light", AT(decorItem[3]), "hanging_light_01.png", {495.029175f, 614.620911f}, false, 5, 255},
    {"wall light", AT(decorItem[4]), "wall_light_01.png", {60.743607f, 486.831146f}, false, 5, 255},
    {"side panel", AT(decorPanel), "side_pnl_1.png", {887.383728f, 381.005249f}, false, 8, 255},
    {"wall button", AT(categoryButton[Level_Screen_2::Wall]), "walldesigne_btn.png", {955, 510}, false, 8, 255},
    {"window button", AT(categoryButton[Level_Screen_2::Window]), "windows_btn.png", {955, 380}, false, 8, 255},
    {"bed button", AT(categoryButton[Level_Screen_2::Bad]), "bad_btn.png", {955, 250}, false, 8, 255},
    {"cupboard button", AT(categoryButton[Level_Screen_2::Cupbord]), "cupbord_btn.png", kParked, false, 8, 255},
    {"hanging light button", AT(categoryButton[Level_Screen_2::H_light]), "hanging_light_btn.png", kParked, false, 8,
     255},
    {"wall light button", AT(categoryButton[Level_Screen_2::W_light]), "wall_light_btn.png", kParked, false, 8, 255},
    {"camera", AT(cameraButton), "camera.png", {68.730484f, 56.538998f}, false, 8, 255},
    {"category up arrow", AT(categoryUpArrow), "up.png", {955, 605}, false, 8, kDim},
    {"category down arrow", AT(categoryDownArrow), "down.png", {955, 154}, false, 8, 255},
    {"thumbnail up arrow", AT(thumbUpArrow), "up.png", kParked, false, 8, 255},
    {"thumbnail down arrow", AT(thumbDownArrow), "down.png", kParked, false, 8, 255},
    {"next button", AT(nextButton), "next.png", {954.273682f, 56.538998f}, false, 200, 255},
};

#undef AT

using Level2Build = LevelOnScreen<Level2Player, Level_Screen_2>;

// The height is fixed at 768 units and the width follows from the shape of the screen. On 854 by
// 480 it is 854 * 768 / 480 = 1366.4, rounded up to 1367, which makes designScaleX about 1.335.
TEST_P(Level2Build, ReadsTheVisibleSizeRoundedUpToAWholeUnit) {
    EXPECT_EQ(l->visibleSize.width, visibleWidthOf(GetParam()));
    EXPECT_EQ(l->visibleSize.height, 768);
    EXPECT_FLOAT_EQ(l->designScaleX, visibleWidthOf(GetParam()) / 1024);
    EXPECT_FLOAT_EQ(l->designScaleY, 1);
}

TEST_P(Level2Build, PlacesEveryNodeWithItsPictureOrderScaleAndOpacity) {
    for (const Placed& n : kLayout) {
        SCOPED_TRACE(n.name);
        const engine::Sprite* s = n.sprite(*l);
        // A null sprite ends the test here, because the checks below read through the pointer;
        // SCOPED_TRACE names the row in the failure.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->fileName(), n.picture);
        EXPECT_EQ(s->z(), n.z);
        EXPECT_EQ(s->opacity(), n.opacity);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FLOAT_EQ(s->scaleX(), l->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), l->designScaleY);
        if (n.centred) {
            // The centre comes from the rounded visible size and not from a design point, so it is
            // compared directly.
            EXPECT_EQ(s->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
        } else {
            EXPECT_TRUE(standsAt(l, s, n.design));
        }
    }
    // The frame's values for this level: the column left of the centre, the menu over all.
    EXPECT_NEAR(l->settingsItem->position().x, -450 * l->designScaleX, 0.01f);
    EXPECT_EQ(l->settingsMenu->z(), 1000);
    // Both character nodes draw in front of the thumbnails at 10 and behind the next button at
    // 200.
    EXPECT_EQ(l->characterBody->z(), 100);
    EXPECT_EQ(l->characterEye->z(), 100);
}

// Thumbnail n writes n after the pattern's 0: 01 to 09, then 010, 011 and 012.
TEST_P(Level2Build, MakesSeventyTwoThumbnailsFromTheirPatternsAllParked) {
    // Three names are written out in full, so a wrong stem in the table for beds or walls cannot
    // hide behind the loop, which builds its expected names from that same table.
    EXPECT_EQ(l->decorThumb[Level_Screen_2::Bad][8]->fileName(), "bad_thumb_09.png");
    EXPECT_EQ(l->decorThumb[Level_Screen_2::Bad][9]->fileName(), "bad_thumb_010.png");
    EXPECT_EQ(l->decorThumb[Level_Screen_2::Wall][11]->fileName(), "walldesigne_thumb_012.png");
    for (const CategoryInfo& c : kScreenOrder) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
            const engine::Sprite* thumb = l->decorThumb[c.category][n - 1];
            ASSERT_NE(thumb, nullptr);
            // The 0 is written whatever n is, so 9 gives _09 and 10 gives _010.
            EXPECT_EQ(thumb->fileName(), std::string(c.thumbStem) + "_0" + std::to_string(n) + ".png");
            // In front of the side panel and the buttons, which draw at 8.
            EXPECT_EQ(thumb->z(), 10);
            EXPECT_EQ(thumb->opacity(), 255);
            EXPECT_FLOAT_EQ(thumb->scaleX(), l->designScaleX);
            EXPECT_TRUE(standsAt(l, thumb, kParked));
        }
    }
}

TEST_P(Level2Build, StartsInTheIntroWithTheFirstButtonPageAndNothingOpen) {
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_TRUE(l->categoryButtonPage);
    for (int i = 0; i < Level_Screen_2::CATEGORY_COUNT; ++i) {
        EXPECT_EQ(l->categoryOpen[i], 0) << i;
        // Pages count from 0 in the level, so each category starts on its first page.
        EXPECT_EQ(l->thumbPage[i], 0) << i;
    }
    // The level has no photo yet; the path is read from here after the camera has been used.
    EXPECT_TRUE(l->photoFile.empty());
    EXPECT_TRUE(p.sparkles().empty());
}

// Back to front; nodes of equal draw order in the order the build adds them.
TEST_P(Level2Build, DrawsItsNodesInTheOrderOfTheRoom) {
    const Level_Screen_2& b = *l;
    // The list runs by rising z: 0 for the room and the wall, 5 for the furnishings, 8 for the
    // panel and controls, 10 for the thumbnails, 100 for the character, 200 for the next button
    // and 1000 for the menu. A new node in the build needs its place here as well.
    std::vector<const engine::Node*> expected{b.roomBackground, b.wallLayer};
    for (const engine::Sprite* item : b.decorItem) expected.push_back(item);
    expected.push_back(b.decorPanel);
    // The buttons share z 8, so their place in the list rests on the order in which the build adds
    // them, which is that of kScreenOrder. The same holds for the thumbnails at 10.
    for (const CategoryInfo& c : kScreenOrder) expected.push_back(b.categoryButton[c.category]);
    for (const engine::Node* n :
         {b.cameraButton, b.categoryUpArrow, b.categoryDownArrow, b.thumbUpArrow, b.thumbDownArrow})
        expected.push_back(n);
    for (const CategoryInfo& c : kScreenOrder)
        for (const engine::Sprite* thumb : b.decorThumb[c.category]) expected.push_back(thumb);
    // These members differ in type, and the casts give the braced list a single one.
    for (const engine::Node* n :
         {static_cast<const engine::Node*>(b.characterBody), static_cast<const engine::Node*>(b.characterEye),
          static_cast<const engine::Node*>(b.nextButton), static_cast<const engine::Node*>(b.settingsMenu)})
        expected.push_back(n);

    const std::vector<engine::Node*>& drawn = l->children();
    // The list has 95 nodes: 2 + 5 + 1 + 6 + 5 + 72 + 4. The check has to be fatal, since the loop
    // below uses one index for both lists, and it also catches a child that no list entry names.
    ASSERT_EQ(drawn.size(), expected.size());
    // Pointers are compared, so two nodes with the same picture, such as the two up arrows, cannot
    // stand in for each other.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(drawn[i], expected[i]) << "draw position " << i;
}

INSTANTIATE_TEST_SUITE_P(Screens, Level2Build, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level2test
