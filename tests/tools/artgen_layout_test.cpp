// The pack's picture sizes against the places the screens give them: eyes inside their bodies,
// panels around their buttons and clear of their labels, buttons apart, and the hit markers where
// play needs them: apart from each other, on the art that shows them, and reached from anywhere
// on that art.
// Positions are design points (origin bottom left), at the 4:3 design scale of 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// A rectangle in a picture's pixels, from its top-left corner, as the manifest writes them.
struct PixelBox {
    double x, y, w, h;
};

// The rectangles of an "x,y,w,h;x,y,w,h" attribute.
std::vector<PixelBox> pixelBoxes(const std::string& file, const std::string& key) {
    std::vector<PixelBox> out;
    const artgen::Entry* e = manifest().find(file);
    EXPECT_NE(e, nullptr) << file;
    if (!e || !e->attributes.count(key)) {
        ADD_FAILURE() << file << " has no " << key;
        return out;
    }
    std::istringstream in(e->attributes.at(key));
    std::string one;
    while (std::getline(in, one, ';')) {
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(one.c_str(), "%lf,%lf,%lf,%lf", &x, &y, &w, &h) == 4) out.push_back({x, y, w, h});
    }
    return out;
}

// A pixel rectangle of a placed picture as a design box.
Rect onScreen(const Placed& picture, const PixelBox& px) {
    const Rect box = picture.box();
    return {box.left + px.x * picture.sx, box.top - (px.y + px.h) * picture.sy, box.left + (px.x + px.w) * picture.sx,
            box.top - px.y * picture.sy};
}

// Where a moving box (a held piece, a probe, a tip) meets `target`: the positions of its centre
// that count, the target grown by half the mover's size.
Rect reachOf(const Rect& target, const Placed& mover) {
    const Rect m = mover.box();
    const double hw = (m.right - m.left) / 2, hh = (m.top - m.bottom) / 2;
    return {target.left - hw, target.bottom - hh, target.right + hw, target.top + hh};
}

// The number of words in an "a/b/c" attribute.
std::size_t words(const artgen::Entry& e, const std::string& key) {
    auto it = e.attributes.find(key);
    return it == e.attributes.end()
        ? 0
        : static_cast<std::size_t>(std::count(it->second.begin(), it->second.end(), '/')) + 1;
}

std::string describe(const Rect& r) {
    return "[" + std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.bottom) + ".." +
        std::to_string(r.top) + "]";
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
    // The blade is drawn round the tip, so the player sees where the shovel digs.
    const double bladeX = shovel->number("headx", 0), bladeY = shovel->number("head", 0);
    const double bladeW = shovel->number("headw", 0) / 2, bladeH = shovel->number("headh", 0) / 2;
    EXPECT_GT(shovel->number("blade", 0), 0) << "drawn as a blade";
    EXPECT_TRUE(inside(Placed{"dott_sprite.png", -20, -80}.box(),
                       {bladeX - bladeW, bladeY - bladeH, bladeX + bladeW, bladeY + bladeH}))
        << "the blade round the tip";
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

// ---- hit markers against the art and against each other ------------------------------------

// Level 5's places on the line, cloth 1 to 16, each on its own page.
const double kLineSlots[16][2] = {{145, 479}, {372, 456}, {628, 460}, {901, 455}, {171, 455}, {403, 470},
                                  {612, 470}, {853, 467}, {148, 449}, {386, 513}, {593, 431}, {872, 492},
                                  {145, 438}, {409, 450}, {664, 428}, {899, 507}};

// Where cloth i's place stands while `page` is shown: on it, or one screen to the side.
Placed placeOnPage(int cloth, int page) {
    const int own = (cloth - 1) / 4;
    const double shift = own < page ? -1024 : own > page ? 1024 : 0;
    return {"dott_sprite.png", kLineSlots[cloth - 1][0] + shift, kLineSlots[cloth - 1][1]};
}

