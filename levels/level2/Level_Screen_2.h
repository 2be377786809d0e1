#pragma once
// Level 2, decorating: the player furnishes a room freely from six categories of twelve variants,
// shown three at a time in a side panel; a camera saves the furnished room as a photo and tells
// the host app; the next button, on screen from the start, leads back to level selection.
#include <string>
#include <vector>

#include "levels/frame/LevelFrame.h"

namespace engine {
class Node;
class Sprite;
}   // namespace engine

class Level_Screen_2 : public LevelFrame<Level_Screen_2> {
public:
    // The furnishing categories. Their index orders categoryOpen, thumbPage, categoryButton and
    // decorThumb; what the player sees runs in screen order instead (Wall, Window, Bad, ...).
    enum DecorCategory { Wall = 0, Bad = 1, Window = 2, Cupbord = 3, H_light = 4, W_light = 5 };
    static constexpr int CATEGORY_COUNT = 6;
    static constexpr int THUMB_COUNT = 12;   // per category, numbered 1 to 12
    static constexpr int THUMB_PAGE_COUNT = 4;
    static constexpr int SLOT_COUNT = 3;   // thumbnails or buttons shown at a time
    static constexpr int DECOR_ITEM_COUNT = 5;

    // The only step after the intro: the level's controls react while it holds.
    static constexpr int STEP_DECORATING = 0;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = -450,
        .menuZ = 1000,
        .characterPlacement = IntroCharacterPlacement::AfterContent,
        .characterZ = Z_CHARACTER,
        .characterBodyY = 275,
        .characterEyeY = 362,
        .firstStep = STEP_DECORATING,
    };

    // --- state (arrays by DecorCategory index) ---------------------------------------------
    // True while the first page of category buttons (Wall, Window, Bad) is on screen.
    bool categoryButtonPage = false;
    // 1 for the category whose thumbnails the side panel shows, 0 for the others.
    int categoryOpen[CATEGORY_COUNT] = {};
    // The page (0-3) of each category's thumbnails.
    int thumbPage[CATEGORY_COUNT] = {};
    // Where the last photo was written: the app's writable folder and "/Image_Save.png".
    std::string photoFile;

    // --- sprites (plain pointers; the layer's node tree owns them) --------------------------
    engine::Sprite* roomBackground = nullptr;
    // The wall: the Wall category's furnishing.
    engine::Sprite* wallLayer = nullptr;
    // The window, bed, cupboard, hanging light and wall light, in that order.
    engine::Sprite* decorItem[DECOR_ITEM_COUNT] = {};
    // decorThumb[category][n - 1] is thumbnail n of the category.
    engine::Sprite* decorThumb[CATEGORY_COUNT][THUMB_COUNT] = {};
    engine::Sprite* decorPanel = nullptr;
    engine::Sprite* categoryButton[CATEGORY_COUNT] = {};
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* categoryUpArrow = nullptr;
    engine::Sprite* categoryDownArrow = nullptr;
    engine::Sprite* thumbUpArrow = nullptr;
    engine::Sprite* thumbDownArrow = nullptr;
    // nextButton is the frame's field: here a plain sprite on screen from the start.

    // --- the level's members ---------------------------------------------------------------
    void Character_stop(float delay);
    void GoNext(float delay);
    // Opens the side panel for a newly chosen category: first page, thumbnails parked.
    void side_pnl_show();
    // Draws the room without its controls into a picture file and tells the host app.
    void ScreenShot();

    // Park all twelve thumbnails of a category, or show its page 1 to 4.
    void Wall_Out();
    void Wall_Show_1();
    void Wall_Show_2();
    void Wall_Show_3();
    void Wall_Show_4();
    void Window_Out();
    void Window_Show_1();
    void Window_Show_2();
    void Window_Show_3();
    void Window_Show_4();
    void Bad_Out();
    void Bad_Show_1();
    void Bad_Show_2();
    void Bad_Show_3();
    void Bad_Show_4();
    void Cupbord_Out();
    void Cupbord_Show_1();
    void Cupbord_Show_2();
    void Cupbord_Show_3();
    void Cupbord_Show_4();
    void H_light_Out();
    void H_light_Show_1();
    void H_light_Show_2();
    void H_light_Show_3();
    void H_light_Show_4();
    void W_light_Out();
    void W_light_Show_1();
    void W_light_Show_2();
    void W_light_Show_3();
    void W_light_Show_4();

    // A new sparkle on a changed furnishing; earlier ones stay.
    void Partical_WALL();
    void Partical_BAD();
    void Partical_WINDOW();
    void Partical_CUPBORD();
    void Partical_H_LIGHT();
    void Partical_W_LIGHT();

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValuesBeforeIntro();
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();

    // The sprite that shows a category's furnishing (the wall for Wall).
    engine::Sprite* itemOf(DecorCategory category) const;

private:
    // Build.
    void buildThumbs();
    void buildControls();

    // Touch began.
    bool touched(const engine::Node* node) const;
    void pulse(engine::Node* node, float factor);
    void pageCategoryButtons();
    void showCategoryPage(int page);
    void openCategoryByButtons();
    void pageThumbsOn();
    void pageThumbsBack();
    // The open category (first in screen order whose flag is 1), or -1.
    int openCategory() const;

    // The page and sparkle families.
    void parkThumbs(DecorCategory category);
    void showThumbPage(DecorCategory category, int page);
    void sparkleOn(DecorCategory category);

    // The controls the photo leaves out, in the order they are hidden.
    std::vector<engine::Node*> photoControls() const;
};
