// The pack's picture sizes against the places the screens give them: eyes inside their bodies,
// panels around their buttons, buttons apart, and level 1's hit boxes where play needs them.
// Positions are design points (origin bottom left), at the 4:3 design scale of 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/Manifest.h"

namespace {

namespace fs = std::filesystem;

const artgen::Manifest& manifest() {
    static const artgen::Manifest m = [] {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets" / "manifest"))
            if (e.path().extension() == ".txt") files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        std::vector<std::string> errors;
        auto read = artgen::readManifest(files, errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return read.value_or(artgen::Manifest{});
    }();
    return m;
}

struct Rect {
    double left, bottom, right, top;
};

// A picture of the manifest centred at (x, y), scaled by (sx, sy).
struct Placed {
    std::string file;
    double x, y, sx = 1, sy = 1;

    Rect box() const {
        const artgen::Entry* e = manifest().find(file);
        EXPECT_NE(e, nullptr) << file << " is not in the manifest";
        double w = e ? e->width * sx : 0, h = e ? e->height * sy : 0;
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }
};

bool inside(const Rect& in, const Rect& out) {
    return in.left >= out.left && in.right <= out.right && in.bottom >= out.bottom && in.top <= out.top;
}

// Touching edges count, as in the game's own overlap test.
bool overlap(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

std::string describe(const Placed& p) {
    Rect r = p.box();
    return p.file + " [" + std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.bottom) +
        ".." + std::to_string(r.top) + "]";
}

void expectApart(const std::vector<Placed>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            EXPECT_FALSE(overlap(nodes[i].box(), nodes[j].box()))
                << describe(nodes[i]) << " meets " << describe(nodes[j]);
}

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

TEST(PackLayout, FullScreenBackgroundsAreTheDesignSpace) {
    for (const char* f : {"mainscreen_bg.png", "select_character_bg.png", "levelscreen_bg.png", "L1_bg.png",
                          "L2_bg_01.png", "L2_bg_02.png", "L5_bg.png"}) {
        const artgen::Entry* e = manifest().find(f);
        ASSERT_NE(e, nullptr) << f;
        EXPECT_EQ(e->width, 1024) << f;
        EXPECT_EQ(e->height, 768) << f;
    }
}

// Each eye lies inside its body and above the body's centre, on the title, on character
// selection and in a level's intro (body at y 275, eye at 362, both two units apart in x).
TEST(PackLayout, EyesSitInTheUpperPartOfTheirBodies) {
    struct Pair {
        Placed body, eye;
    };
    std::vector<Pair> pairs{
        {{"main_char_01.png", 141.610565, 238.240067}, {"main_char_01_eye.png", 140.612198, 294.148132}},
        {{"main_char_02.png", 401.183594, 204.295929}, {"main_char_02_eye.png", 420.152344, 265.195709}},
        {{"main_char_03.png", 639.791016, 283.166168}, {"main_char_03_eye.png", 640.789368, 381.005249}},
        {{"main_char_04.png", 882.391968, 272.184265}, {"main_char_04_eye.png", 885.386963, 373.018372}},
        {{"select_character_1.png", 141.610565, 350}, {"select_char_1_eye.png", 140.612198, 436.913239}},
        {{"select_character_2.png", 401.183594, 350}, {"select_char_2_eye.png", 400.185181, 434.916565}},
        {{"select_character_3.png", 639.791016, 350}, {"select_char_3_eye.png", 639.791016, 433.918182}},
        {{"select_character_4.png", 882.391968, 350}, {"select_char_4_eye.png", 881.393555, 434.916565}},
    };
    for (int n = 1; n <= 4; ++n)
        pairs.push_back(
            {{numbered("select_character_%d.png", n), 512, 275}, {numbered("select_char_%d_eye.png", n), 510, 362}});
    for (const auto& p : pairs) {
        EXPECT_TRUE(inside(p.eye.box(), p.body.box())) << describe(p.eye) << " outside " << describe(p.body);
        EXPECT_GT(p.eye.y, p.body.y) << p.eye.file;
    }
}

TEST(PackLayout, ShutEyesAreTheSizeOfTheOpenOnes) {
    auto sameSize = [](const std::string& a, const std::string& b) {
        const artgen::Entry *ea = manifest().find(a), *eb = manifest().find(b);
        ASSERT_TRUE(ea && eb) << a << " / " << b;
        EXPECT_EQ(ea->width, eb->width) << a << " / " << b;
        EXPECT_EQ(ea->height, eb->height) << a << " / " << b;
    };
    for (int n = 1; n <= 4; ++n) {
        sameSize("main_char_eye_close.png", numbered("main_char_0%d_eye.png", n));
        sameSize("select_char_close_eye.png", numbered("select_char_%d_eye.png", n));
        sameSize("wall_crack_00.png", numbered("wall_crack_0%d.png", n));
    }
}

// Folded items lie wholly under the settings item, and the open column (items 100 units apart,
// scaled by the mean design scale, up to about 1.17 at 16:9) keeps its items apart.
TEST(PackLayout, SettingsItemsShareOneSizeAndStayApartWhenOpen) {
    const artgen::Entry* settings = manifest().find("setting.png");
    ASSERT_NE(settings, nullptr);
    for (const char* f : {"home.png", "music_on.png", "music_off.png", "Refresh.png"}) {
        const artgen::Entry* e = manifest().find(f);
        ASSERT_NE(e, nullptr) << f;
        EXPECT_EQ(e->width, settings->width) << f;
        EXPECT_EQ(e->height, settings->height) << f;
    }
    const double wideMeanScale = (1366.0 / 1024.0 + 1.0) / 2;
    EXPECT_LT(settings->height * wideMeanScale, 100.0);
}

TEST(PackLayout, LevelCompletePanelFramesItsTwoButtons) {
    Placed panel{"lc_frame.png", 512, 384}, replay{"Refresh.png", 412, 330}, next{"next.png", 612, 330};
    // The buttons pulse to 1.1 when pressed; they stay on the panel.
    Placed replayPressed{"Refresh.png", 412, 330, 1.1, 1.1}, nextPressed{"next.png", 612, 330, 1.1, 1.1};
    EXPECT_TRUE(inside(replayPressed.box(), panel.box()));
    EXPECT_TRUE(inside(nextPressed.box(), panel.box()));
    expectApart({replayPressed, nextPressed});
}

// Buttons that the screens test one after the other never share a point, so one tap never
// hits two (the title's buttons are built at 0.8 of their width).
TEST(PackLayout, ButtonsOfEachScreenStayApart) {
    expectApart(
        {{"main_play.png", 512, 118.437141, 0.8}, {"More_Btn.png", 80, 100, 0.8}, {"Rate_Btn.png", 950, 100, 0.8}});
    for (int c = 1; c <= 4; ++c) {
        const double spots[6][2] = {{507.00946, 581.67511},   {307.337921, 393.983887}, {502.01767, 393.983887},
                                    {695.699036, 393.983887}, {369.236115, 193.31398},  {635.797607, 193.31398}};
        std::vector<Placed> buttons{{"back.png", 75, 600}};
        for (int level = 1; level <= 6; ++level)
            buttons.push_back({"ch_" + std::to_string(c) + numbered("_level_0%d.png", level), spots[level - 1][0],
                               spots[level - 1][1]});
        expectApart(buttons);
    }
    std::vector<Placed> selection{{"back.png", 75, 640}};
    const double bodies[4] = {141.610565, 401.183594, 639.791016, 882.391968};
    for (int n = 1; n <= 4; ++n) selection.push_back({numbered("select_character_%d.png", n), bodies[n - 1], 350});
    expectApart(selection);
}

// ---- level 1 ------------------------------------------------------------------------------

const Placed kThumbs[] = {{"brush_thumb.png", 88.697624, 583.671875},
                          {"colur_thumb.png", 83.705841, 459.875488},
                          {"dust_thumb.png", 84.704208, 341.070923},
                          {"mop_thumb.png", 80.710747, 245.228607}};

const Placed kRubbish[] = {
    {"ground_dust_01.png", 737.630066, 196.309052}, {"ground_dust_02.png", 390.201599, 53.543922},
    {"ground_dust_03.png", 660.756531, 130.41745},  {"ground_dust_04.png", 469.071869, 199.304123},
    {"ground_dust_05.png", 720.657959, 34.575089},  {"ground_dust_06.png", 208.500534, 214.27948},
    {"ground_dust_07.png", 316.323151, 147.389526}};

const Placed kBinMarker{"dustbin_dot.png", 87.699265, 196.309052};

TEST(PackLayout, ToolPanelFramesItsThumbnails) {
    Placed panel{"side_pnl.png", 83.705841, 410.955963};
    for (const auto& t : kThumbs)
        EXPECT_TRUE(inside(t.box(), panel.box())) << describe(t) << " outside " << describe(panel);
    expectApart({std::begin(kThumbs), std::end(kThumbs)});
}

// A piece at rest never touches the bin's drop target (else the first move would bin it), yet
// a piece dragged onto the bin does: centred on the marker, and from 30 units beside it.
TEST(PackLayout, RubbishReachesTheBinOnlyWhenDraggedThere) {
    for (const auto& piece : kRubbish) {
        EXPECT_FALSE(overlap(piece.box(), kBinMarker.box())) << describe(piece);
        for (double dx : {0.0, 30.0}) {
            Placed held{piece.file, kBinMarker.x + dx, kBinMarker.y};
            EXPECT_TRUE(overlap(held.box(), kBinMarker.box())) << describe(held);
        }
    }
}

// Two pieces overlap at rest, so that one touch can lift both.
TEST(PackLayout, TwoRubbishPiecesOverlapAtRest) { EXPECT_TRUE(overlap(kRubbish[0].box(), kRubbish[2].box())); }

// Each tool's hit marker, at its offset from the finger, lies on the tool picture held at its
// own offset: the box that rubs is where the player sees the tool's working end.
TEST(PackLayout, ToolTipsLieOnTheirTools) {
    struct Tool {
        Placed tool, tip;
    };
    const Tool tools[] = {
        {{"colour_02.png", -70, 50}, {"dott_sprite.png", -70, 80, 2, 2}},
        {{"dust_03.png", 0, 60}, {"dott_sprite.png", 8, 180, 2, 2}},   // turned 180 degrees: same box
        {{"mop_04.png", -40, -100}, {"dustbin_dot.png", -40, -200, 2.5, 2.5}},
        // Level 6: the carried nozzle, the pump, the wiper, the water pipe and the wax.
        {{"oil_machine_02.png", 0, -280}, {"pimple_dott.png", 100, 100}},
        {{"air_01.png", 0, 0}, {"dott_sprite.png", -220, 0, 0.3, 0.3}},
        {{"shampoo_clean_wiper.png", -50, 40}, {"dott_sprite.png", -100, 80}},
        {{"car_water_01.png", 230, -200}, {"dott_sprite.png", -200, 180}},
        {{"car_wax.png", -50, 50}, {"dott_sprite.png", -100, 50}},
    };
    for (const auto& t : tools)
        EXPECT_TRUE(inside(t.tip.box(), t.tool.box())) << describe(t.tip) << " off " << describe(t.tool);
}

// Picking the brush at its thumbnail and holding still does not rub the window yet.
TEST(PackLayout, BrushAtItsThumbnailIsClearOfTheWindow) {
    Placed brush{"brush_01.png", kThumbs[0].x, kThumbs[0].y}, dust{"window_dust.png", 252.428253, 515.783508};
    EXPECT_FALSE(overlap(brush.box(), dust.box()));
}

// Targets of one step are apart at rest, so each one can be rubbed on its own.
TEST(PackLayout, TargetsOfAStepAreApart) {
    expectApart({{"wall_paint_dust_01.png", 448.106384, 611.625854},
                 {"wall_paint_dust_02.png", 740.625183, 304.131653},
                 {"wall_paint_dust_03.png", 331.298523, 286.161224},
                 {"wall_paint_dust_04.png", 681.722107, 594.653748},
                 {"wall_crack_00.png", 681.722107, 440.906708}});
    expectApart({{"spider_01.png", 881.393555, 364.033112},
                 {"spider_02.png", 171.561325, 636.584778},
                 {"spider_03.png", 786.549561, 630.594666}});
    expectApart({{"ground_dust1_01.png", 195.521881, 212.282791},
                 {"ground_dust1_02.png", 420.152344, 110.450325},
                 {"ground_dust1_03.png", 666.746643, 182.332062},
                 {"ground_dust1_04.png", 762.588989, 76.506134},
                 {"water_00.png", 644.782776, 115.44207},
                 {"water_01.png", 232.461121, 85.491341}});
}

// ---- level 5 ------------------------------------------------------------------------------

// No arrow's box meets a thumbnail slot's, so that one tap never pages the line and picks a
// cloth at once; arrows and thumbnails stand on the panel.
TEST(PackLayout, Level5ArrowsStayClearOfTheThumbnailSlots) {
    for (int n = 1; n <= 16; ++n) {
        std::vector<Placed> panelRow{{"L5_back.png", 100, 100}, {"L5_next.png", 924, 100}};
        for (double x : {272.0, 432.0, 592.0, 752.0})
            panelRow.push_back({numbered("dry_cloth_thumb_%d.png", n), x, 100});
        expectApart(panelRow);
        const Placed panel{"L5_pnl.png", 512, 100};
        for (const auto& p : panelRow) EXPECT_TRUE(inside(p.box(), panel.box())) << describe(p);
    }
}

// The line spans four screens, drawn at half resolution within a 2048-pixel texture and scaled
// up twice by the level; every place of the clothes lies within its height.
TEST(PackLayout, Level5LineCoversFourScreensWithinAPhoneTexture) {
    const artgen::Entry* line = manifest().find("roop.png");
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->width, 2048);
    EXPECT_LE(line->height, 2048);
    const Placed onPage0{"roop.png", 2048, 450, 2, 2};
    EXPECT_EQ(onPage0.box().left, 0);
    EXPECT_EQ(onPage0.box().right, 4096);
    EXPECT_LE(onPage0.box().bottom, 428);
    EXPECT_GE(onPage0.box().top, 513);
}

// A cloth hangs when its dot meets its place's: a place of another page, at least 123 units
// beyond the screen's edge, stays out of reach of a dot under a finger on the screen.
TEST(PackLayout, Level5DotsAreNarrowerThanTheGapToTheNextPage) {
    const artgen::Entry* dot = manifest().find("dott_sprite.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_LT(dot->width, 123);
}

// ---- level 4 ------------------------------------------------------------------------------

// Layers drawn at one point share one canvas size, so each stands where its canvas puts it: the
// baskets' backs and fronts, and the machine's bodies, doors and drawer stages.
TEST(PackLayout, Level4LayersAtOnePointShareOneCanvas) {
    const std::vector<std::vector<std::string>> groups = {
        {"colour_cloth_box_01.png", "colour_cloth_box_02.png", "white_cloth_box_01.png", "white_cloth_box_02.png"},
        {"machine_close.png", "machine_open.png", "machine_lid_close.png", "machine_lid_open.png",
         "empty_close_powder_box.png", "empty_open_powder_box.png", "colour_powder_open_02.png",
         "white_powder_open_02.png", "machine_colour_powder_close.png", "machine_white_powder_close.png"},
    };
    for (const auto& group : groups) {
        const artgen::Entry* first = manifest().find(group.front());
        ASSERT_NE(first, nullptr) << group.front();
        for (const std::string& file : group) {
            const artgen::Entry* e = manifest().find(file);
            ASSERT_NE(e, nullptr) << file;
            EXPECT_EQ(e->width, first->width) << file;
            EXPECT_EQ(e->height, first->height) << file;
        }
    }
}

// The five clothes of a pile nest, each higher number inside the one below, so that every cloth
// shows an edge to touch; the piles stay apart and clear of the settings column (at x 62).
TEST(PackLayout, Level4PilesNestAndStayApartAndClearOfTheMenu) {
    const double spots[4][2] = {{173.558, 276.178}, {332.297, 458.877}, {331.299, 286.161}, {169.565, 414.949}};
    std::vector<Placed> bottoms;
    for (int spot = 0; spot < 4; ++spot) {
        for (int cloth = spot + 1; cloth + 4 <= 20; cloth += 4) {
            const Placed below{numbered("durty_cloth_%d.png", cloth), spots[spot][0], spots[spot][1]};
            const Placed above{numbered("durty_cloth_%d.png", cloth + 4), spots[spot][0], spots[spot][1]};
            const Rect in = above.box(), out = below.box();
            EXPECT_TRUE(in.left > out.left && in.right < out.right && in.bottom > out.bottom && in.top < out.top)
                << describe(above) << " within " << describe(below);
        }
        bottoms.push_back({numbered("durty_cloth_%d.png", spot + 1), spots[spot][0], spots[spot][1]});
    }
    std::vector<Placed> withMenu = bottoms;
    for (double y : {584.0, 484.0, 384.0, 284.0}) withMenu.push_back({"setting.png", 62, y});
    expectApart(withMenu);
}

// A probe under the finger meets one basket marker at a time: the two stand 208 units apart.
TEST(PackLayout, Level4ProbesReachOneBasketMarkerAtATime) {
    const Placed coloured{"dott_sprite.png", 795.535, 364.033}, white{"dott_sprite.png", 795.535, 156.375};
    const Placed probeBetween{"dott_sprite.png", 795.535, 260.2};
    EXPECT_FALSE(overlap(probeBetween.box(), coloured.box()) && overlap(probeBetween.box(), white.box()));
    EXPECT_FALSE(overlap(coloured.box(), white.box()));
}

// ---- level 3 ------------------------------------------------------------------------------

const Placed kSeeds[] = {{"seed.png", 124, 247}, {"seed.png", 512, 247}, {"seed.png", 875, 247}};

// Each tool's 24-unit tip lies on the tool's working end: the shovels' tip 20 left of and 80
// below their centre, on the blade drawn there; the can's 70 left and 30 below, at its spout end.
TEST(PackLayout, Level3TipsLieOnTheirToolsWorkingEnds) {
    const artgen::Entry* shovel = manifest().find("shovel.png");
    ASSERT_NE(shovel, nullptr);
    EXPECT_EQ(shovel->number("head", 0), -80);
    const Placed tools[][2] = {{{"shovel.png", 0, 0}, {"dott_sprite.png", -20, -80}},
                               {{"watr_can.png", 0, 0}, {"dott_sprite.png", -70, -30}}};
    for (const auto& [tool, tip] : tools) EXPECT_TRUE(inside(tip.box(), tool.box())) << describe(tip);
}

// A tool in its slot reaches no seed until the finger drags it down: a shovel's tip (finger +
// (-50,-150)) from any point of the shovel, a packet's tip (at the finger) from any point of it.
TEST(PackLayout, Level3ToolsInTheirSlotsReachNoSeed) {
    const Rect shovel = Placed{"shovel.png", 512, 550}.box();
    for (int step = 0; step <= 14; ++step) {
        const double x = shovel.left + (shovel.right - shovel.left) * step / 14;
        for (const Placed& seed : kSeeds) {
            const Placed tip{"dott_sprite.png", x - 50, shovel.bottom - 150};
            EXPECT_FALSE(overlap(tip.box(), seed.box())) << describe(tip) << " meets " << describe(seed);
        }
    }
    const Placed packets[] = {{"rose.png", 312, 550}, {"red_rose.png", 512, 550}, {"tomato.png", 712, 550}};
    for (const Placed& packet : packets)
        for (const Placed& seed : kSeeds) EXPECT_FALSE(overlap(packet.box(), seed.box())) << describe(packet);
    expectApart({std::begin(packets), std::end(packets)});
}

// One tip never touches two growth meters, and each plant stands on its own pit.
TEST(PackLayout, Level3PlantsStandApartOnTheirPits) {
    const double xs[] = {124, 512, 875};
    const std::vector<Placed> meters{
        {"rose_3.png", xs[0], 380}, {"flower_3.png", xs[1], 380}, {"tomato_3.png", xs[2], 380}};
    for (std::size_t k = 0; k + 1 < meters.size(); ++k)
        EXPECT_GT(meters[k + 1].box().left - meters[k].box().right, 24) << describe(meters[k]);
    for (int k = 0; k < 3; ++k) {
        const Rect plant = meters[k].box(), pit = Placed{"pit_01.png", xs[k], 247}.box();
        EXPECT_NEAR(plant.bottom, pit.top, 5) << describe(meters[k]);
        EXPECT_TRUE(plant.left >= pit.left && plant.right <= pit.right) << describe(meters[k]);
    }
}

// The hedge in front of the intro character (body at y 450, eyes at 537) hides its legs and
// leaves its face in sight, its wavy top (up to 18 pixels higher) included.
TEST(PackLayout, Level3HedgeHidesTheCharactersLegsButNotItsFace) {
    const artgen::Entry* hedge = manifest().find("L3_bg_01.png");
    ASSERT_NE(hedge, nullptr);
    const Rect body = Placed{"select_character_1.png", 512, 450}.box();
    const Rect eyes = Placed{"select_char_1_eye.png", 510, 537}.box();
    EXPECT_LE(hedge->number("from", 0), body.bottom);
    EXPECT_GT(hedge->number("to", 0), body.bottom + 100);
    EXPECT_LT(hedge->number("to", 0) + 18, eyes.bottom);
}

// ---- level 6 ------------------------------------------------------------------------------

// Level 6's hoses are drawn with their nozzle where the tip marker follows the held tool.
TEST(PackLayout, Level6HoseNozzlesAreWhereTheirTipsFollow) {
    struct Hose {
        const char* file;
        double tipX, tipY;   // the tip's offset from the tool's centre
    };
    const Hose hoses[] = {{"oil_machine_02.png", 100, 380}, {"car_water_01.png", -430, 380}};
    for (const Hose& hose : hoses) {
        const artgen::Entry* e = manifest().find(hose.file);
        ASSERT_NE(e, nullptr) << hose.file;
        EXPECT_EQ(e->number("headx", 0), hose.tipX) << hose.file;
        EXPECT_EQ(e->number("heady", 0), hose.tipY) << hose.file;
    }
    for (int frame = 1; frame <= 5; ++frame) {
        const artgen::Entry* e = manifest().find(numbered("air_0%d.png", frame));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->number("headx", 0), -220) << e->file;
    }
}

// The nozzle and the water pipe stand with their centres below the screen at home: enough of
// each stays on the screen to be grabbed.
TEST(PackLayout, Level6ToolsAtHomeReachOntoTheScreen) {
    for (const Placed& tool : {Placed{"oil_machine_02.png", 385, -100}, Placed{"car_water_01.png", 800, -200}}) {
        const Rect box = tool.box();
        EXPECT_GE(box.top, 100) << describe(tool);
        EXPECT_LT(box.left, 1024 - 100) << describe(tool);
    }
}

// The tap target hangs on the chain's lower end, and the chain beside the closed door, not
// behind it (the door is drawn over the chain).
TEST(PackLayout, Level6HotspotHangsOnTheChainBesideTheDoor) {
    const Placed chain{"door_chain_01.png", 215, 764}, door{"chain_door.png", 80, 429};
    const Placed hotspot{"dott_sprite.png", 212.493958, 637.583191, 1.5, 1.5};
    EXPECT_TRUE(inside(hotspot.box(), chain.box())) << describe(hotspot) << " off " << describe(chain);
    EXPECT_FALSE(overlap(chain.box(), door.box())) << describe(chain) << " behind " << describe(door);
    EXPECT_LT(chain.box().bottom, 768) << "the chain shows on the screen";
}

// ---- level 2 ------------------------------------------------------------------------------

// Every box that one tap is tested against in turn: both pages of category buttons in the slots,
// every category's thumbnails in the slots, the four arrows, the camera and the next button.
// Arrows, buttons and thumbnails pulse to 0.9 when pressed, the camera and next button to 1.1.
TEST(PackLayout, Level2ControlsNeverShareAPoint) {
    const double slots[3] = {510, 380, 250};
    const char* buttons[6] = {"walldesigne_btn.png", "windows_btn.png",       "bad_btn.png",
                              "cupbord_btn.png",     "hanging_light_btn.png", "wall_light_btn.png"};
    const char* thumbs[6] = {"walldesigne_thumb_0%d.png", "windows_thumb_0%d.png",       "bad_thumb_0%d.png",
                             "cupbord_thumb_0%d.png",     "hanging_light_thumb_0%d.png", "wall_light_thumb_0%d.png"};
    const std::vector<Placed> fixed{{"up.png", 955, 605},
                                    {"down.png", 955, 154},
                                    {"up.png", 818, 605},
                                    {"down.png", 818, 154},
                                    {"camera.png", 68.730484, 56.538998, 1.1, 1.1},
                                    {"next.png", 954.273682, 56.538998, 1.1, 1.1}};
    for (int page = 0; page < 2; ++page) {
        for (const char* thumbPattern : thumbs) {
            for (int first = 1; first <= 10; first += 3) {
                std::vector<Placed> shown = fixed;
                for (int slot = 0; slot < 3; ++slot) {
                    shown.push_back({buttons[page * 3 + slot], 955, slots[slot]});
                    shown.push_back({numbered(thumbPattern, first + slot), 818, slots[slot]});
                }
                expectApart(shown);
            }
        }
    }
}

// The side panel frames both columns between the arrows; every thumbnail and button has the
// same box, so a page change never changes what a slot covers.
TEST(PackLayout, Level2SidePanelFramesItsColumns) {
    for (const char* panelFile : {"side_pnl_1.png", "side_pnl_2.png"}) {
        const Placed panel{panelFile, 887.383728, 381.005249};
        for (double y : {510.0, 380.0, 250.0}) {
            for (const Placed& p : {Placed{"walldesigne_btn.png", 955, y}, Placed{"bad_thumb_010.png", 818, y}})
                EXPECT_TRUE(inside(p.box(), panel.box())) << describe(p) << " outside " << describe(panel);
        }
        for (const Placed& arrow : {Placed{"up.png", 955, 605}, Placed{"down.png", 818, 154}})
            EXPECT_TRUE(overlap(arrow.box(), panel.box())) << describe(arrow) << " off " << describe(panel);
    }
}

// A changed furnishing keeps its place: every variant has the size of the one built.
TEST(PackLayout, Level2VariantsShareTheirItemsSize) {
    for (const char* stem : {"wall_design", "windows", "bad", "cupbord", "hanging_light", "wall_light"}) {
        const artgen::Entry* first =
            manifest().find(std::string(stem) == "wall_design" ? "L2_bg_02.png" : std::string(stem) + "_01.png");
        ASSERT_NE(first, nullptr) << stem;
        for (int n = 1; n <= 12; ++n) {
            const std::string file = std::string(stem) + numbered("_%02d.png", n);
            const artgen::Entry* e = manifest().find(file);
            ASSERT_NE(e, nullptr) << file;
            EXPECT_EQ(e->width, first->width) << file;
            EXPECT_EQ(e->height, first->height) << file;
        }
    }
}

}   // namespace