const Placed kColouredBasketMarker{"dott_sprite.png", 795.534851, 364.033112};
const Placed kWhiteBasketMarker{"dott_sprite.png", 795.534851, 156.374756};
const Placed kGarageHotspot{"dott_sprite.png", 212.493958, 637.583191, 1.5, 1.5};
const Placed kOilInletMarker{"dott_sprite.png", 213.492325, 330.088989};

// The markers and hidden targets that stand still while a level is played: no two of different
// meaning share a point, so a drop or tap that counts for one never counts for another.
TEST(PackLayout, MarkersOfDifferentMeaningNeverMeet) {
    expectApart({kBinMarker, {"wall_crack_00.png", 681.722107, 440.906708}});
    std::vector<Placed> garden{std::begin(kSeeds), std::end(kSeeds)};
    garden.push_back({"rose_3.png", 124, 380});
    garden.push_back({"flower_3.png", 512, 380});
    garden.push_back({"tomato_3.png", 875, 380});
    expectApart(garden);
    expectApart(
        {kColouredBasketMarker, kWhiteBasketMarker, {"dott_sprite.png", 284, 260}, {"dott_sprite.png", 132, 444}});
    // The places of the page shown, apart from each other and from those waiting beside the screen
    // (which stand over one another until their page comes).
    for (int page = 0; page < 4; ++page) {
        std::vector<Placed> shown;
        for (int cloth = 4 * page + 1; cloth <= 4 * page + 4; ++cloth) shown.push_back(placeOnPage(cloth, page));
        expectApart(shown);
        for (int cloth = 1; cloth <= 16; ++cloth) {
            if ((cloth - 1) / 4 == page) continue;
            for (const Placed& on : shown)
                EXPECT_FALSE(overlap(on.box(), placeOnPage(cloth, page).box()))
                    << describe(on) << " meets cloth " << cloth << "'s place";
        }
    }
    expectApart({kGarageHotspot,
                 kOilInletMarker,
                 {"dott_sprite.png", 321.314941, 233.248322, 0.3, 0.3},
                 {"dott_sprite.png", 715.666199, 232.249908, 0.3, 0.3}});
}

// The bin's three layers draw one mouth and front wall, and a piece held with its centre
// anywhere over them (all of the bin the player sees) touches the drop target, whichever piece it
// is.
TEST(PackLayout, RubbishDroppedAnywhereOverTheBinGoesIn) {
    const auto mouth = pixelBoxes("dustbin_01.png", "opening");
    ASSERT_EQ(mouth.size(), 1u);
    const artgen::Entry* back = manifest().find("dustbin_01.png");
    ASSERT_NE(back, nullptr);
    for (const char* layer : {"dustbin_02.png", "dustbin_03.png"}) {
        const auto other = pixelBoxes(layer, "opening");
        const artgen::Entry* e = manifest().find(layer);
        ASSERT_TRUE(other.size() == 1 && e) << layer;
        EXPECT_TRUE(other[0].x == mouth[0].x && other[0].y == mouth[0].y && other[0].w == mouth[0].w &&
                    other[0].h == mouth[0].h && e->number("depth", 0) == back->number("depth", 0))
            << layer << " draws another bin";
    }
    const double depth = back->number("depth", 0);
    ASSERT_GT(depth, 0) << "the front wall's height is given, not the rest of the picture";
    const Rect drawn = onScreen({"dustbin_01.png", 87.699265, 130.41745},
                                {mouth[0].x, mouth[0].y, mouth[0].w, mouth[0].h / 2 + depth});
    EXPECT_TRUE(overlap(kBinMarker.box(), drawn)) << describe(drawn);
    for (const auto& piece : kRubbish)
        EXPECT_TRUE(inside(drawn, reachOf(kBinMarker.box(), {piece.file, 0, 0})))
            << piece.file << " over the bin " << describe(drawn) << " can miss the target";
}

