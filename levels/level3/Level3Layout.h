#pragma once
// Level 3's layout, tools and timings, in design units and seconds. Loops run over the tables in
// their order, which is the order of the independent tests in the touch handlers.
#include "engine/base/Geometry.h"
#include "levels/level3/Level_Screen_3.h"

namespace level3 {

using engine::Vec2;
using SpriteField = engine::Sprite* Level_Screen_3::*;

// --- garden -------------------------------------------------------------------------------------
// Back to front; the intro character walks between the last of these and the foreground.
constexpr const char* kGardenBackgrounds[Level_Screen_3::GARDEN_LAYER_COUNT] = {"L3_bg.png", "L3_bg_02.png",
                                                                                "L3_bg_03.png"};
constexpr const char* GARDEN_FOREGROUND = "L3_bg_01.png";

// Pits, seeds, plants and tools.
constexpr int Z_GARDEN = 5;
// The seed and water effects under the tools at work.
constexpr int Z_WORK_PARTICLE = 100;

constexpr const char* PIT_PICTURE = "pit_01.png";
constexpr const char* SEED_PICTURE = "seed.png";
constexpr const char* DIG_FRAME_PATTERN = "pit_0%d.png";
constexpr const char* COVER_FRAME_PATTERN = "pit1_0%d.png";
constexpr int PIT_FRAME_COUNT = 4;
constexpr float PIT_FRAME_DELAY = 0.8f;
constexpr float PIT_FADE_TIME = 0.4f;

constexpr const char* SEED_PARTICLE_FILE = "seed_part.plist";
constexpr const char* WATER_PARTICLE_FILE = "Wtr_Part.plist";
constexpr const char* PLANT_SPARKLE_FILE = "part_star_flow.plist";
constexpr const char* MARKER_PICTURE = "dott_sprite.png";

// One place of the garden, left to right: its pit, the plant that grows there (stage pictures by
// a pattern), the work points of the animations and the one packet that sows it.
struct PitPlace {
    Vec2 pit;
    Vec2 plant;
    Vec2 shovelPoint;   // dig and cover
    Vec2 packetPoint;   // sow
    Vec2 seedParticlePoint;   // sow
    const char* stagePattern;   // stage 1-3
    SpriteField plantImage;
    SpriteField growthMeter;
    int Level_Screen_3::*plantGrown;
    int packet;   // the tool code of the packet
};

constexpr PitPlace kPits[Level_Screen_3::PIT_COUNT] = {
    {{124, 247},
     {124, 380},
     {200, 327},
     {225, 345},
     {136.61879f, 345.064362f},
     "rose_%d.png",
     &Level_Screen_3::plantImageRose,
     &Level_Screen_3::growthMeterRose,
     &Level_Screen_3::plantGrownRose,
     Level_Screen_3::TOOL_ROSE_PACKET},
    {{512, 247},
     {512, 380},
     {570, 327},
     {595, 345},
     {512.001221f, 348.059448f},
     "flower_%d.png",
     &Level_Screen_3::plantImageFlower,
     &Level_Screen_3::growthMeterFlower,
     &Level_Screen_3::plantGrownFlower,
     Level_Screen_3::TOOL_FLOWER_PACKET},
    {{875, 247},
     {875, 380},
     {950, 327},
     {975, 345},
     {889.380432f, 344.06604f},
     "tomato_%d.png",
     &Level_Screen_3::plantImageTomato,
     &Level_Screen_3::growthMeterTomato,
     &Level_Screen_3::plantGrownTomato,
     Level_Screen_3::TOOL_TOMATO_PACKET},
};
constexpr int FINAL_PLANT_STAGE = 3;

// A plant's stage by its meter's opacity: each is entered on the event that reaches it.
struct GrowthStage {
    int opacity;
    int stage;
};
constexpr GrowthStage kGrowthStages[] = {{170, 1}, {85, 2}, {0, FINAL_PLANT_STAGE}};

// --- tools --------------------------------------------------------------------------------------
constexpr Vec2 TOOL_START_POSITION{1524, 550};   // off-screen to the right
constexpr Vec2 TOOL_SLOT{512, 550};
constexpr Vec2 TOOL_EXIT_POSITION{-524, 550};   // off-screen to the left, for good
constexpr float TOOL_SLIDE_TIME = 1.0f;
constexpr float TOOL_RETURN_TIME = 0.2f;
// From the end of one step to the next tools' slide.
constexpr float NEXT_TOOLS_DELAY = 0.5f;

struct Tool {
    int code;
    int step;
    SpriteField sprite;
    const char* picture;
    Vec2 home;
    Vec2 toolOffset;   // from the finger while held
    Vec2 markerOffset;   // the working tip, from the finger
};

constexpr Tool kTools[Level_Screen_3::TOOL_COUNT] = {
    {Level_Screen_3::TOOL_DIG_SHOVEL,
     Level_Screen_3::STEP_DIG,
     &Level_Screen_3::digShovel,
     "shovel.png",
     TOOL_SLOT,
     {-30, -70},
     {-50, -150}},
    {Level_Screen_3::TOOL_ROSE_PACKET,
     Level_Screen_3::STEP_SOW,
     &Level_Screen_3::seedPacketRose,
     "rose.png",
     {312, 550},
     {0, 0},
     {0, 0}},
    {Level_Screen_3::TOOL_FLOWER_PACKET,
     Level_Screen_3::STEP_SOW,
     &Level_Screen_3::seedPacketFlower,
     "red_rose.png",
     {512, 550},
     {0, 0},
     {0, 0}},
    {Level_Screen_3::TOOL_TOMATO_PACKET,
     Level_Screen_3::STEP_SOW,
     &Level_Screen_3::seedPacketTomato,
     "tomato.png",
     {712, 550},
     {0, 0},
     {0, 0}},
    {Level_Screen_3::TOOL_COVER_SHOVEL,
     Level_Screen_3::STEP_COVER,
     &Level_Screen_3::coverShovel,
     "shovel.png",
     TOOL_SLOT,
     {-30, -70},
     {-50, -150}},
    {Level_Screen_3::TOOL_WATERING_CAN,
     Level_Screen_3::STEP_WATER,
     &Level_Screen_3::wateringCan,
     "watr_can.png",
     TOOL_SLOT,
     {-30, -70},
     {-100, -100}},
};
constexpr const Tool& toolOf(int code) { return kTools[code - 1]; }
constexpr int kPackets[] = {Level_Screen_3::TOOL_ROSE_PACKET, Level_Screen_3::TOOL_FLOWER_PACKET,
                            Level_Screen_3::TOOL_TOMATO_PACKET};

// --- scripted steps (seconds after the drop that starts them) ----------------------------------
constexpr float ACTION_DELAY = 0.4f;   // every step's first action member
constexpr float RESUME_DELAY = 3.0f;   // every step's resume member
constexpr float SOW_STOP_DELAY = 2.6f;   // the seeds stop falling, the packet turns back
constexpr float COVER_SEED_DELAY = 1.5f;   // the seed disappears under the earth

// The shovel's wiggle: +20 degrees and back, 0.4 s each way, four times (3.2 s).
constexpr float WIGGLE_DEGREES = 20.0f;
constexpr float WIGGLE_LEG_TIME = 0.4f;
constexpr unsigned WIGGLE_ROUNDS = 4;
// The packet tilts to pour and back.
constexpr float PACKET_TILT_DEGREES = -50.0f;
constexpr float PACKET_TILT_TIME = 0.4f;

}   // namespace level3
