// The tool reveals and steps 0 to 2: the garage opens and the car drives in, the oil is filled,
// and each tyre is inflated, each as a chain of one-shot timers under the input lock with the
// menu items.
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level6/Level6Layout.h"
#include "levels/level6/Level_Screen_6.h"

using namespace level6;

namespace {

// Files 01 to 05 of a frame pattern.
std::vector<std::string> framesOf(const char* pattern) {
    std::vector<std::string> files;
    for (int i = 1; i <= FRAME_COUNT; ++i) files.push_back(engine::format(pattern, i));
    return files;
}

}   // namespace

// --- tool reveals -------------------------------------------------------------------------------

void Level_Screen_6::showTools(int step) {
    const ToolReveal& reveal = kToolReveals[step - 1];
    currentStep = step;
    selectedItem = 0;
    auto slide = [this](SpriteField field, engine::Vec2 to) {
        (this->*field)->run(engine::easeInOutBack(engine::moveTo(TOOL_SLIDE_TIME, designPoint(to))));
    };
    for (SpriteField field : reveal.out) slide(field, outPointOf(field));
    for (SpriteField field : reveal.in) slide(field, homeOf(field));
    attentionPulse(this->*reveal.pulsing);
}

void Level_Screen_6::Show_Tools_1(float) { showTools(1); }
void Level_Screen_6::Show_Tools_2(float) { showTools(2); }
void Level_Screen_6::Show_Tools_3(float) { showTools(3); }
void Level_Screen_6::Show_Tools_4(float) { showTools(4); }
void Level_Screen_6::Show_Tools_5(float) { showTools(5); }
void Level_Screen_6::Show_Tools_6(float) { showTools(6); }

// --- step 0: the garage -------------------------------------------------------------------------

void Level_Screen_6::garageTouchBegan() {
    if (currentStep != STEP_GARAGE) return;
    // On the touch itself, without waiting for the release.
    if (!garageHotspot->bounds().contains(touchLocation)) return;
    parkHand(handHint);
    Method_0_pause();
}

void Level_Screen_6::Method_0_pause() {
    takeInputLockWithMenu();
    doorChain->run(engine::moveTo(GARAGE_MOVE_TIME, designPoint(CHAIN_PULLED)));
    garageDoor->run(engine::moveTo(GARAGE_MOVE_TIME, designPoint(DOOR_RAISED)));
    callLater(&Level_Screen_6::Method_0_action, DRIVE_IN_DELAY);
    callLater(&Level_Screen_6::Method_0_resume, GARAGE_RESUME_DELAY);
}

void Level_Screen_6::Method_0_action(float) {
    for (const Destination& d : kDriveIn) (this->*d.field)->run(engine::moveTo(GARAGE_MOVE_TIME, designPoint(d.to)));
    for (engine::Sprite* wheel : {leftWheel, rightWheel})
        wheel->run(engine::turnBy(GARAGE_MOVE_TIME, WHEEL_TURN_DEGREES));
}

void Level_Screen_6::Method_0_resume(float) {
    liftInputLockWithMenu();
    ParticalCleanStars();
    currentStep = STEP_OIL;
    selectedItem = 0;
    callLater(&Level_Screen_6::Show_Tools_1, NEXT_TOOL_DELAY);
}

// --- step 1: the oil ------------------------------------------------------------------------------

void Level_Screen_6::oilTouchBegan() {
    if (!grabs(STEP_OIL, oilNozzle)) return;
    placeAtDesign(hintRing[0], OIL_RING_AT);
    selectedItem = 1;
    // The finger carries a copy; the copy stays where it was until the first move.
    reorderChild(nozzleCopy, Z_HINT);
}

void Level_Screen_6::oilTouchMoved() {
    if (currentStep != STEP_OIL || selectedItem != 1) return;
    nozzleCopy->setPosition(fingerPlus(NOZZLE_COPY_OFFSET));
    nozzleTip->setPosition(fingerPlus(NOZZLE_TIP_OFFSET));
    oilNozzle->setVisible(false);
    if (!nozzleTip->bounds().intersects(oilInletMarker->bounds())) return;
    placeAtDesign(hintRing[0], PARKED_POSITION);
    Method_1_pause();
}

void Level_Screen_6::oilTouchEnded() {
    // The nozzle let go short of the inlet: it is back at the machine at once, ready to grab.
    if (currentStep != STEP_OIL || selectedItem != 1) return;
    placeAtDesign(oilNozzle, homeOf(&Level_Screen_6::oilNozzle));
    oilNozzle->setVisible(true);
    placeAtDesign(hintRing[0], PARKED_POSITION);
    placeAtDesign(nozzleCopy, TOOL_PARKED_POSITION);
    placeAtDesign(nozzleTip, PARKED_POSITION);
    selectedItem = 0;
}

