#pragma once
// Level 5, hanging clothes: sixteen dry clothes come onto the panel four at a time; the player
// pages the four-screen clothes line with the two arrows and drags each cloth onto its own place
// on the line. When all sixteen hang, the level-complete panel slides in.
#include "levels/frame/LevelFrame.h"
#include "levels/level6/Level_Screen_6.h"
#include "shell/Level_Screen.h"

namespace engine {
class Sprite;
}

class Level_Screen_5 : public LevelFrame<Level_Screen_5> {
public:
    static constexpr int STEP_HANGING = 1;
    static constexpr int STEP_COMPLETE = 7;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = -450,
        .menuZ = 1000,
        .characterPlacement = IntroCharacterPlacement::WithinContent,
        .characterZ = 0,
        .characterBodyY = 275,
        .characterEyeY = 362,
        .firstStep = STEP_HANGING,
        .hasCompletePanel = true,
        .stepComplete = STEP_COMPLETE,
        .panelRoutineDelay = 1.0f,
        .nextScene = &Level_Screen_6::createScene,
    };

    static constexpr int CLOTH_COUNT = 16;
    static constexpr int CLOTHES_PER_PAGE = 4;
    static constexpr int PAGE_COUNT = 4;

    // --- state (per-cloth arrays are indexed by the cloth number 1-16; index 0 is unused) -----
    int selectedItem = 0;
    int ropePage = 0;
    int thumbBatch = 0;
    int clothHung[CLOTH_COUNT + 1] = {};

    engine::Sprite* background = nullptr;
    engine::Sprite* rope = nullptr;
    engine::Sprite* clothPanel = nullptr;
    engine::Sprite* ropeNextArrow = nullptr;
    engine::Sprite* ropeBackArrow = nullptr;
    engine::Sprite* clothThumb[CLOTH_COUNT + 1] = {};
    engine::Sprite* hungCloth[CLOTH_COUNT + 1] = {};
    engine::Sprite* dragCloth[CLOTH_COUNT + 1] = {};
    engine::Sprite* dragDot[CLOTH_COUNT + 1] = {};
    engine::Sprite* targetDot[CLOTH_COUNT + 1] = {};

    // --- the level's members ---------------------------------------------------------------
    void Character_stop(float delay);
    void Touch_Pause();
    void Touch_Resume(float delay);
    void Show_Thumb(float delay);
    void Method_Step_1();
    void Show_Final_Screen(float delay);

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValuesBeforeIntro();
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();

    // The page (0-3) that cloth i (1-16) belongs to.
    static constexpr int pageOf(int cloth) { return (cloth - 1) / CLOTHES_PER_PAGE; }

private:
    // The page step to page `page`: locks input, sets the arrows' opacities and slides the line,
    // with the clothes and target dots of the page left and of the new page.
    void showPage(int page);
    // Where cloth i and its target dot stand while `ropePage` is on screen (design units).
    engine::Vec2 linePlace(int cloth) const;
    bool allHung(int lastCloth) const;
};
