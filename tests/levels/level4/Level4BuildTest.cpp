// Level 4 as its build leaves it: every node's picture, place, draw order, scale and visibility,
// the order in which nodes of equal draw order are drawn, the level's fields, the frame's values
// and the way in from level selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

using Field = engine::Sprite* (*)(const Level_Screen_4&);

// The node is named by a function instead of a pointer, so the table can be filled in without a
// level, which the test hands in later. The place is in design units and is scaled when it is
// compared.
struct Placed {
    std::string name;
    Field sprite;
    std::string picture;
    Vec2 design;
    int z;
    bool visible;
};

// The lambda captures nothing, so it converts to the plain function pointer Field.
// AT(basketBack[C]) reads l.basketBack[C].
#define AT(member) [](const Level_Screen_4& l) { return l.member; }

// Rows that must coincide share a constant: the machine's body, lid and drawer are laid over one
// another at kMachine, and a load starts on its basket's marker.
const Vec2 kBasket{800.564331f, 214.27948f}, kMachine{278.385559f, 276.177704f};
const Vec2 kColouredMarker{795.534851f, 364.033112f}, kWhiteMarker{795.534851f, 156.374756f};
const Vec2 kParked{5000, 5000};
const Vec2 kSpots[4] = {
    {173.558014f, 276.177704f}, {332.296875f, 458.877106f}, {331.298523f, 286.161224f}, {169.56459f, 414.949432f}};

// The draw orders put a load inside its basket: the coloured load at 3 lies between the back at 1
// and the front at 5, the white load at 7 between 5 and 10. The loads and the machine's parts
// start hidden, because sorting comes first.
std::vector<Placed> layout() {
    std::vector<Placed> rows = {
        {"coloured basket back", AT(basketBack[C]), "colour_cloth_box_02.png", kBasket, 1, true},
        {"coloured basket front", AT(basketFront[C]), "colour_cloth_box_01.png", kBasket, 5, true},
        {"white basket back", AT(basketBack[W]), "white_cloth_box_02.png", kBasket, 5, true},
        {"white basket front", AT(basketFront[W]), "white_cloth_box_01.png", kBasket, 10, true},
        {"coloured marker", AT(basketMarker[C]), "dott_sprite.png", kColouredMarker, -1, true},
        {"white marker", AT(basketMarker[W]), "dott_sprite.png", kWhiteMarker, -1, true},
        {"coloured load", AT(laundryLoad[C]), "colour_dirty_cloth.png", kColouredMarker, 3, false},
        {"white load", AT(laundryLoad[W]), "white_dirty_cloth.png", kWhiteMarker, 7, false},
        {"coloured load probe", AT(loadProbe[C]), "dott_sprite.png", kParked, -1, true},
        {"white load probe", AT(loadProbe[W]), "dott_sprite.png", kParked, -1, true},
        {"machine body", AT(machineBody), "machine_close.png", kMachine, 10, false},
        {"machine lid", AT(machineLid), "machine_lid_close.png", kMachine, 20, false},
        {"powder drawer", AT(powderDrawer), "empty_close_powder_box.png", kMachine, 10, false},
        {"start switch", AT(startSwitch), "powder_on.png", {389.203125f, 446.896393f}, 10, false},
        {"drum marker", AT(drumMarker), "dott_sprite.png", {284, 260}, -1, true},
        {"coloured powder box", AT(powderBox[C]), "colour_powder_close.png", {695, 619}, 5, true},
        {"white powder box", AT(powderBox[W]), "white_powder_close.png", {850, 619}, 5, true},
        {"pour marker", AT(pourMarker), "dott_sprite.png", {132, 444}, -1, true},
        {"coloured powder probe", AT(powderProbe[C]), "dott_sprite.png", kParked, -1, true},
        {"white powder probe", AT(powderProbe[W]), "dott_sprite.png", kParked, -1, true},
        {"hand", AT(handHint), "hand.png", kParked, 50, true},
        {"panel", AT(levelCompletePanel), "lc_frame.png", {512, 1152}, 200, true},
        {"replay button", AT(replayButton), "Refresh.png", {412, 1098}, 200, true},
        {"next button", AT(nextButton), "next.png", {612, 1098}, 200, true},
    };
    return rows;
}

