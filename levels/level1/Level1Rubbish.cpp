// Step 0: the rubbish is dragged, piece by piece, onto the bin's drop target and jumps in.
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level1Layout.h"
#include "levels/level1/Level_Screen_1.h"

using namespace level1;

void Level_Screen_1::rubbishTouchBegan() {
    if (currentStep != STEP_RUBBISH) return;
    // Independent tests: every piece under the finger rises, the highest-numbered is held.
    for (int i = 1; i <= RUBBISH_COUNT; ++i) {
        engine::Sprite* piece = rubbishPiece[i - 1];
        if (!piece->bounds().contains(touchLocation)) continue;
        parkHand(handHint);
        selectedItem = i;
        reorderChild(piece, Z_HINT);
    }
}

void Level_Screen_1::rubbishTouchMoved() {
    if (currentStep != STEP_RUBBISH) return;
    for (int i = 1; i <= RUBBISH_COUNT; ++i) {
        if (selectedItem != i) continue;
        engine::Sprite* piece = rubbishPiece[i - 1];
        binTop->setVisible(false);
        piece->setPosition(touchLocation);
        if (piece->bounds().intersects(binMarker->bounds())) {
            cleanedFlags[FLAG_RUBBISH + i - 1] = 1;
            Method_0_pause();
        }
    }
}

void Level_Screen_1::rubbishTouchEnded() {
    if (currentStep != STEP_RUBBISH) return;
    for (int i = 1; i <= RUBBISH_COUNT; ++i) {
        if (selectedItem != i) continue;
        binTop->setVisible(true);
        rubbishPiece[i - 1]->run(engine::moveTo(RUBBISH_RETURN_TIME, designPoint(kRubbishHome[i - 1])));
        selectedItem = 0;
    }
}

void Level_Screen_1::Method_0_pause() {
    takeInputLockWithMenu();
    reorderChild(binFront, Z_BIN_FRONT_DROPPING);
    engine::Sprite* piece = rubbishPiece[selectedItem - 1];
    // Three actions together: it arcs into the bin, turning, and shrinks to nothing as it lands.
    piece->run(engine::hopTo(DROP_TIME, designPoint(BIN_LANDING_POINT), DROP_JUMP_HEIGHT, 1));
    piece->run(engine::turnBy(DROP_TIME, DROP_TURN_DEGREES));
    piece->run(engine::scaleBy(DROP_TIME, 0.0f));
    callLater(&Level_Screen_1::Method_0_resume, DROP_TIME);
}

void Level_Screen_1::Method_0_resume(float) {
    liftInputLockWithMenu();
    binTop->setVisible(true);
    reorderChild(binFront, Z_BIN_FRONT);
    if (flagsDone(FLAG_RUBBISH, FLAG_RUBBISH + RUBBISH_COUNT - 1)) {
        ParticalCleanStars();
        Panel_Show();
        offerTool(nullptr, HAND_Y_BRUSH);   // the brush thumbnail has pulsed since the build
        currentStep = STEP_BRUSH;
    }
    // Also when the step goes on: a touch that ended during the drop never reached the level.
    selectedItem = 0;
}
