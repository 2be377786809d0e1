// Level 4's build: the background, the baskets, the clothes, the loads, the machine, the powder
// and the hand, in the order they are drawn at equal z; the intro's end; the touch handlers'
// order; and the panel routine.
#include "levels/level4/Level_Screen_4.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level4/Level4Layout.h"

using namespace level4;

void Level_Screen_4::setLevelStartValues() {
    selectedItem = 0;
    for (int& flag : sorted) flag = 0;
    washState[COLOURED] = WASH_DIRTY;
    washState[WHITE] = WASH_DIRTY;
    // The machine starts empty, so that the first dirty load can be taken.
    machineEmpty = true;
    loadInMachine = 0;
}

void Level_Screen_4::buildLevelContent() {
    background = engine::Sprite::create(BACKGROUND_PICTURE);
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    background->setScale(designScaleX, designScaleY);
    addChild(background);
    buildBaskets();
    buildClothes();
    buildLoads();
    buildMachine();
    buildPowder();
    handHint = addHandHint(PARKED_POSITION);
}

void Level_Screen_4::buildBaskets() {
    for (int form : {COLOURED, WHITE}) {
        const LoadForm& f = LOAD_FORMS[form];
        basketBack[form] = addDesignSprite(f.basketBackPicture, BASKET_POINT, f.basketBackZ);
        basketFront[form] = addDesignSprite(f.basketFrontPicture, BASKET_POINT, f.basketFrontZ);
    }
    for (int form : {COLOURED, WHITE})
        basketMarker[form] = addDesignSprite(MARKER_PICTURE, LOAD_FORMS[form].markerPoint, Z_HIDDEN_MARKER);
}

void Level_Screen_4::buildClothes() {
    for (int i = 1; i <= CLOTH_COUNT; ++i)
        pileCloth[i - 1] = addDesignSprite(engine::format(CLOTH_PATTERN, i), homePosition(i), Z_PILE_CLOTH);
    for (engine::Sprite*& probe : clothProbe) probe = addDesignSprite(MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER);
}

void Level_Screen_4::buildLoads() {
    for (int form : {COLOURED, WHITE}) {
        const LoadForm& f = LOAD_FORMS[form];
        laundryLoad[form] = addDesignSprite(f.dirtyPicture, f.markerPoint, f.inBasketZ);
        laundryLoad[form]->setVisible(false);
    }
    for (engine::Sprite*& probe : loadProbe) probe = addDesignSprite(MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER);
}

void Level_Screen_4::buildMachine() {
    machineBody = addDesignSprite(BODY_CLOSED, MACHINE_POINT, Z_MACHINE);
    machineLid = addDesignSprite(LID_CLOSED, MACHINE_POINT, Z_MACHINE_LID);
    powderDrawer = addDesignSprite(DRAWER_AT_REST, MACHINE_POINT, Z_MACHINE);
    startSwitch = addDesignSprite(SWITCH_READY, SWITCH_POINT, Z_MACHINE);
    for (engine::Sprite* part : {machineBody, machineLid, powderDrawer, startSwitch}) part->setVisible(false);
    drumMarker = addDesignSprite(MARKER_PICTURE, DRUM_POINT, Z_HIDDEN_MARKER);
}

void Level_Screen_4::buildPowder() {
    for (int form : {COLOURED, WHITE})
        powderBox[form] = addDesignSprite(LOAD_FORMS[form].boxClosed, LOAD_FORMS[form].boxHomePosition, Z_POWDER_BOX);
    pourMarker = addDesignSprite(MARKER_PICTURE, POUR_POINT, Z_HIDDEN_MARKER);
    for (engine::Sprite*& probe : powderProbe)
        probe = addDesignSprite(MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER);
    for (int form : {COLOURED, WHITE}) {
        // The powder emits from the build on; it is seen only while it is shown at the drawer.
        engine::ParticleSystem* powder = engine::ParticleSystem::create(LOAD_FORMS[form].particleFile);
        placeAtDesign(powder, PARKED_POSITION);
        powder->setVisible(false);
        powder->setScale(designScaleY);
        addChild(powder, Z_WORK_PARTICLE);
        workParticle[form] = powder;
    }
}

// --- intro's end and the level's end -----------------------------------------------------------

void Level_Screen_4::Character_stop(float) {
    // The first leg goes to where the hand already is: it rests a second before it glides.
    startHandHint(handHint, HAND_SORT_FROM, HAND_SORT_FROM, HAND_SORT_TO, HAND_LEG);
    currentStep = frameConfig.firstStep;
}

void Level_Screen_4::Method_7() {
    if (washState[COLOURED] != WASH_RETURNED || washState[WHITE] != WASH_RETURNED) return;
    currentStep = STEP_COMPLETE;
    selectedItem = 0;
    // No lock on the way to the panel: touches in between find no target.
    callLater(&Level_Screen_4::Show_Final_Screen, frameConfig.panelRoutineDelay);
}

void Level_Screen_4::Show_Final_Screen(float) { runPanelRoutine(); }

// --- touch handlers: step 1's blocks, then those of steps 2 to 5 ---------------------------------

void Level_Screen_4::levelTouchBegan() {
    sortingTouchBegan();
    loadTouchBegan();
    powderTouchBegan();
    switchTouchBegan();
}

void Level_Screen_4::levelTouchMoved() {
    sortingTouchMoved();
    // In the order 101, 111, 102, 112, then the boxes.
    for (int form : {COLOURED, WHITE}) {
        dirtyLoadMoved(form);
        cleanLoadMoved(form);
    }
    for (int form : {COLOURED, WHITE}) powderBoxMoved(form);
}

void Level_Screen_4::levelTouchEnded() {
    sortingTouchEnded();
    for (int form : {COLOURED, WHITE}) {
        dirtyLoadDropped(form);
        cleanLoadDropped(form);
    }
    for (int form : {COLOURED, WHITE}) powderBoxDropped(form);
}
