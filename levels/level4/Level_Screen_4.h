#pragma once
// Level 4, the laundry: twenty clothes are sorted from four piles into a coloured and a white
// basket (step 1); then each load, in the order the player likes, is carried into the machine
// (2), given its own powder (3 coloured, 4 white), washed (5) and carried back clean (2); when
// both clean loads are back (7) the level-complete panel slides in.
#include "levels/frame/LevelFrame.h"
#include "shell/Level_Screen.h"

namespace engine {
class ParticleSystem;
class Sprite;
}   // namespace engine

class Level_Screen_4 : public LevelFrame<Level_Screen_4> {
public:
    static constexpr int STEP_SORTING = 1;
    static constexpr int STEP_LOADS = 2;
    static constexpr int STEP_COLOUR_POWDER = 3;
    static constexpr int STEP_WHITE_POWDER = 4;
    static constexpr int STEP_WASHING = 5;
    static constexpr int STEP_COMPLETE = 7;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = -450,
        .menuZ = 1000,
        .characterPlacement = IntroCharacterPlacement::AfterContent,
        .characterZ = Z_CHARACTER,
        .characterBodyY = 275,
        .characterEyeY = 362,
        .firstStep = STEP_SORTING,
        .hasCompletePanel = true,
        .stepComplete = STEP_COMPLETE,
        .panelRoutineDelay = 1.5f,
        .nextScene = &Level_Screen::createScene,
    };

    static constexpr int CLOTH_COUNT = 20;
    // The two forms of every load-related node and member: index 0 coloured, 1 white.
    static constexpr int COLOURED = 0;
    static constexpr int WHITE = 1;

    // What the finger holds: 1-20 a cloth, then these; 0 nothing.
    static constexpr int DIRTY_COLOURED_LOAD = 101;
    static constexpr int DIRTY_WHITE_LOAD = 102;
    static constexpr int CLEAN_COLOURED_LOAD = 111;
    static constexpr int CLEAN_WHITE_LOAD = 112;
    static constexpr int COLOURED_POWDER_BOX = 201;
    static constexpr int WHITE_POWDER_BOX = 202;

    // washState of a load.
    static constexpr int WASH_DIRTY = 0;   // dirty, in its basket
    static constexpr int WASH_IN_MACHINE = 1;   // clean, inside the machine
    static constexpr int WASH_RETURNED = 2;   // clean, back in its basket

    // --- state (arrays are 0-based: pileCloth[i - 1] is cloth i, sorted[i - 1] its flag) ----
    int selectedItem = 0;
    int sorted[CLOTH_COUNT] = {};
    int washState[2] = {};
    bool machineEmpty = false;
    int loadInMachine = 0;
    // A load taken again after a missed drop asked for Bunch_Reorder: that reorder leaves it out,
    // so that it is not put back under the baskets' and machine's layers while carried.
    bool takenSinceReorder[2] = {};

    engine::Sprite* background = nullptr;
    engine::Sprite* basketBack[2] = {};
    engine::Sprite* basketFront[2] = {};
    engine::Sprite* basketMarker[2] = {};
    engine::Sprite* pileCloth[CLOTH_COUNT] = {};
    engine::Sprite* clothProbe[CLOTH_COUNT] = {};
    engine::Sprite* laundryLoad[2] = {};
    engine::Sprite* loadProbe[2] = {};
    engine::Sprite* machineBody = nullptr;
    engine::Sprite* machineLid = nullptr;
    engine::Sprite* powderDrawer = nullptr;
    engine::Sprite* startSwitch = nullptr;
    engine::Sprite* drumMarker = nullptr;
    engine::Sprite* powderBox[2] = {};
    engine::Sprite* pourMarker = nullptr;
    engine::Sprite* powderProbe[2] = {};
    engine::ParticleSystem* workParticle[2] = {};
    engine::Sprite* handHint = nullptr;

    // --- the level's members ---------------------------------------------------------------
    void Character_stop(float delay);
    void Method_Step_1();
    void Touch_Pause_1();
    void Touch_Resume_1(float delay);
    void Touch_Pause_2();
    void Touch_Resume_2(float delay);
    void Bunch_Reorder(float delay);
    void Method_1_Pause();
    void Method_1_Action(float delay);
    void Method_1_Action_1(float delay);
    void Method_1_Resume(float delay);
    void Method_2_Pause();
    void Method_2_Action(float delay);
    void Method_2_Action_1(float delay);
    void Method_2_Resume(float delay);
    void Machine_Pause();
    void Machine_Resume(float delay);
    void Method_7();
    void Show_Final_Screen(float delay);

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();

private:
    // Build, in the order of the content.
    void buildBaskets();
    void buildClothes();
    void buildLoads();
    void buildMachine();
    void buildPowder();

    // Step 1.
    void sortingTouchBegan();
    void sortingTouchMoved();
    void sortingTouchEnded();

    // Steps 2 to 5; `form` is COLOURED or WHITE.
    void loadTouchBegan();
    void takeLoad(int form);
    void dirtyLoadMoved(int form);
    void cleanLoadMoved(int form);
    void dirtyLoadDropped(int form);
    void cleanLoadDropped(int form);
    void powderTouchBegan();
    void powderBoxMoved(int form);
    void powderBoxDropped(int form);
    void switchTouchBegan();

    // The shared bodies of the coloured and white members.
    void intoDrumPause(int form);
    void intoDrumResume(int form);
    void pourPause(int form);
    void pourShow(int form);
    void pourEnd(int form);
    void pourResume(int form);

    // Body and lid together, both open or both closed.
    void setMachineOpen(bool open);
    // A box goes home closed and upright, and its probe is parked.
    void sendPowderBoxHome(int form);
};