#undef AT

// A new player enters the level for each test and screen size. A failed ASSERT in SetUp keeps the
// test body from running with a null level.
class Level4Build : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    // ASSERT_NE leaves just this function, so a missing node fails its own row and the caller's
    // loop goes on. With a designScaleX of 1.875, design x 512 must come out at 960. Opacity is
    // checked on hidden nodes too: they are hidden by their flag, not by transparency.
    void expectPlaced(const engine::Sprite* s, const std::string& picture, Vec2 design, int z, bool visible) const {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->fileName(), picture);
        EXPECT_EQ(s->z(), z);
        EXPECT_EQ(s->isVisible(), visible);
        EXPECT_EQ(s->opacity(), 255);
        EXPECT_EQ(s->rotation(), 0.0f);
        EXPECT_NEAR(s->position().x, design.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(s->position().y, design.y * l->designScaleY, 0.01f);
        EXPECT_FLOAT_EQ(s->scaleX(), l->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), l->designScaleY);
    }
    Level4Player p{GetParam()};
    Level_Screen_4* l = nullptr;
};

TEST_P(Level4Build, PlacesEveryNodeWithItsPictureOrderScaleAndVisibility) {
    for (const Placed& n : layout()) {
        SCOPED_TRACE(n.name);
        expectPlaced(n.sprite(*l), n.picture, n.design, n.z, n.visible);
    }
    // Cloth i on spot (i - 1) mod 4, its probe parked.
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE("cloth " + std::to_string(i));
        // Names count from 1 and arrays from 0: cloth 6 is pileCloth[5], shows durty_cloth_6.png
        // and lies on kSpots[1], since 5 mod 4 is 1.
        expectPlaced(l->pileCloth[i - 1], "durty_cloth_" + std::to_string(i) + ".png", kSpots[(i - 1) % 4], 20, true);
        expectPlaced(l->clothProbe[i - 1], "dott_sprite.png", kParked, -1, true);
    }
    // The background has no row in the table because it is centred on the visible area instead of
    // standing at a design point.
    EXPECT_EQ(l->background->fileName(), "L4_bg.png");
    EXPECT_EQ(l->background->z(), 0);
    EXPECT_EQ(l->background->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    EXPECT_FLOAT_EQ(l->background->scaleX(), l->designScaleX);
    // Indexed by form, so the coloured file must stand at C and the white one at W.
    const char* plists[2] = {"color_powder_part.plist", "white_powder_part.plist"};
    for (int form : {C, W}) {
        SCOPED_TRACE(formName(form));
        const engine::ParticleSystem* powder = l->workParticle[form];
        ASSERT_NE(powder, nullptr);
        ASSERT_TRUE(powder->hasDefinition());
        // A second system made from the expected file serves as the reference. Its green start
        // value tells the two powders apart only as long as the files differ in it.
        const engine::ParticleDefinition& made = engine::ParticleSystem::create(plists[form])->definition();
        EXPECT_EQ(powder->definition().startColor.g, made.startColor.g) << "made from " << plists[form];
        EXPECT_EQ(powder->z(), 100);
        EXPECT_FALSE(powder->isVisible());
        EXPECT_EQ(powder->position(), l->designPoint(kParked));
        // Both axes use the vertical scale, so the powder is not stretched on wide screens as the
        // sprites are.
        EXPECT_FLOAT_EQ(powder->scaleX(), l->designScaleY);
        EXPECT_FLOAT_EQ(powder->scaleY(), l->designScaleY);
    }
}

