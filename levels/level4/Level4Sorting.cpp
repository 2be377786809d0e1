// Step 1: the twenty clothes are dragged, one at a time, from their piles into the basket of
// their colour; a cloth counts the moment its probe meets its own basket's marker.
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "levels/level4/Level4Layout.h"
#include "levels/level4/Level_Screen_4.h"

using namespace level4;

void Level_Screen_4::sortingTouchBegan() {
    if (currentStep != STEP_SORTING) return;
    // Every touch of the step ends the demonstration, whether or not it hits a cloth.
    parkHand(handHint);
    // From the top of the piles down; the first box that holds the touch ends the search, so a
    // cloth already in its basket takes the touch and nothing is taken.
    for (int i = CLOTH_COUNT; i >= 1; --i) {
        engine::Sprite* cloth = pileCloth[i - 1];
        if (!cloth->bounds().contains(touchLocation)) continue;
        if (sorted[i - 1] == 0) {
            // A cloth taken while it glides home must not be carried on by that glide.
            cloth->stopActions();
            selectedItem = i;
        }
        return;
    }
}

void Level_Screen_4::sortingTouchMoved() {
    if (currentStep != STEP_SORTING || selectedItem < 1 || selectedItem > CLOTH_COUNT) return;
    const int i = selectedItem;
    engine::Sprite* cloth = pileCloth[i - 1];
    cloth->setPosition(touchLocation);
    clothProbe[i - 1]->setPosition(touchLocation);
    // Only the cloth's own basket is tested: over the other one it simply follows the finger.
    const int form = CLOTH_BASKET[i];
    const engine::Sprite* marker = basketMarker[form];
    if (!clothProbe[i - 1]->bounds().intersects(marker->bounds())) return;
    reorderChild(cloth, LOAD_FORMS[form].inBasketZ);
    cloth->setPosition(marker->position());
    sorted[i - 1] = 1;
    selectedItem = 0;
    Method_Step_1();
}

void Level_Screen_4::sortingTouchEnded() {
    if (currentStep != STEP_SORTING || selectedItem < 1 || selectedItem > CLOTH_COUNT) return;
    const int i = selectedItem;
    pileCloth[i - 1]->run(engine::moveTo(RETURN_TIME, designPoint(homePosition(i))));
    placeAtDesign(clothProbe[i - 1], PARKED_POSITION);
    selectedItem = 0;
}

void Level_Screen_4::Method_Step_1() {
    for (int flag : sorted)
        if (flag != 1) return;
    Clean_Part();
    for (engine::Sprite* cloth : pileCloth) cloth->setVisible(false);
    for (engine::Sprite* shown :
         {laundryLoad[COLOURED], laundryLoad[WHITE], machineBody, startSwitch, machineLid, powderDrawer})
        shown->setVisible(true);
    currentStep = STEP_LOADS;
}
