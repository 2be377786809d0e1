// Step 1: paging the line with the two arrows, picking a cloth from the panel, dragging it and
// hanging it on its own place, or letting it go back to the panel.
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "levels/level5/Level5Layout.h"
#include "levels/level5/Level_Screen_5.h"

using namespace level5;

void Level_Screen_5::levelTouchBegan() {
    if (currentStep != STEP_HANGING) return;
    // Three independent tests, in this order.
    if (ropeNextArrow->bounds().contains(touchLocation)) {
        if (ropePage + 1 < PAGE_COUNT) showPage(ropePage + 1);
    }
    if (ropeBackArrow->bounds().contains(touchLocation)) {
        if (ropePage > 0) showPage(ropePage - 1);
    }
    // The highest number first: where a free thumbnail of the batch on the panel lies over an
    // older, hidden one, the free one is picked.
    for (int i = CLOTH_COUNT; i >= 1; --i) {
        if (!clothThumb[i]->bounds().contains(touchLocation)) continue;
        if (clothHung[i] == 0) selectedItem = i;
        break;
    }
}

void Level_Screen_5::showPage(int page) {
    const int left = ropePage;
    ropePage = page;
    Touch_Pause();
    ropeBackArrow->setOpacity(page == 0 ? DIM_OPACITY : FULL_OPACITY);
    ropeNextArrow->setOpacity(page == PAGE_COUNT - 1 ? DIM_OPACITY : FULL_OPACITY);
    rope->run(engine::moveTo(PAGE_STEP_TIME, designPoint({ROPE_FIRST_PAGE_X - PAGE_WIDTH * page, ROPE_Y})));
    // The clothes of the page left and of the new page, hung or still hidden, then their dots;
    // the other two pages stay where they wait.
    auto moving = [&](int cloth) { return pageOf(cloth) == left || pageOf(cloth) == page; };
    for (int i = 1; i <= CLOTH_COUNT; ++i)
        if (moving(i)) hungCloth[i]->run(engine::moveTo(PAGE_STEP_TIME, designPoint(linePlace(i))));
    for (int i = 1; i <= CLOTH_COUNT; ++i)
        if (moving(i)) targetDot[i]->run(engine::moveTo(PAGE_STEP_TIME, designPoint(linePlace(i))));
}

void Level_Screen_5::Touch_Pause() {
    takeInputLock();
    callLater(&Level_Screen_5::Touch_Resume, PAGE_STEP_TIME);
}

void Level_Screen_5::Touch_Resume(float) { liftInputLock(); }

void Level_Screen_5::levelTouchMoved() {
    if (currentStep != STEP_HANGING || selectedItem == 0) return;
    const int i = selectedItem;
    clothThumb[i]->setVisible(false);
    dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, DRAG_CLOTH_HELD_SCALE));
    dragCloth[i]->setPosition(touchLocation);
    dragDot[i]->setPosition(touchLocation);
    // Only the held cloth's own place counts.
    if (!dragDot[i]->bounds().intersects(targetDot[i]->bounds())) return;
    hungCloth[i]->setVisible(true);
    dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, DRAG_CLOTH_REST_SCALE));
    placeAtDesign(dragCloth[i], PARKED_POSITION);
    clothHung[i] = 1;
    selectedItem = 0;
    Method_Step_1();
}

void Level_Screen_5::levelTouchEnded() {
    if (currentStep != STEP_HANGING || selectedItem == 0) return;
    // Let go without hanging: the thumbnail never left its point on the panel.
    const int i = selectedItem;
    clothThumb[i]->setVisible(true);
    dragCloth[i]->run(engine::scaleTo(DRAG_CLOTH_SCALE_TIME, DRAG_CLOTH_REST_SCALE));
    placeAtDesign(dragCloth[i], PARKED_POSITION);
    placeAtDesign(dragDot[i], PARKED_POSITION);
    selectedItem = 0;
}