void Level_Screen_6::Method_1_pause() {
    takeInputLockWithMenu();
    // An absolute scale: the picture grows out of its corner to its own pixel size.
    oilFill->run(engine::scaleTo(OIL_FILL_GROW_TIME, 1.0f));
    callLater(&Level_Screen_6::Method_1_action, OIL_ACTION_DELAY);
}

void Level_Screen_6::Method_1_action(float) {
    oilFlow->setVisible(true);
    placeAtDesign(nozzleCopy, NOZZLE_PLUGGED_IN);
    placeAtDesign(oilFlow, OIL_FLOW_AT);
    oilFill->run(engine::FrameAnimation::create(framesOf(OIL_FILL_PATTERN), OIL_FRAME_DELAY, 1));
    callLater(&Level_Screen_6::Method_1_resume, OIL_RESUME_DELAY);
}

void Level_Screen_6::Method_1_resume(float) {
    liftInputLockWithMenu();
    ParticalCleanStars();
    oilFill->run(engine::scaleTo(OIL_FILL_SHRINK_TIME, 0.0f));
    oilFlow->setVisible(false);
    oilNozzle->setVisible(true);
    placeAtDesign(nozzleCopy, PARKED_POSITION);
    placeAtDesign(oilFlow, PARKED_POSITION);
    currentStep = STEP_TYRES;
    selectedItem = 0;
    callLater(&Level_Screen_6::Show_Tools_2, NEXT_TOOL_DELAY);
}

// --- step 2: the tyres, in either order ---------------------------------------------------------

void Level_Screen_6::pumpTouchBegan() {
    if (!grabs(STEP_TYRES, airPump)) return;
    placeAtDesign(hintRing[0], LEFT_VALVE_RING_AT);
    placeAtDesign(hintRing[1], RIGHT_VALVE_RING_AT);
    airPump->setScale(designScaleX, designScaleY);
    selectedItem = 2;
    reorderChild(airPump, Z_HINT);
}

void Level_Screen_6::pumpTouchMoved() {
    if (currentStep != STEP_TYRES || selectedItem != 2) return;
    // Above the line the pump stays where the last accepted move put it, and no valve is tested.
    if (touchLocation.y > PUMP_MOVE_LINE * visibleSize.height) return;
    airPump->setPosition(touchLocation);
    pumpTip->setPosition(fingerPlus(PUMP_TIP_OFFSET));
    // Two independent tests on the same event.
    if (valveDone[LEFT] == 0 && pumpTip->bounds().intersects(leftValveMarker->bounds())) startInflation(LEFT);
    if (valveDone[RIGHT] == 0 && pumpTip->bounds().intersects(rightValveMarker->bounds())) startInflation(RIGHT);
}

void Level_Screen_6::startInflation(int valve) {
    // Hidden as well as parked, so that the next grab of the pump shows only the other valve's ring.
    hintRing[valve]->setVisible(false);
    for (engine::Sprite* ring : hintRing) placeAtDesign(ring, PARKED_POSITION);
    valveDone[valve] = 1;
    inflatingWheel = valve + 1;
    Method_2_pause();
}

void Level_Screen_6::pumpTouchEnded() {
    if (currentStep != STEP_TYRES || selectedItem != 2) return;
    sendHome(airPump);
    for (engine::Sprite* ring : hintRing) placeAtDesign(ring, PARKED_POSITION);
    placeAtDesign(pumpTip, PARKED_POSITION);
    selectedItem = 0;
}

void Level_Screen_6::Method_2_pause() {
    takeInputLockWithMenu();
    placeAtDesign(airPump, kPumpBesideTyre[inflatingWheel == 1 ? 0 : 1]);
    airPump->run(engine::forever(engine::FrameAnimation::create(framesOf(PUMP_FRAME_PATTERN), PUMP_FRAME_DELAY, 1)));
    callLater(&Level_Screen_6::Method_2_action, TYRE_ACTION_DELAY);
}

void Level_Screen_6::Method_2_action(float) {
    // Five frames, and the tyre keeps the last one for the rest of the level.
    engine::Sprite* tyre = inflatingWheel == 1 ? leftWheel : rightWheel;
    tyre->run(engine::FrameAnimation::create(framesOf(WHEEL_FRAME_PATTERN), WHEEL_FRAME_DELAY, 1));
    callLater(&Level_Screen_6::Method_2_resume, TYRE_RESUME_DELAY);
}

void Level_Screen_6::Method_2_resume(float) {
    liftInputLockWithMenu();
    airPump->stopActions();
    airPump->setTexture(engine::format(PUMP_FRAME_PATTERN, 1));
    ParticalCleanStars();
    selectedItem = 0;
    sendHome(airPump);
    placeAtDesign(pumpTip, PARKED_POSITION);
    if (valveDone[LEFT] == 1 && valveDone[RIGHT] == 1) {
        currentStep = STEP_SHAMPOO;
        selectedItem = 0;
        callLater(&Level_Screen_6::Show_Tools_3, NEXT_TOOL_DELAY);
    }
}
