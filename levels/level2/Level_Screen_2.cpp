// Level 2's build: the room and its furnishings, the thumbnails, the side panel with its buttons
// and arrows, the camera and the next button, in the order they are drawn at equal z; and the
// intro's end.
#include "levels/level2/Level_Screen_2.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "levels/level2/Level2Layout.h"
#include "shell/Level_Screen.h"

using namespace level2;

void Level_Screen_2::setLevelStartValuesBeforeIntro() {
    for (int& open : categoryOpen) open = 0;
    for (int& page : thumbPage) page = 0;
}

void Level_Screen_2::setLevelStartValues() { categoryButtonPage = true; }

void Level_Screen_2::buildLevelContent() {
    // Both at z 0, so the wall is drawn over the room.
    roomBackground = addFullScreenSprite(ROOM_PICTURE);
    wallLayer = addFullScreenSprite(BUILD_WALL_PICTURE);
    for (const CategoryLayout& row : kCategories)
        if (row.decorItem >= 0)
            decorItem[row.decorItem] = addDesignSprite(row.itemPicture, row.itemPosition, Z_DECOR_ITEM);
    buildThumbs();
    buildControls();
}

void Level_Screen_2::buildThumbs() {
    for (const CategoryLayout& row : kCategories) {
        engine::Sprite** thumbs = decorThumb[row.category];
        for (int n = 1; n <= THUMB_COUNT; ++n)
            thumbs[n - 1] = addDesignSprite(engine::format(row.thumbPattern, n), PARKED_POSITION, Z_DECOR_THUMB);
    }
}

void Level_Screen_2::buildControls() {
    decorPanel = addDesignSprite(PANEL_PICTURE, PANEL_POSITION, Z_SIDE_PANEL);
    // The first page of buttons in the slots, the second parked.
    for (int i = 0; i < CATEGORY_COUNT; ++i) {
        const CategoryLayout& row = kCategories[i];
        const Vec2 place = i < SLOT_COUNT ? CATEGORY_SLOTS[i] : PARKED_POSITION;
        categoryButton[row.category] = addDesignSprite(row.buttonPicture, place, Z_SIDE_PANEL);
    }
    cameraButton = addDesignSprite(CAMERA_PICTURE, CAMERA_POSITION, Z_SIDE_PANEL);
    // The first page has none before it.
    categoryUpArrow = addDesignSprite(UP_PICTURE, CATEGORY_UP_POSITION, Z_SIDE_PANEL);
    categoryUpArrow->setOpacity(DIM_OPACITY);
    categoryDownArrow = addDesignSprite(DOWN_PICTURE, CATEGORY_DOWN_POSITION, Z_SIDE_PANEL);
    thumbUpArrow = addDesignSprite(UP_PICTURE, PARKED_POSITION, Z_SIDE_PANEL);
    thumbDownArrow = addDesignSprite(DOWN_PICTURE, PARKED_POSITION, Z_SIDE_PANEL);
    nextButton = addDesignSprite(NEXT_PICTURE, NEXT_POSITION, Z_END_PANEL);
}

engine::Sprite* Level_Screen_2::itemOf(DecorCategory category) const {
    const int index = layoutOf(category).decorItem;
    return index < 0 ? wallLayer : decorItem[index];
}

// --- intro's end and the way on ----------------------------------------------------------------

void Level_Screen_2::Character_stop(float) { currentStep = frameConfig.firstStep; }

void Level_Screen_2::GoNext(float) { fadeTo(Level_Screen::createScene()); }
