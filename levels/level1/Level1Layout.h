#pragma once
// Level 1's layout and step tables, in design units. Loops run over them in table order, which
// is the order of the independent tests in the touch handlers.
#include <span>

#include "engine/base/Geometry.h"
#include "levels/level1/Level_Screen_1.h"

namespace level1 {

using engine::Vec2;
using SpriteField = engine::Sprite* Level_Screen_1::*;

struct PlacedSprite {
    SpriteField field;
    const char* picture;
    Vec2 position;
    int z;
    float factor = 1.0f;
};

// --- room and bin ---------------------------------------------------------------------------------
constexpr const char* ROOM_PICTURE = "L1_bg.png";
constexpr PlacedSprite kBin[] = {
    {&Level_Screen_1::binMarker, "dustbin_dot.png", {87.699265f, 196.309052f}, Z_HIDDEN_MARKER},
    {&Level_Screen_1::binBack, "dustbin_01.png", {87.699265f, 130.41745f}, 4},
    {&Level_Screen_1::binFront, "dustbin_02.png", {87.699265f, 130.41745f}, 4},
    {&Level_Screen_1::binTop, "dustbin_03.png", {87.699265f, 130.41745f}, 5},
};
constexpr int Z_BIN_FRONT = 4;
// Above the piece held at Z_HINT, so the piece drops behind the bin's front.
constexpr int Z_BIN_FRONT_DROPPING = 60;

// --- rubbish --------------------------------------------------------------------------------------
constexpr const char* RUBBISH_PATTERN = "ground_dust_0%d.png";
constexpr int Z_DIRT = 2;
constexpr Vec2 kRubbishHome[Level_Screen_1::RUBBISH_COUNT] = {
    {737.630066f, 196.309052f}, {390.201599f, 53.543922f}, {660.756531f, 130.41745f},  {469.071869f, 199.304123f},
    {720.657959f, 34.575089f},  {208.500534f, 214.27948f}, {316.323151f, 147.389526f},
};
constexpr Vec2 BIN_LANDING_POINT{92.691048f, 103.461792f};
constexpr float DROP_TIME = 1.0f;
constexpr float DROP_JUMP_HEIGHT = 100.0f;   // scene units, not scaled
constexpr float DROP_TURN_DEGREES = 360.0f;
constexpr float RUBBISH_RETURN_TIME = 0.1f;

// --- dirt targets ---------------------------------------------------------------------------------
struct Target {
    const char* picture;
    Vec2 position;
};
constexpr Target WINDOW_DUST{"window_dust.png", {252.428253f, 515.783508f}};
constexpr Target WALL_CRACK{"wall_crack_00.png", {681.722107f, 440.906708f}};
constexpr const char* WALL_STAIN_PATTERN = "wall_paint_dust_0%d.png";
constexpr Vec2 kWallStains[4] = {
    {448.106384f, 611.625854f}, {740.625183f, 304.131653f}, {331.298523f, 286.161224f}, {681.722107f, 594.653748f}};
constexpr const char* SPIDER_PATTERN = "spider_0%d.png";
constexpr Vec2 kSpiders[3] = {{881.393555f, 364.033112f}, {171.561325f, 636.584778f}, {786.549561f, 630.594666f}};
constexpr const char* FLOOR_STAIN_PATTERN = "ground_dust1_0%d.png";
constexpr Vec2 kFloorStains[4] = {
    {195.521881f, 212.282791f}, {420.152344f, 110.450325f}, {666.746643f, 182.332062f}, {762.588989f, 76.506134f}};
constexpr Target kPuddles[2] = {{"water_00.png", {644.782776f, 115.44207f}},
                                {"water_01.png", {232.461121f, 85.491341f}}};

// The crack's pictures by its counter's opacity (the counter keeps "wall_crack_00.png").
struct CrackStage {
    int opacity;
    const char* picture;
};
constexpr CrackStage kCrackStages[] = {
    {200, "wall_crack_01.png"}, {150, "wall_crack_02.png"}, {100, "wall_crack_03.png"}, {50, "wall_crack_04.png"}};

constexpr const char* WINDOW_SPARKLE = "Clean Stars.plist";
constexpr const char* TARGET_SPARKLE = "part_star_flow.plist";

// --- tool panel and tools -------------------------------------------------------------------------
constexpr PlacedSprite kToolPanel{&Level_Screen_1::toolPanel, "side_pnl.png", {83.705841f, 410.955963f}, Z_TOOL};
constexpr PlacedSprite kThumbs[] = {
    {&Level_Screen_1::brushThumb, "brush_thumb.png", {88.697624f, 583.671875f}, Z_TOOL},
    {&Level_Screen_1::colourThumb, "colur_thumb.png", {83.705841f, 459.875488f}, Z_TOOL},
    {&Level_Screen_1::dusterThumb, "dust_thumb.png", {84.704208f, 341.070923f}, Z_TOOL},
    {&Level_Screen_1::mopThumb, "mop_thumb.png", {80.710747f, 245.228607f}, Z_TOOL},
};
constexpr PlacedSprite kTools[] = {
    {&Level_Screen_1::brushTool, "brush_01.png", TOOL_PARKED_POSITION, Z_TOOL},
    {&Level_Screen_1::colourTool, "colour_02.png", PARKED_POSITION, Z_TOOL},
    {&Level_Screen_1::colourTip, "dott_sprite.png", PARKED_POSITION, Z_HIDDEN_MARKER, 2.0f},
    {&Level_Screen_1::dusterTip, "dott_sprite.png", PARKED_POSITION, Z_HIDDEN_MARKER, 2.0f},
    {&Level_Screen_1::dusterTool, "dust_03.png", TOOL_PARKED_POSITION, Z_TOOL},
    {&Level_Screen_1::mopTool, "mop_04.png", TOOL_PARKED_POSITION, Z_TOOL},
    {&Level_Screen_1::mopTip, "dustbin_dot.png", PARKED_POSITION, Z_HIDDEN_MARKER, 2.5f},
};
// The panel's five sprites, shown and hidden in this order.
constexpr SpriteField kPanelSprites[] = {&Level_Screen_1::toolPanel, &Level_Screen_1::brushThumb,
                                         &Level_Screen_1::colourThumb, &Level_Screen_1::dusterThumb,
                                         &Level_Screen_1::mopThumb};

// --- hints ----------------------------------------------------------------------------------------
// The demonstration at the end of the intro: from the floor to the bin.
constexpr Vec2 HAND_DEMO_FROM{559, 148};
constexpr Vec2 HAND_DEMO_TO{186, 160};
constexpr float HAND_DEMO_LEG = 1.0f;
// The nudge beside a thumbnail: 10 units to the right and back.
constexpr float HAND_NUDGE_X = 185, HAND_NUDGE_DX = 10;
constexpr float HAND_NUDGE_LEG = 0.3f;
constexpr float HAND_Y_BRUSH = 545, HAND_Y_COLOUR = 410, HAND_Y_DUSTER = 300, HAND_Y_MOP = 210;

// --- tool steps -----------------------------------------------------------------------------------
struct RingSpot {
    int ring;   // 1 to 5
    Vec2 spot;
};
// A rubbed target of steps 2 to 4, by its cleanedFlags index, and the ring hidden when it is done.
struct RubTarget {
    int flag;
    int ring;   // 0: none
};

constexpr RingSpot kBrushRings[] = {{1, {422.148804f, 513.787048f}}};
constexpr RingSpot kColourRings[] = {{1, {539.955627f, 611.626099f}},
                                     {3, {440.119293f, 285.163239f}},
                                     {2, {821.491577f, 301.136444f}},
                                     {4, {763.586853f, 601.642212f}},
                                     {5, {795.534485f, 455.882263f}}};
constexpr RingSpot kDusterRings[] = {
    {1, {967.252808f, 355.047913f}}, {2, {257.42038f, 643.57373f}}, {3, {892.375549f, 648.565063f}}};
constexpr RingSpot kMopRings[] = {{1, {860.427856f, 131.415451f}}};

constexpr int kRingsOne[] = {1};
constexpr int kRingsAll[] = {1, 2, 3, 4, 5};
constexpr int kRingsThree[] = {1, 2, 3};

constexpr RubTarget kColourTargets[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
constexpr RubTarget kDusterTargets[] = {{5, 1}, {6, 2}, {7, 3}};
constexpr RubTarget kMopTargets[] = {{8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}};

struct ToolStep {
    int step;
    SpriteField thumb;
    SpriteField tool;
    SpriteField tip;   // null: the tool's own box works (the brush)
    Vec2 toolOffset;   // from the finger, design units
    Vec2 tipOffset;
    bool turnsTool;   // the duster is held upside down
    std::span<const RingSpot> ringsAtPick;
    std::span<const int> ringsParkedAtRelease;
    std::span<const RubTarget> targets;   // empty for the brush: the window has no flag
    // The step's member, called whenever one of its targets is finished.
    void (Level_Screen_1::*member)();
};
constexpr float DUSTER_TURN_DEGREES = 180.0f;

constexpr ToolStep kToolSteps[] = {
    {Level_Screen_1::STEP_BRUSH,
     &Level_Screen_1::brushThumb,
     &Level_Screen_1::brushTool,
     nullptr,
     {0, 0},
     {0, 0},
     false,
     kBrushRings,
     kRingsOne,
     {},
     &Level_Screen_1::Method_1},
    {Level_Screen_1::STEP_COLOUR,
     &Level_Screen_1::colourThumb,
     &Level_Screen_1::colourTool,
     &Level_Screen_1::colourTip,
     {-70, 50},
     {-70, 80},
     false,
     kColourRings,
     kRingsAll,
     kColourTargets,
     &Level_Screen_1::Method_2},
    {Level_Screen_1::STEP_DUSTER,
     &Level_Screen_1::dusterThumb,
     &Level_Screen_1::dusterTool,
     &Level_Screen_1::dusterTip,
     {0, 60},
     {8, 180},
     true,
     kDusterRings,
     kRingsThree,
     kDusterTargets,
     &Level_Screen_1::Method_3},
    {Level_Screen_1::STEP_MOP,
     &Level_Screen_1::mopThumb,
     &Level_Screen_1::mopTool,
     &Level_Screen_1::mopTip,
     {-40, -100},
     {-40, -200},
     false,
     kMopRings,
     kRingsOne,
     kMopTargets,
     &Level_Screen_1::Method_4},
};

}   // namespace level1
