// The tools coming and going, and the three scripted steps that play when a tool reaches a pit:
// each pause member takes the input lock and schedules the rest of its chain; the resume member
// lifts the lock and, once the step's three pits are done, opens the next step.
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level3/Level3Layout.h"
#include "levels/level3/Level_Screen_3.h"

using namespace level3;

// --- tool sequence ------------------------------------------------------------------------------

void Level_Screen_3::slideIn(int code) {
    toolFor(code)->run(engine::moveTo(TOOL_SLIDE_TIME, designPoint(toolOf(code).home)));
}

void Level_Screen_3::slideOut(int code) {
    toolFor(code)->run(engine::moveTo(TOOL_SLIDE_TIME, designPoint(TOOL_EXIT_POSITION)));
}

void Level_Screen_3::Show_Tool_1(float) { slideIn(TOOL_DIG_SHOVEL); }

void Level_Screen_3::Show_Tool_2(float) {
    slideOut(TOOL_DIG_SHOVEL);
    for (int packet : kPackets) slideIn(packet);
}

void Level_Screen_3::Show_Tool_3(float) {
    for (int packet : kPackets) slideOut(packet);
    slideIn(TOOL_COVER_SHOVEL);
}

void Level_Screen_3::Show_Tool_4(float) {
    slideOut(TOOL_COVER_SHOVEL);
    slideIn(TOOL_WATERING_CAN);
}

void Level_Screen_3::Show_Tool_5(float) {
    slideOut(TOOL_WATERING_CAN);
    callLater(&Level_Screen_3::Show_Final_Screen, frameConfig.panelRoutineDelay);
}

void Level_Screen_3::sendHome(int code) {
    engine::Sprite* tool = toolFor(code);
    tool->setRotation(0);
    tool->run(engine::moveTo(TOOL_RETURN_TIME, designPoint(toolOf(code).home)));
    placeAtDesign(toolMarker[code - 1], PARKED_POSITION);
}

// --- shared pieces of the three chains ----------------------------------------------------------

int Level_Screen_3::chosenPit(int field, const int (&flags)[PIT_COUNT]) {
    if (field < 1 || field > PIT_COUNT) return 0;
    return flags[field - 1] == 1 ? field : 0;
}

bool Level_Screen_3::allSet(const int (&flags)[PIT_COUNT]) {
    for (int flag : flags)
        if (flag != 1) return false;
    return true;
}

void Level_Screen_3::startWiggle(engine::Sprite* shovel, int pit) {
    placeAtDesign(shovel, kPits[pit - 1].shovelPoint);
    // Upright first: a shovel taken up while its last wiggle was still turning would otherwise
    // wiggle about that tilt and come to rest tilted.
    shovel->setRotation(0);
    shovel->run(engine::times(engine::inOrder({engine::turnBy(WIGGLE_LEG_TIME, WIGGLE_DEGREES),
                                               engine::turnBy(WIGGLE_LEG_TIME, -WIGGLE_DEGREES)}),
                              WIGGLE_ROUNDS));
}

void Level_Screen_3::playPitFrames(const char* pattern, int pit) {
    std::vector<std::string> frames;
    for (int i = 1; i <= PIT_FRAME_COUNT; ++i) frames.push_back(engine::format(pattern, i));
    // Played once; the pit keeps the last frame.
    pitImage[pit - 1]->run(engine::FrameAnimation::create(frames, PIT_FRAME_DELAY, 1));
}

void Level_Screen_3::endChain(std::initializer_list<int> tools, const int (&flags)[PIT_COUNT], int nextStep,
                              void (Level_Screen_3::*showNextTools)(float)) {
    liftInputLock();
    for (int code : tools) sendHome(code);
    // The step ends with its third different pit; the next tools come 0.5 s later.
    if (allSet(flags)) {
        currentStep = nextStep;
        callLater(showNextTools, NEXT_TOOLS_DELAY);
    }
    // Also when the step goes on: the touch that started the chain ended unseen under the lock.
    selectedItem = 0;
}

// --- dig ----------------------------------------------------------------------------------------

void Level_Screen_3::Method_1_Pause() {
    takeInputLock();
    if (const int k = chosenPit(digPit, pitDug)) {
        startWiggle(digShovel, k);
        pitImage[k - 1]->run(engine::fadeIn(PIT_FADE_TIME));
    }
    callLater(&Level_Screen_3::Method_1_Action, ACTION_DELAY);
    callLater(&Level_Screen_3::Method_1_Resume, RESUME_DELAY);
}