// Each pit's place is marked on the beds where its seed (the target of shovels and packets)
// lies, inside the pit that is dug there, and a tip anywhere over the mark reaches the seed.
TEST(PackLayout, Level3EachPitsPlaceIsMarkedWhereATipReachesIt) {
    const auto marks = pixelBoxes("L3_bg_03.png", "places");
    ASSERT_EQ(marks.size(), 3u);
    const artgen::Entry* beds = manifest().find("L3_bg_03.png");
    ASSERT_NE(beds, nullptr);
    EXPECT_EQ(words(*beds, "placelabels"), 3u) << "each place is named";
    for (int k = 0; k < 3; ++k) {
        const Rect mark = onScreen({"L3_bg_03.png", 512, 384}, marks[k]);
        EXPECT_TRUE(overlap(kSeeds[k].box(), mark)) << describe(mark);
        EXPECT_TRUE(inside(mark, reachOf(kSeeds[k].box(), {"dott_sprite.png", 0, 0}))) << describe(mark);
        EXPECT_TRUE(inside(mark, Placed{"pit_01.png", kSeeds[k].x, kSeeds[k].y}.box())) << describe(mark);
    }
}

// Each basket is drawn within the reach of its marker: a cloth or load whose centre (its probe,
// at the finger) is anywhere over the basket's mouth or front wall goes in.
TEST(PackLayout, Level4AnythingDroppedOverItsBasketGoesIn) {
    struct Basket {
        const char *back, *front;
        Placed marker;
    };
    const Basket baskets[] = {{"colour_cloth_box_02.png", "colour_cloth_box_01.png", kColouredBasketMarker},
                              {"white_cloth_box_02.png", "white_cloth_box_01.png", kWhiteBasketMarker}};
    for (const Basket& b : baskets) {
        const auto mouth = pixelBoxes(b.back, "opening"), front = pixelBoxes(b.front, "opening");
        ASSERT_EQ(mouth.size(), 1u);
        ASSERT_EQ(front.size(), 1u);
        const artgen::Entry *backEntry = manifest().find(b.back), *frontEntry = manifest().find(b.front);
        ASSERT_TRUE(backEntry && frontEntry);
        EXPECT_TRUE(mouth[0].x == front[0].x && mouth[0].y == front[0].y && mouth[0].w == front[0].w &&
                    mouth[0].h == front[0].h && backEntry->number("depth", 0) == frontEntry->number("depth", 0))
            << b.front << " is drawn apart from " << b.back;
        const double depth = frontEntry->number("depth", 0);
        const Rect drawn =
            onScreen({b.back, 800.564331, 214.27948}, {mouth[0].x, mouth[0].y, mouth[0].w, mouth[0].h / 2 + depth});
        EXPECT_TRUE(overlap(b.marker.box(), drawn)) << b.back << " " << describe(drawn);
        EXPECT_TRUE(inside(drawn, reachOf(b.marker.box(), {"dott_sprite.png", 0, 0})))
            << b.back << " " << describe(drawn) << " reaches beyond its marker";
    }
}

