// Steps 2 to 5: each load is carried into the drum, given its own powder, washed by the start
// switch and carried back clean to its basket. The moves into the drum, the pouring and the
// washing are chains of one-shot timers under the input lock.
#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level4/Level4Layout.h"
#include "levels/level4/Level_Screen_4.h"

using namespace level4;

void Level_Screen_4::setMachineOpen(bool open) {
    machineBody->setTexture(open ? BODY_OPEN : BODY_CLOSED);
    machineLid->setTexture(open ? LID_OPEN : LID_CLOSED);
}

// --- step 2: the loads ---------------------------------------------------------------------------

void Level_Screen_4::loadTouchBegan() {
    if (currentStep != STEP_LOADS) return;
    // The white load alone is considered wherever its box holds the touch.
    if (laundryLoad[WHITE]->bounds().contains(touchLocation))
        takeLoad(WHITE);
    else if (laundryLoad[COLOURED]->bounds().contains(touchLocation))
        takeLoad(COLOURED);
}

void Level_Screen_4::takeLoad(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    int taken = 0;
    if (washState[form] == WASH_DIRTY && machineEmpty) taken = f.dirtyItem;
    if (washState[form] == WASH_IN_MACHINE && !machineEmpty) taken = f.cleanItem;
    if (taken == 0) return;
    // A load taken while it glides home or back into the drum must not be carried on by that glide.
    laundryLoad[form]->stopActions();
    takenSinceReorder[form] = true;
    selectedItem = taken;
}

void Level_Screen_4::dirtyLoadMoved(int form) {
    if (currentStep != STEP_LOADS || selectedItem != LOAD_FORMS[form].dirtyItem) return;
    setMachineOpen(true);
    laundryLoad[form]->setPosition(touchLocation);
    loadProbe[form]->setPosition(touchLocation);
    reorderChild(laundryLoad[form], Z_HINT);
    // Through a local: the sanitizer build's optimiser takes the table's member pointer for unset.
    const PauseMember intoDrum = LOAD_FORMS[form].intoDrum;
    if (loadProbe[form]->bounds().intersects(drumMarker->bounds())) (this->*intoDrum)();
}

void Level_Screen_4::cleanLoadMoved(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    if (currentStep != STEP_LOADS || selectedItem != f.cleanItem) return;
    engine::Sprite* load = laundryLoad[form];
    load->setPosition(touchLocation);
    loadProbe[form]->setPosition(touchLocation);
    load->run(engine::scaleTo(RETURN_TIME, CARRIED_SCALE));
    reorderChild(load, Z_HINT);
    // Only the load's own basket is tested.
    const engine::Sprite* marker = basketMarker[form];
    if (!loadProbe[form]->bounds().intersects(marker->bounds())) return;
    setMachineOpen(false);
    machineEmpty = true;
    washState[form] = WASH_RETURNED;
    selectedItem = 0;
    reorderChild(load, f.inBasketZ);
    load->setPosition(marker->position());
    Method_7();
}

void Level_Screen_4::dirtyLoadDropped(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    if (currentStep != STEP_LOADS || selectedItem != f.dirtyItem) return;
    setMachineOpen(false);
    // Home is the basket marker's point.
    laundryLoad[form]->run(engine::moveTo(RETURN_TIME, designPoint(f.markerPoint)));
    placeAtDesign(loadProbe[form], PARKED_POSITION);
    takenSinceReorder[COLOURED] = takenSinceReorder[WHITE] = false;
    callLater(&Level_Screen_4::Bunch_Reorder, RETURN_TIME);
    selectedItem = 0;
}

void Level_Screen_4::cleanLoadDropped(int form) {
    if (currentStep != STEP_LOADS || selectedItem != LOAD_FORMS[form].cleanItem) return;
    // Back into the drum; the machine stays open.
    engine::Sprite* load = laundryLoad[form];
    reorderChild(load, Z_IN_MACHINE);
    load->run(engine::scaleTo(RETURN_TIME, DRUM_SCALE));
    load->run(engine::moveTo(RETURN_TIME, drumMarker->position()));
    selectedItem = 0;
}

void Level_Screen_4::Bunch_Reorder(float) {
    for (int form : {COLOURED, WHITE})
        if (!takenSinceReorder[form]) reorderChild(laundryLoad[form], LOAD_FORMS[form].inBasketZ);
}

// --- into the drum -------------------------------------------------------------------------------

void Level_Screen_4::Touch_Pause_1() { intoDrumPause(COLOURED); }
void Level_Screen_4::Touch_Pause_2() { intoDrumPause(WHITE); }
void Level_Screen_4::Touch_Resume_1(float) { intoDrumResume(COLOURED); }
void Level_Screen_4::Touch_Resume_2(float) { intoDrumResume(WHITE); }

void Level_Screen_4::intoDrumPause(int form) {
    takeInputLock();
    engine::Sprite* load = laundryLoad[form];
    load->run(engine::scaleTo(INTO_DRUM_TIME, DRUM_SCALE));
    load->run(engine::moveTo(INTO_DRUM_TIME, drumMarker->position()));
    callLater(LOAD_FORMS[form].intoDrumResume, INTO_DRUM_TIME);
}

void Level_Screen_4::intoDrumResume(int form) {
    liftInputLock();
    reorderChild(laundryLoad[form], Z_IN_MACHINE);
    setMachineOpen(false);
    powderDrawer->setTexture(DRAWER_LOAD_IN);
    attentionPulse(powderBox[form]);
    currentStep = LOAD_FORMS[form].powderStep;
    selectedItem = 0;
}