void Level_Screen_3::Method_1_Action(float) {
    if (const int k = chosenPit(digPit, pitDug)) playPitFrames(DIG_FRAME_PATTERN, k);
}

void Level_Screen_3::Method_1_Resume(float) {
    endChain({TOOL_DIG_SHOVEL}, pitDug, STEP_SOW, &Level_Screen_3::Show_Tool_2);
}

// --- sow ----------------------------------------------------------------------------------------

void Level_Screen_3::Method_2_Pause() {
    takeInputLock();
    if (const int k = chosenPit(sowPit, pitSown)) {
        engine::Sprite* packet = toolFor(kPits[k - 1].packet);
        placeAtDesign(packet, kPits[k - 1].packetPoint);
        placeAtDesign(seedParticle, kPits[k - 1].seedParticlePoint);
        packet->run(engine::turnBy(PACKET_TILT_TIME, PACKET_TILT_DEGREES));
    }
    callLater(&Level_Screen_3::Method_2_Action, ACTION_DELAY);
    callLater(&Level_Screen_3::Method_2_Action_2, SOW_STOP_DELAY);
    callLater(&Level_Screen_3::Method_2_Resume, RESUME_DELAY);
}

void Level_Screen_3::Method_2_Action(float) {
    if (chosenPit(sowPit, pitSown)) seedParticle->setVisible(true);
}

void Level_Screen_3::Method_2_Action_2(float) {
    if (const int k = chosenPit(sowPit, pitSown)) {
        seedParticle->setVisible(false);
        placeAtDesign(seedParticle, PARKED_POSITION);
        toolFor(kPits[k - 1].packet)->run(engine::turnBy(PACKET_TILT_TIME, -PACKET_TILT_DEGREES));
        pitSeed[k - 1]->setVisible(true);
    }
}

void Level_Screen_3::Method_2_Resume(float) {
    // Every packet goes home, whichever was used.
    endChain({TOOL_ROSE_PACKET, TOOL_FLOWER_PACKET, TOOL_TOMATO_PACKET}, pitSown, STEP_COVER,
             &Level_Screen_3::Show_Tool_3);
}

// --- cover --------------------------------------------------------------------------------------

void Level_Screen_3::Method_3_Pause() {
    takeInputLock();
    // The pit is opaque already: it does not fade.
    if (const int k = chosenPit(coverPit, pitCovered)) startWiggle(coverShovel, k);
    callLater(&Level_Screen_3::Method_3_Action, ACTION_DELAY);
    callLater(&Level_Screen_3::Method_3_Action_2, COVER_SEED_DELAY);
    callLater(&Level_Screen_3::Method_3_Resume, RESUME_DELAY);
}

void Level_Screen_3::Method_3_Action(float) {
    if (const int k = chosenPit(coverPit, pitCovered)) playPitFrames(COVER_FRAME_PATTERN, k);
}

void Level_Screen_3::Method_3_Action_2(float) {
    if (const int k = chosenPit(coverPit, pitCovered)) pitSeed[k - 1]->setVisible(false);
}

void Level_Screen_3::Method_3_Resume(float) {
    endChain({TOOL_COVER_SHOVEL}, pitCovered, STEP_WATER, &Level_Screen_3::Show_Tool_4);
}

// --- the end ------------------------------------------------------------------------------------

void Level_Screen_3::Method_4() {
    if (!(plantGrownRose == 1 && plantGrownFlower == 1 && plantGrownTomato == 1)) return;
    // Held until the panel routine: the can leaves while nothing of the level reacts.
    takeInputLock();
    wateringCan->run(engine::moveTo(TOOL_RETURN_TIME, designPoint(TOOL_SLOT)));
    placeAtDesign(toolMarker[TOOL_WATERING_CAN - 1], PARKED_POSITION);
    waterParticle->setVisible(false);
    placeAtDesign(waterParticle, PARKED_POSITION);
    selectedItem = 0;
    currentStep = STEP_COMPLETE;
    callLater(&Level_Screen_3::Show_Tool_5, NEXT_TOOLS_DELAY);
}