// Every place on the line shows the outline of its cloth, of the hung cloth's size with its peg
// on the place (the cord runs through it), and a cloth dropped over its outline within 30 % of
// the cloth's width hangs: the place's dot is that wide.
TEST(PackLayout, Level5EachPlaceShowsItsClothsOutline) {
    const artgen::Entry* line = manifest().find("roop.png");
    ASSERT_NE(line, nullptr);
    const Placed onPage0{"roop.png", 2048, 450, 4096.0 / line->width, 4096.0 / line->width};
    std::vector<double> through;
    std::istringstream in(line->attributes.count("through") ? line->attributes.at("through") : "");
    for (std::string v; std::getline(in, v, ',');) through.push_back(std::strtod(v.c_str(), nullptr));
    ASSERT_EQ(through.size(), 32u);
    double outlineW = 0, outlineH = 0;
    ASSERT_EQ(std::sscanf(line->attributes.count("outline") ? line->attributes.at("outline").c_str() : "", "%lf,%lf",
                          &outlineW, &outlineH),
              2);
    const Rect lineBox = onPage0.box();
    for (int cloth = 1; cloth <= 16; ++cloth) {
        const Placed place = placeOnPage(cloth, 0);
        const int ownPage = (cloth - 1) / 4;
        const double ownX = kLineSlots[cloth - 1][0] + 1024.0 * ownPage;
        EXPECT_NEAR(lineBox.left + through[2 * (cloth - 1)] * onPage0.sx, ownX, 0.01) << "cloth " << cloth;
        EXPECT_NEAR(lineBox.bottom + through[2 * (cloth - 1) + 1] * onPage0.sy, place.y, 0.01) << "cloth " << cloth;
        const Rect hung = Placed{numbered("dry_cloth_%d.png", cloth), ownX, place.y}.box();
        EXPECT_DOUBLE_EQ(outlineW * onPage0.sx, hung.right - hung.left) << "cloth " << cloth;
        EXPECT_DOUBLE_EQ(outlineH * onPage0.sy, hung.top - hung.bottom) << "cloth " << cloth;
        EXPECT_TRUE(inside(hung, lineBox)) << "the line draws the whole outline of cloth " << cloth;
        const Rect dot = place.box();
        EXPECT_GE(dot.right - dot.left, 0.3 * (hung.right - hung.left)) << "cloth " << cloth;
    }
    EXPECT_EQ(words(*line, "colours"), 16u) << "each outline in its cloth's colour";
}

// The chain's handle lies wholly on the tap target, the oil inlet the wall draws and the valves
// the wheels draw lie within reach of their markers: a tap anywhere on the handle pulls, a
// nozzle or pump put anywhere on the drawn inlet or valve counts.
TEST(PackLayout, Level6HandleInletAndValvesAreWhereTheirMarkersAre) {
    const auto handle = pixelBoxes("door_chain_01.png", "handle");
    ASSERT_EQ(handle.size(), 1u);
    const Rect grip = onScreen({"door_chain_01.png", 215, 764}, handle[0]);
    EXPECT_TRUE(inside(grip, kGarageHotspot.box())) << describe(grip) << " off " << describe(kGarageHotspot);
    EXPECT_LT(grip.bottom, 768) << "the handle shows on the screen";

    const artgen::Entry* wall = manifest().find("L6_bg.png");
    ASSERT_NE(wall, nullptr);
    double x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(wall->attributes.count("inlet") ? wall->attributes.at("inlet").c_str() : "",
                          "%lf,%lf,%lf,%lf", &x, &y, &w, &h),
              4);
    const Rect inlet{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    EXPECT_TRUE(overlap(inlet, kOilInletMarker.box()));
    EXPECT_TRUE(inside(inlet, reachOf(kOilInletMarker.box(), {"pimple_dott.png", 0, 0}))) << describe(inlet);

    struct Wheel {
        double x, y;
        Placed valve;
    };
    const Wheel wheels[] = {{351, 243, {"dott_sprite.png", 321.314941, 233.248322, 0.3, 0.3}},
                            {747, 243, {"dott_sprite.png", 715.666199, 232.249908, 0.3, 0.3}}};
    for (int frame = 1; frame <= 5; ++frame) {
        const artgen::Entry* tyre = manifest().find(numbered("car_1_wheel_0%d.png", frame));
        ASSERT_NE(tyre, nullptr);
        double vx = 0, vy = 0, r = 0;
        ASSERT_EQ(std::sscanf(tyre->attributes.count("valve") ? tyre->attributes.at("valve").c_str() : "",
                              "%lf,%lf,%lf", &vx, &vy, &r),
                  3)
            << tyre->file;
        for (const Wheel& wheel : wheels) {
            const Rect stem{wheel.x + vx - r, wheel.y - vy - r, wheel.x + vx + r, wheel.y - vy + r};
            EXPECT_TRUE(overlap(stem, wheel.valve.box())) << tyre->file << " " << describe(stem);
            EXPECT_TRUE(inside(stem, reachOf(wheel.valve.box(), {"dott_sprite.png", 0, 0, 0.3, 0.3})))
                << tyre->file << " " << describe(stem);
        }
    }
}