// --- steps 3 and 4: the powder -------------------------------------------------------------------

void Level_Screen_4::powderTouchBegan() {
    for (int form : {COLOURED, WHITE}) {
        const LoadForm& f = LOAD_FORMS[form];
        // Only the box of the step in force is tested.
        if (currentStep != f.powderStep || !powderBox[form]->bounds().contains(touchLocation)) continue;
        startHandHint(handHint, HAND_POUR_FROM, HAND_POUR_TO, HAND_POUR_FROM, HAND_LEG);
        // Ends the pulse wherever it has reached; the scale is not reset.
        powderBox[form]->stopActions();
        selectedItem = f.boxItem;
        reorderChild(powderBox[form], Z_HINT);
    }
}

void Level_Screen_4::powderBoxMoved(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    if (currentStep != f.powderStep || selectedItem != f.boxItem) return;
    powderBox[form]->setTexture(f.boxOpen);
    powderBox[form]->setPosition(touchLocation);
    powderProbe[form]->setPosition(touchLocation);
    if (!powderProbe[form]->bounds().intersects(pourMarker->bounds())) return;
    parkHand(handHint);
    (this->*f.pour)();
}

void Level_Screen_4::powderBoxDropped(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    if (currentStep != f.powderStep || selectedItem != f.boxItem) return;
    parkHand(handHint);
    // It keeps its raised draw order and does not pulse again.
    sendPowderBoxHome(form);
    selectedItem = 0;
}

void Level_Screen_4::sendPowderBoxHome(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    powderBox[form]->setTexture(f.boxClosed);
    powderBox[form]->setRotation(0);
    powderBox[form]->run(engine::moveTo(RETURN_TIME, designPoint(f.boxHomePosition)));
    placeAtDesign(powderProbe[form], PARKED_POSITION);
}

void Level_Screen_4::Method_1_Pause() { pourPause(COLOURED); }
void Level_Screen_4::Method_2_Pause() { pourPause(WHITE); }
void Level_Screen_4::Method_1_Action(float) { pourShow(COLOURED); }
void Level_Screen_4::Method_2_Action(float) { pourShow(WHITE); }
void Level_Screen_4::Method_1_Action_1(float) { pourEnd(COLOURED); }
void Level_Screen_4::Method_2_Action_1(float) { pourEnd(WHITE); }
void Level_Screen_4::Method_1_Resume(float) { pourResume(COLOURED); }
void Level_Screen_4::Method_2_Resume(float) { pourResume(WHITE); }

void Level_Screen_4::pourPause(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    takeInputLock();
    placeAtDesign(workParticle[form], POURING_PARTICLE_POINT);
    placeAtDesign(powderBox[form], POURING_BOX_POINT);
    powderBox[form]->run(engine::turnBy(POUR_TURN_TIME, POUR_TURN_DEGREES));
    callLater(f.pourShow, POUR_SHOW_AT);
    callLater(f.pourEnd, POUR_END_AT);
    callLater(f.pourResume, POUR_RESUME_AT);
}

void Level_Screen_4::pourShow(int form) { workParticle[form]->setVisible(true); }

void Level_Screen_4::pourEnd(int form) {
    workParticle[form]->setVisible(false);
    placeAtDesign(workParticle[form], PARKED_POSITION);
    powderBox[form]->run(engine::turnBy(POUR_TURN_TIME, -POUR_TURN_DEGREES));
    powderDrawer->setTexture(LOAD_FORMS[form].drawerPouring);
}

void Level_Screen_4::pourResume(int form) {
    const LoadForm& f = LOAD_FORMS[form];
    liftInputLock();
    powderDrawer->setTexture(f.drawerAfter);
    sendPowderBoxHome(form);
    attentionPulse(startSwitch);
    loadInMachine = f.machineLoad;
    currentStep = STEP_WASHING;
    selectedItem = 0;
}

// --- step 5: the wash ----------------------------------------------------------------------------

void Level_Screen_4::switchTouchBegan() {
    if (currentStep != STEP_WASHING || !startSwitch->bounds().contains(touchLocation)) return;
    // Ends the switch's pulse wherever it has reached.
    startSwitch->stopActions();
    startSwitch->setTexture(SWITCH_RUNNING);
    Machine_Pause();
}

void Level_Screen_4::Machine_Pause() {
    takeInputLock();
    for (int form : {COLOURED, WHITE})
        if (loadInMachine == LOAD_FORMS[form].machineLoad)
            laundryLoad[form]->run(engine::forever(engine::turnBy(SPIN_TURN_TIME, SPIN_DEGREES)));
    callLater(&Level_Screen_4::Machine_Resume, WASH_TIME);
}

void Level_Screen_4::Machine_Resume(float) {
    liftInputLock();
    startSwitch->setTexture(SWITCH_READY);
    powderDrawer->setTexture(DRAWER_AT_REST);
    setMachineOpen(true);
    for (int form : {COLOURED, WHITE}) {
        if (loadInMachine != LOAD_FORMS[form].machineLoad) continue;
        // The spin ends where it stands; the rotation is not reset.
        laundryLoad[form]->stopActions();
        laundryLoad[form]->setTexture(LOAD_FORMS[form].cleanPicture);
        washState[form] = WASH_IN_MACHINE;
    }
    machineEmpty = false;
    currentStep = STEP_LOADS;
    selectedItem = 0;
}
