#pragma once
// Level 4's layout and the values in which its coloured and white forms differ, in design units.
#include "engine/base/Geometry.h"
#include "levels/level4/Level_Screen_4.h"

namespace level4 {

using engine::Vec2;
using PauseMember = void (Level_Screen_4::*)();
using TimerMember = void (Level_Screen_4::*)(float);

constexpr const char* BACKGROUND_PICTURE = "L4_bg.png";
constexpr const char* MARKER_PICTURE = "dott_sprite.png";

// --- baskets and clothes ----------------------------------------------------------------------
// Both baskets' four layers share one point; a cloth or load in a basket is drawn between the
// basket's back and front.
constexpr Vec2 BASKET_POINT{800.564331f, 214.27948f};

constexpr const char* CLOTH_PATTERN = "durty_cloth_%d.png";
constexpr int Z_PILE_CLOTH = 20;
// Cloth i starts on spot (i - 1) mod 4, its home position.
constexpr Vec2 PILE_SPOTS[4] = {
    {173.558014f, 276.177704f},   // A: 1, 5, 9, 13, 17
    {332.296875f, 458.877106f},   // B: 2, 6, 10, 14, 18
    {331.298523f, 286.161224f},   // C: 3, 7, 11, 15, 19
    {169.56459f, 414.949432f},   // D: 4, 8, 12, 16, 20
};
constexpr Vec2 homePosition(int cloth) { return PILE_SPOTS[(cloth - 1) % 4]; }

// The basket each cloth belongs in, by cloth number (index 0 unused).
constexpr int CLOTH_BASKET[Level_Screen_4::CLOTH_COUNT + 1] = {
    -1,   //
    Level_Screen_4::COLOURED,
    Level_Screen_4::WHITE,   // 1, 2
    Level_Screen_4::COLOURED,
    Level_Screen_4::WHITE,   // 3, 4
    Level_Screen_4::WHITE,
    Level_Screen_4::COLOURED,   // 5, 6
    Level_Screen_4::COLOURED,
    Level_Screen_4::WHITE,   // 7, 8
    Level_Screen_4::COLOURED,
    Level_Screen_4::WHITE,   // 9, 10
    Level_Screen_4::COLOURED,
    Level_Screen_4::COLOURED,   // 11, 12
    Level_Screen_4::WHITE,
    Level_Screen_4::WHITE,   // 13, 14
    Level_Screen_4::COLOURED,
    Level_Screen_4::WHITE,   // 15, 16
    Level_Screen_4::WHITE,
    Level_Screen_4::COLOURED,   // 17, 18
    Level_Screen_4::WHITE,
    Level_Screen_4::COLOURED,   // 19, 20
};

// A dropped cloth or load glides home in this time.
constexpr float RETURN_TIME = 0.2f;

// --- the machine --------------------------------------------------------------------------------
// Body, lid and drawer share one point.
constexpr Vec2 MACHINE_POINT{278.385559f, 276.177704f};
constexpr Vec2 SWITCH_POINT{389.203125f, 446.896393f};
constexpr Vec2 DRUM_POINT{284, 260};
constexpr Vec2 POUR_POINT{132, 444};
constexpr int Z_MACHINE = 10;
constexpr int Z_MACHINE_LID = 20;
// A load inside the machine: above the body, below the lid.
constexpr int Z_IN_MACHINE = 15;

constexpr const char* BODY_CLOSED = "machine_close.png";
constexpr const char* BODY_OPEN = "machine_open.png";
constexpr const char* LID_CLOSED = "machine_lid_close.png";
constexpr const char* LID_OPEN = "machine_lid_open.png";
constexpr const char* DRAWER_AT_REST = "empty_close_powder_box.png";
constexpr const char* DRAWER_LOAD_IN = "empty_open_powder_box.png";
constexpr const char* SWITCH_READY = "powder_on.png";
constexpr const char* SWITCH_RUNNING = "powder_off.png";

// Scales of a load in the drum and carried out clean: uniform and absolute, not times the
// design scale.
constexpr float DRUM_SCALE = 0.7f;
constexpr float CARRIED_SCALE = 1.0f;
constexpr float INTO_DRUM_TIME = 1.0f;
constexpr float WASH_TIME = 4.0f;
constexpr float SPIN_TURN_TIME = 1.0f;
constexpr float SPIN_DEGREES = 360.0f;

// --- powder -----------------------------------------------------------------------------------
constexpr int Z_POWDER_BOX = 5;
constexpr int Z_WORK_PARTICLE = 100;
// Where the box pours from, turned on its side, and where its powder falls from.
constexpr Vec2 POURING_BOX_POINT{200, 550};
constexpr Vec2 POURING_PARTICLE_POINT{130, 528};
constexpr float POUR_TURN_DEGREES = -90.0f;   // counter-clockwise
constexpr float POUR_TURN_TIME = 0.4f;
constexpr float POUR_SHOW_AT = 0.4f;
constexpr float POUR_END_AT = 2.6f;
constexpr float POUR_RESUME_AT = 3.0f;

// --- hands --------------------------------------------------------------------------------------
// The sorting demonstration: a second's rest at the first point, then glides across.
constexpr Vec2 HAND_SORT_FROM{470, 335};
constexpr Vec2 HAND_SORT_TO{985, 265};
// While a powder box is held: a nudge beside the drawer.
constexpr Vec2 HAND_POUR_FROM{250, 425};
constexpr Vec2 HAND_POUR_TO{260, 425};
constexpr float HAND_LEG = 1.0f;

// --- the coloured and white forms -------------------------------------------------------------
struct LoadForm {
    const char* basketBackPicture;
    const char* basketFrontPicture;
    int basketBackZ;
    int basketFrontZ;
    // The basket's marker: where its clothes land and its load rests (the load's home position).
    Vec2 markerPoint;
    // Draw order of a cloth or load in this basket.
    int inBasketZ;
    const char* dirtyPicture;
    const char* cleanPicture;
    int dirtyItem;   // selectedItem while the dirty load is held
    int cleanItem;
    const char* boxClosed;
    const char* boxOpen;
    Vec2 boxHomePosition;
    int boxItem;
    int powderStep;   // the step in which this box can be taken
    int machineLoad;   // loadInMachine while this load is washed
    const char* drawerPouring;
    const char* drawerAfter;
    const char* particleFile;
    PauseMember intoDrum;   // Touch_Pause_1 / Touch_Pause_2
    TimerMember intoDrumResume;
    PauseMember pour;   // Method_1_Pause / Method_2_Pause
    TimerMember pourShow;
    TimerMember pourEnd;
    TimerMember pourResume;
};

constexpr LoadForm LOAD_FORMS[2] = {
    {
        .basketBackPicture = "colour_cloth_box_02.png",
        .basketFrontPicture = "colour_cloth_box_01.png",
        .basketBackZ = 1,
        .basketFrontZ = 5,
        .markerPoint = {795.534851f, 364.033112f},
        .inBasketZ = 3,
        .dirtyPicture = "colour_dirty_cloth.png",
        .cleanPicture = "colour_clean_cloth.png",
        .dirtyItem = Level_Screen_4::DIRTY_COLOURED_LOAD,
        .cleanItem = Level_Screen_4::CLEAN_COLOURED_LOAD,
        .boxClosed = "colour_powder_close.png",
        .boxOpen = "colour_powder_open.png",
        .boxHomePosition = {695, 619},
        .boxItem = Level_Screen_4::COLOURED_POWDER_BOX,
        .powderStep = Level_Screen_4::STEP_COLOUR_POWDER,
        .machineLoad = 1,
        .drawerPouring = "colour_powder_open_02.png",
        .drawerAfter = "machine_colour_powder_close.png",
        .particleFile = "color_powder_part.plist",
        .intoDrum = &Level_Screen_4::Touch_Pause_1,
        .intoDrumResume = &Level_Screen_4::Touch_Resume_1,
        .pour = &Level_Screen_4::Method_1_Pause,
        .pourShow = &Level_Screen_4::Method_1_Action,
        .pourEnd = &Level_Screen_4::Method_1_Action_1,
        .pourResume = &Level_Screen_4::Method_1_Resume,
    },
    {
        .basketBackPicture = "white_cloth_box_02.png",
        .basketFrontPicture = "white_cloth_box_01.png",
        .basketBackZ = 5,
        .basketFrontZ = 10,
        .markerPoint = {795.534851f, 156.374756f},
        .inBasketZ = 7,
        .dirtyPicture = "white_dirty_cloth.png",
        .cleanPicture = "white_clean_cloth.png",
        .dirtyItem = Level_Screen_4::DIRTY_WHITE_LOAD,
        .cleanItem = Level_Screen_4::CLEAN_WHITE_LOAD,
        .boxClosed = "white_powder_close.png",
        .boxOpen = "white_powder_open.png",
        .boxHomePosition = {850, 619},
        .boxItem = Level_Screen_4::WHITE_POWDER_BOX,
        .powderStep = Level_Screen_4::STEP_WHITE_POWDER,
        .machineLoad = 2,
        .drawerPouring = "white_powder_open_02.png",
        .drawerAfter = "machine_white_powder_close.png",
        .particleFile = "white_powder_part.plist",
        .intoDrum = &Level_Screen_4::Touch_Pause_2,
        .intoDrumResume = &Level_Screen_4::Touch_Resume_2,
        .pour = &Level_Screen_4::Method_2_Pause,
        .pourShow = &Level_Screen_4::Method_2_Action,
        .pourEnd = &Level_Screen_4::Method_2_Action_1,
        .pourResume = &Level_Screen_4::Method_2_Resume,
    },
};

}   // namespace level4