// ---- labels and overlaps ------------------------------------------------------------------

// The part of a placed picture that its shape is drawn in (`area`, or all of it).
Rect drawnPart(const Placed& p) {
    const artgen::Entry* e = manifest().find(p.file);
    if (e && e->attributes.count("area")) {
        const auto area = pixelBoxes(p.file, "area");
        if (area.size() == 1) return onScreen(p, area[0]);
    }
    return p.box();
}

// A panel's label stays clear of the buttons drawn over it: level 1's tool panel above the
// brush thumbnail pulsing to 1.1, level 2's side panels above the upper arrows.
TEST(PackLayout, PanelLabelsStayClearOfTheButtonsOverThem) {
    struct Case {
        Placed panel;
        std::vector<Placed> over;
    };
    const Case cases[] = {
        {{"side_pnl.png", 83.705841, 410.955963}, {{"brush_thumb.png", 88.697624, 583.671875, 1.1, 1.1}}},
        {{"side_pnl_1.png", 887.383728, 381.005249}, {{"up.png", 955, 605}, {"up.png", 818, 605}}},
        {{"side_pnl_2.png", 887.383728, 381.005249}, {{"up.png", 955, 605}, {"up.png", 818, 605}}},
    };
    for (const Case& c : cases) {
        const auto box = pixelBoxes(c.panel.file, "labelbox");
        ASSERT_EQ(box.size(), 1u) << c.panel.file;
        const Rect label = onScreen(c.panel, box[0]);
        EXPECT_TRUE(inside(label, c.panel.box())) << c.panel.file;
        for (const Placed& button : c.over)
            EXPECT_FALSE(overlap(label, button.box()))
                << c.panel.file << "'s label " << describe(label) << " under " << describe(button);
    }
    // Level 2's next button, pulsing to 1.1, stays below the side panel.
    const Rect next = Placed{"next.png", 954.273682, 56.538998, 1.1, 1.1}.box();
    const Rect panel = Placed{"side_pnl_1.png", 887.383728, 381.005249}.box();
    EXPECT_LT(next.top, panel.bottom);
}

// Every look of level 2's cupboard is drawn wholly left of the side panel, so the player sees it
// change; the room's other furnishings keep clear of it.
TEST(PackLayout, Level2CupboardShowsBesideTheSidePanel) {
    const Rect panel = Placed{"side_pnl_1.png", 887.383728, 381.005249}.box();
    for (int n = 1; n <= 12; ++n) {
        const Rect cupboard = drawnPart({numbered("cupbord_%02d.png", n), 772.6, 351.1});
        EXPECT_LT(cupboard.right, panel.left) << n << " " << describe(cupboard);
        for (const Placed& other : {Placed{"windows_01.png", 260.4, 485.8},
                                    Placed{"hanging_light_01.png", 495.0, 614.6}, Placed{"bad_01.png", 210.5, 186.3}})
            EXPECT_FALSE(overlap(cupboard, other.box())) << n << " meets " << describe(other);
    }
}

// Level 6's dirt and the three foams are drawn over the whole car body, up to its right end.
TEST(PackLayout, Level6DirtAndFoamCoverTheCarToItsRightEnd) {
    const Rect car = Placed{"car_01.png", 551, 345}.box();
    for (const Placed& layer : {Placed{"car_1_dust.png", 522, 359}, Placed{"shampoo_mask_01.png", 543, 378},
                                Placed{"shampoo_mask_02.png", 543, 378}, Placed{"water_bubble.png", 519, 418}}) {
        const Rect drawn = drawnPart(layer);
        EXPECT_GE(drawn.right, car.right - 1) << layer.file << " " << describe(drawn);
        EXPECT_LE(drawn.left, car.left + 10) << layer.file << " " << describe(drawn);
    }
}

}   // namespace
