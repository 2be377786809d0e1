// Level 5's build: the backdrop, the line, the character, the panel, the clothes in their four
// forms and the arrows, in the order they are drawn at equal z; the intro's end, the batches of
// thumbnails, the progress check and the panel routine.
#include "levels/level5/Level_Screen_5.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "levels/level5/Level5Layout.h"

using namespace level5;

void Level_Screen_5::setLevelStartValuesBeforeIntro() {
    ropePage = 0;
    thumbBatch = 0;
}

void Level_Screen_5::setLevelStartValues() {
    selectedItem = 0;
    for (int& hung : clothHung) hung = 0;
}

void Level_Screen_5::buildLevelContent() {
    background = engine::Sprite::create(BACKGROUND_PICTURE);
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    background->setScale(designScaleX, designScaleY);
    addChild(background);
    rope = addDesignSprite(ROPE_PICTURE, {ROPE_FIRST_PAGE_X, ROPE_Y}, 0);
    if (const float pixels = rope->size().width; pixels > 0) {
        const float toFourPages = ROPE_DESIGN_WIDTH / pixels;
        rope->setScale(toFourPages * designScaleX, toFourPages * designScaleY);
    }
    // Between the line and the panel, so that the panel covers the character where they meet.
    addIntroCharacter();
    clothPanel = addDesignSprite(PANEL_PICTURE, PANEL_AT, 0);

    for (int i = 1; i <= CLOTH_COUNT; ++i)
        clothThumb[i] = addDesignSprite(engine::format(THUMB_PATTERN, i), PARKED_POSITION, Z_THUMB);
    for (int i = 1; i <= CLOTH_COUNT; ++i) dragDot[i] = addDesignSprite(DOT_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER);
    for (int i = 1; i <= CLOTH_COUNT; ++i) {
        hungCloth[i] = addDesignSprite(engine::format(CLOTH_PATTERN, i), linePlace(i), Z_CLOTH);
        hungCloth[i]->setVisible(false);
    }
    for (int i = 1; i <= CLOTH_COUNT; ++i)
        dragCloth[i] =
            addDesignSprite(engine::format(CLOTH_PATTERN, i), PARKED_POSITION, Z_CLOTH, DRAG_CLOTH_REST_SCALE);
    for (int i = 1; i <= CLOTH_COUNT; ++i) targetDot[i] = addDesignSprite(DOT_PICTURE, linePlace(i), Z_HIDDEN_MARKER);

    ropeNextArrow = addDesignSprite(NEXT_ARROW_PICTURE, NEXT_ARROW_AT, Z_ARROW);
    ropeNextArrow->setOpacity(FULL_OPACITY);
    // Page 0 has no page before it.
    ropeBackArrow = addDesignSprite(BACK_ARROW_PICTURE, BACK_ARROW_AT, Z_ARROW);
    ropeBackArrow->setOpacity(DIM_OPACITY);
}

engine::Vec2 Level_Screen_5::linePlace(int cloth) const {
    const int page = pageOf(cloth);
    const float side = page < ropePage ? -1.0f : page > ropePage ? 1.0f : 0.0f;
    return {LINE_SLOTS[cloth].x + side * PAGE_WIDTH, LINE_SLOTS[cloth].y};
}

bool Level_Screen_5::allHung(int lastCloth) const {
    for (int i = 1; i <= lastCloth; ++i)
        if (clothHung[i] != 1) return false;
    return true;
}

void Level_Screen_5::Character_stop(float) {
    currentStep = frameConfig.firstStep;
    // The first batch reaches the panel on the next frame.
    callLater(&Level_Screen_5::Show_Thumb, 0);
}

void Level_Screen_5::Show_Thumb(float) {
    const int first = thumbBatch * CLOTHES_PER_PAGE + 1;
    for (int k = 0; k < CLOTHES_PER_PAGE; ++k)
        placeAtDesign(clothThumb[first + k], {BATCH_X[thumbBatch][k], PANEL_SLOT_Y});
}

void Level_Screen_5::Method_Step_1() {
    if (allHung(CLOTH_COUNT)) {
        Clean_Part();
        currentStep = STEP_COMPLETE;
        callLater(&Level_Screen_5::Show_Final_Screen, frameConfig.panelRoutineDelay);
        return;
    }
    // Each later hang within a batch asks again for the same batch, which changes nothing.
    for (int batch = PAGE_COUNT - 1; batch >= 1; --batch) {
        if (!allHung(batch * CLOTHES_PER_PAGE)) continue;
        thumbBatch = batch;
        callLater(&Level_Screen_5::Show_Thumb, NEXT_BATCH_DELAY);
        return;
    }
}

void Level_Screen_5::Show_Final_Screen(float) { runPanelRoutine(); }
