#pragma once
// Level 6's layout and step tables, in design units. Loops run over them in table order, which
// is the order in which the build adds nodes of equal draw order and the order of the
// independent tests in the touch handlers.
#include <span>

#include "engine/base/Geometry.h"
#include "levels/level6/Level_Screen_6.h"

namespace level6 {

using engine::Vec2;
using SpriteField = engine::Sprite* Level_Screen_6::*;
using TimerMember = void (Level_Screen_6::*)(float);

struct PlacedSprite {
    SpriteField field;
    const char* picture;
    Vec2 position;
    int z;
    float factor = 1.0f;   // scaled (factor x designScaleX, factor x designScaleY)
    bool transparent = false;   // built at opacity 0
};

constexpr const char* GARAGE_PICTURE = "L6_bg.png";
constexpr const char* MARKER_PICTURE = "dott_sprite.png";
constexpr int Z_CAR = 3;
constexpr int Z_DOOR = 4;
constexpr int Z_CHAIN = 2;
constexpr int Z_OIL_FILL = 10;
constexpr int Z_WORK_PARTICLE = 50;

// The car starts one design width to the left of its place in the garage; every tool waits one
// design width to the right of its home and leaves one design width to the left of it.
constexpr float SLIDE_DISTANCE = 1024;

// --- the garage, the car and its layers (after the background) --------------------------------
constexpr PlacedSprite kGarageAndCar[] = {
    {&Level_Screen_6::carBody, "car_01.png", {-473, 345}, Z_CAR},
    {&Level_Screen_6::leftWheel, "car_1_wheel_01.png", {-673, 243}, Z_CAR},
    {&Level_Screen_6::rightWheel, "car_1_wheel_01.png", {-277, 243}, Z_CAR},
    {&Level_Screen_6::carDust, "car_1_dust.png", {-502, 359}, Z_CAR},
    {&Level_Screen_6::wipedLayer, "shampoo_mask_02.png", {543, 378}, Z_CAR, 1.0f, true},
    {&Level_Screen_6::shampooLayer, "shampoo_mask_01.png", {543, 378}, Z_CAR, 1.0f, true},
    {&Level_Screen_6::bubbleLayer, "water_bubble.png", {518.989746f, 417.944489f}, Z_CAR, 1.0f, true},
    {&Level_Screen_6::garageHotspot, MARKER_PICTURE, {212.493958f, 637.583191f}, Z_HIDDEN_MARKER, 1.5f},
    {&Level_Screen_6::garageDoor, "chain_door.png", {80, 429}, Z_DOOR},
    {&Level_Screen_6::doorChain, "door_chain_01.png", {215, 764}, Z_CHAIN},
    {&Level_Screen_6::oilInletMarker, MARKER_PICTURE, {213.492325f, 330.088989f}, Z_HIDDEN_MARKER},
    {&Level_Screen_6::leftValveMarker, MARKER_PICTURE, {321.314941f, 233.248322f}, Z_HIDDEN_MARKER, 0.3f},
    {&Level_Screen_6::rightValveMarker, MARKER_PICTURE, {715.666199f, 232.249908f}, Z_HIDDEN_MARKER, 0.3f},
};

// The oil-filling picture: anchored at its lower-left corner and built at scale 0.
constexpr const char* OIL_FILL_PATTERN = "car_1_oil_0%d.png";
constexpr Vec2 OIL_FILL_CORNER{225.472610f, 344.066040f};

// Level 6's hand waits further off than the shared parking spot.
constexpr Vec2 HAND_WAITS_AT{50000, 50000};

// --- the tools (at z 6, in this order), and the nozzle as the finger carries it ---------------
struct Tool {
    SpriteField field;
    const char* picture;
    Vec2 home;   // where its reveal slides it and where a release sends it back
};
constexpr Tool kTools[] = {
    {&Level_Screen_6::oilMachine, "oil_machine_01.png", {512, 130}},
    {&Level_Screen_6::oilNozzle, "oil_machine_02.png", {385, -100}},
    {&Level_Screen_6::airPump, "air_01.png", {512, 120}},
    {&Level_Screen_6::shampooBrush, "shampoo_brush.png", {512, 100}},
    {&Level_Screen_6::cleanWiper, "shampoo_clean_wiper.png", {512, 85}},
    {&Level_Screen_6::waterPipe, "car_water_01.png", {800, -200}},
    {&Level_Screen_6::carWax, "car_wax.png", {512, 100}},
};
constexpr PlacedSprite kNozzleCopy{&Level_Screen_6::nozzleCopy, "oil_machine_02.png", PARKED_POSITION, Z_TOOL};

constexpr const char* OIL_FLOW_FILE = "Oil_Part.plist";
constexpr const char* WATER_JET_FILE = "Water_Pipe_Part.plist";

// --- tips (behind the background), before and after the water jet -----------------------------
constexpr PlacedSprite kTipsBeforeJet[] = {
    {&Level_Screen_6::nozzleTip, "pimple_dott.png", PARKED_POSITION, Z_HIDDEN_MARKER},
    {&Level_Screen_6::pumpTip, MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER, 0.3f},
    {&Level_Screen_6::wiperTip, MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER},
    {&Level_Screen_6::waterTip, MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER},
};
constexpr PlacedSprite kWaxTip{&Level_Screen_6::waxTip, MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER};

// The home of a tool by its field.
constexpr Vec2 homeOf(SpriteField field) {
    for (const Tool& t : kTools)
        if (t.field == field) return t.home;
    return PARKED_POSITION;
}
constexpr Vec2 waitingPointOf(SpriteField field) { return {homeOf(field).x + SLIDE_DISTANCE, homeOf(field).y}; }
constexpr Vec2 outPointOf(SpriteField field) { return {homeOf(field).x - SLIDE_DISTANCE, homeOf(field).y}; }

// --- tool reveals ---------------------------------------------------------------------------------
constexpr float TOOL_SLIDE_TIME = 1.0f;
constexpr float TOOL_RETURN_TIME = 0.2f;
constexpr float NEXT_TOOL_DELAY = 1.0f;

struct ToolReveal {
    std::span<const SpriteField> out;   // slid out, in this order
    std::span<const SpriteField> in;   // then slid in, in this order
    SpriteField pulsing;   // pulses while it slides in, until it is grabbed
};
constexpr SpriteField kOilTools[] = {&Level_Screen_6::oilMachine, &Level_Screen_6::oilNozzle};
constexpr SpriteField kPump[] = {&Level_Screen_6::airPump};
constexpr SpriteField kBrush[] = {&Level_Screen_6::shampooBrush};
constexpr SpriteField kWiper[] = {&Level_Screen_6::cleanWiper};
constexpr SpriteField kPipe[] = {&Level_Screen_6::waterPipe};
constexpr SpriteField kWax[] = {&Level_Screen_6::carWax};
// Indexed by step - 1: Show_Tools_1 ... Show_Tools_6.
constexpr ToolReveal kToolReveals[] = {
    {{}, kOilTools, &Level_Screen_6::oilNozzle},    {kOilTools, kPump, &Level_Screen_6::airPump},
    {kPump, kBrush, &Level_Screen_6::shampooBrush}, {kBrush, kWiper, &Level_Screen_6::cleanWiper},
    {kWiper, kPipe, &Level_Screen_6::waterPipe},    {kPipe, kWax, &Level_Screen_6::carWax},
};

// --- step 0: the garage -----------------------------------------------------------------------
constexpr Vec2 HAND_DEMO_AT{280, 600};
constexpr Vec2 HAND_DEMO_NUDGE{290, 600};
constexpr float HAND_DEMO_LEG = 1.0f;
constexpr float GARAGE_MOVE_TIME = 1.0f;
constexpr Vec2 CHAIN_PULLED{215, 600};
constexpr Vec2 DOOR_RAISED{80, 929};
constexpr float DRIVE_IN_DELAY = 1.0f;
constexpr float GARAGE_RESUME_DELAY = 2.0f;
struct Destination {
    SpriteField field;
    Vec2 to;
};
// In this order; then the wheels, left first, also turn once round.
constexpr Destination kDriveIn[] = {
    {&Level_Screen_6::carBody, {551, 345}},
    {&Level_Screen_6::carDust, {522, 359}},
    {&Level_Screen_6::leftWheel, {351, 243}},
    {&Level_Screen_6::rightWheel, {747, 243}},
};
constexpr float WHEEL_TURN_DEGREES = 360;

// --- step 1: the oil --------------------------------------------------------------------------
constexpr Vec2 OIL_RING_AT{282, 313};
constexpr Vec2 NOZZLE_COPY_OFFSET{0, -280};   // from the finger
constexpr Vec2 NOZZLE_TIP_OFFSET{100, 100};
constexpr float OIL_FILL_GROW_TIME = 1.0f;
constexpr float OIL_ACTION_DELAY = 1.0f;
constexpr Vec2 NOZZLE_PLUGGED_IN{230, 70};
constexpr Vec2 OIL_FLOW_AT{341, 448};
constexpr float OIL_FRAME_DELAY = 0.6f;
constexpr float OIL_RESUME_DELAY = 3.5f;
constexpr float OIL_FILL_SHRINK_TIME = 1.0f;

// --- step 2: the tyres ------------------------------------------------------------------------
constexpr Vec2 LEFT_VALVE_RING_AT{380.218506f, 230.258484f};
constexpr Vec2 RIGHT_VALVE_RING_AT{775.567993f, 230.256485f};
// The pump follows the finger only in the lower part of the visible height.
constexpr float PUMP_MOVE_LINE = 0.4f;
constexpr Vec2 PUMP_TIP_OFFSET{-220, 0};
constexpr const char* PUMP_FRAME_PATTERN = "air_0%d.png";
constexpr float PUMP_FRAME_DELAY = 0.1f;
constexpr const char* WHEEL_FRAME_PATTERN = "car_1_wheel_0%d.png";
constexpr float WHEEL_FRAME_DELAY = 0.8f;
constexpr float TYRE_ACTION_DELAY = 1.0f;
constexpr float TYRE_RESUME_DELAY = 4.5f;
// The pump's place beside each tyre, by inflatingWheel - 1.
constexpr Vec2 kPumpBesideTyre[2] = {{537, 228}, {922, 228}};
constexpr int FRAME_COUNT = 5;   // files 01 to 05 of each frame pattern

// --- steps 3 to 6: rubbing --------------------------------------------------------------------
// One opacity change of a rubbing event: +1 on a rising layer (ends at 255), -1 on a falling
// one (ends at 0).
struct LayerMove {
    SpriteField layer;
    int delta;
};
constexpr LayerMove kShampooMoves[] = {{&Level_Screen_6::shampooLayer, +1}};
constexpr LayerMove kWipeMoves[] = {
    {&Level_Screen_6::wipedLayer, +1}, {&Level_Screen_6::shampooLayer, -1}, {&Level_Screen_6::carDust, -1}};
constexpr LayerMove kRinseMoves[] = {{&Level_Screen_6::bubbleLayer, +1}, {&Level_Screen_6::wipedLayer, -1}};
constexpr LayerMove kWaxMoves[] = {{&Level_Screen_6::bubbleLayer, -1}};

struct RubStep {
    int step;
    SpriteField tool;
    SpriteField tip;   // null: the tool's own box is tested (the brush)
    Vec2 toolOffset;   // from the finger
    Vec2 tipOffset;
    // In this order; the first layer is the step's target, whose box is tested and whose end
    // value finishes the step.
    std::span<const LayerMove> moves;
    Vec2 ringAt;   // hintRing 1 at the grab
    int nextStep;
    TimerMember next;   // asked for 1.0 s after the release that ends the step
    // The water pipe: rescaled at the grab, followed only below a line, spraying while moved.
    bool isPipe = false;
};
constexpr float PIPE_MOVE_LINE = 0.7f;
constexpr Vec2 WATER_JET_OFFSET{-190, 175};

constexpr RubStep kRubSteps[] = {
    {Level_Screen_6::STEP_SHAMPOO,
     &Level_Screen_6::shampooBrush,
     nullptr,
     {0, 0},
     {0, 0},
     kShampooMoves,
     {967.252808f, 355.047913f},
     Level_Screen_6::STEP_WIPE,
     &Level_Screen_6::Show_Tools_4},
    {Level_Screen_6::STEP_WIPE,
     &Level_Screen_6::cleanWiper,
     &Level_Screen_6::wiperTip,
     {-50, 40},
     {-100, 80},
     kWipeMoves,
     {860.427856f, 131.415451f},
     Level_Screen_6::STEP_RINSE,
     &Level_Screen_6::Show_Tools_5},
    {Level_Screen_6::STEP_RINSE,
     &Level_Screen_6::waterPipe,
     &Level_Screen_6::waterTip,
     {230, -200},
     {-200, 180},
     kRinseMoves,
     {860.427856f, 131.415451f},
     Level_Screen_6::STEP_WAX,
     &Level_Screen_6::Show_Tools_6,
     true},
    {Level_Screen_6::STEP_WAX,
     &Level_Screen_6::carWax,
     &Level_Screen_6::waxTip,
     {-50, 50},
     {-100, 50},
     kWaxMoves,
     {860.427856f, 131.415451f},
     Level_Screen_6::STEP_COMPLETE,
     &Level_Screen_6::lc},
};

constexpr Vec2 WAX_OUT_POINT{-512, 100};
constexpr float WAX_OUT_TIME = 1.0f;

}   // namespace level6