TEST_P(Level4Build, StartsInTheIntroWithEmptyBasketsDirtyLoadsAndAnEmptyMachine) {
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_EQ(l->selectedItem, 0);
    for (int flag : l->sorted) EXPECT_EQ(flag, 0);
    EXPECT_EQ(l->washState[C], 0);
    EXPECT_EQ(l->washState[W], 0);
    EXPECT_TRUE(l->machineEmpty);
    EXPECT_EQ(l->loadInMachine, 0);
    // The frame with level 4's values: the column 450 left of the centre, over the panel.
    const float centreX = l->visibleSize.width / 2;
    // The item's position is relative to its parent and has to be turned into scene coordinates
    // first. In a view 1024 wide at scale 1 the column stands at 512 - 450 = 62.
    EXPECT_NEAR(l->settingsItem->parent()->localToScene(l->settingsItem->position()).x, centreX - 450 * l->designScaleX,
                0.01f);
    EXPECT_EQ(l->settingsMenu->z(), 1000);
    EXPECT_EQ(l->characterBody->z(), 100);
    // The character's heights are plain numbers, not multiplied by designScaleY, so they are the
    // same at the four screen sizes.
    EXPECT_EQ(l->characterBody->position().y, 275);
    EXPECT_EQ(l->characterEye->position().y, 362);
}

// Back to front; nodes of equal draw order in the order the build adds them.
TEST_P(Level4Build, DrawsItsNodesInTheOrderOfTheLaundry) {
    const Level_Screen_4& b = *l;
    // The list opens with the nodes of draw order -1: the markers and probes, which lie behind the
    // background at 0.
    std::vector<const engine::Node*> expected{b.basketMarker[C], b.basketMarker[W]};
    for (const engine::Sprite* probe : b.clothProbe) expected.push_back(probe);
    // Ties decide much here. At 5 come the coloured front, the white back and the two powder
    // boxes, at 10 the white front, the machine's body, the drawer and the switch, so adding nodes
    // in another order changes the picture.
    expected.insert(expected.end(),
                    {b.loadProbe[C], b.loadProbe[W], b.drumMarker, b.pourMarker, b.powderProbe[C], b.powderProbe[W],
                     b.background, b.basketBack[C], b.laundryLoad[C], b.basketFront[C], b.basketBack[W], b.powderBox[C],
                     b.powderBox[W], b.laundryLoad[W], b.basketFront[W], b.machineBody, b.powderDrawer, b.startSwitch});
    // The clothes share draw order 20 with the lid and were added before it, so the lid covers
    // them. Among themselves the higher number lies on top.
    for (const engine::Sprite* cloth : b.pileCloth) expected.push_back(cloth);
    expected.insert(expected.end(),
                    {b.machineLid, b.handHint, b.workParticle[C], b.workParticle[W], b.characterBody, b.characterEye,
                     b.levelCompletePanel, b.replayButton, b.nextButton});
    expected.push_back(b.settingsMenu);
    // Comparing the whole list also catches a child that is missing, added or listed twice.
    std::vector<const engine::Node*> drawn(b.children().begin(), b.children().end());
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level4Build, testing::ValuesIn(kScreens), screenName);

// This fixture enters nothing by itself, because the test has to stop in the middle of the fade
// that enterLevel would wait out.
class Level4WayIn : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(Level4WayIn, LevelSelectionsFourthButtonSoundsAndFadesToTheLevel) {
    Level4Player p(GetParam());
    Level_Screen* select = shelltest::openLevelSelect(p.h, 1);
    ASSERT_NE(select, nullptr);
    // Sounds from the way to level selection must not count towards the one expected below.
    p.h.audio().clearCalls();
    shelltest::pressNode(p.h, select->levelButton[3]);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    p.h.frames(1);
    engine::SceneTransition* fade = shelltest::runningTransition(p.h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), engine::SceneTransition::Kind::FadeThroughBlack);
    // The cast gives null for another type, so this proves which level the fade is bringing in
    // before it has ended.
    EXPECT_NE(dynamic_cast<Level_Screen_4*>(fade->incoming()->children().front()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level4WayIn, testing::ValuesIn(kScreens), screenName);

}   // namespace
}   // namespace level4test
