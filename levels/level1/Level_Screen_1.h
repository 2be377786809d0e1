#pragma once
// Level 1, room cleaning: bin seven pieces of rubbish (step 0), then brush the window (1), paint
// over four wall stains and a crack (2), dust three spiders (3) and mop four floor stains and two
// puddles (4); then the level-complete panel slides in.
#include "levels/frame/LevelFrame.h"
#include "shell/Level_Screen.h"

namespace engine {
class Sprite;
}

class Level_Screen_1 : public LevelFrame<Level_Screen_1> {
public:
    static constexpr int STEP_RUBBISH = 0;
    static constexpr int STEP_BRUSH = 1;
    static constexpr int STEP_COLOUR = 2;
    static constexpr int STEP_DUSTER = 3;
    static constexpr int STEP_MOP = 4;
    static constexpr int STEP_COMPLETE = 5;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = 450,
        .menuZ = 10,
        .characterPlacement = IntroCharacterPlacement::AfterContent,
        .characterZ = Z_CHARACTER,
        .characterBodyY = 275,
        .characterEyeY = 362,
        .firstStep = STEP_RUBBISH,
        .hasCompletePanel = true,
        .stepComplete = STEP_COMPLETE,
        .panelRoutineDelay = 1.0f,
        .nextScene = &Level_Screen::createScene,
    };

    static constexpr int RUBBISH_COUNT = 7;
    static constexpr int HINT_RING_COUNT = 5;
    static constexpr int CLEANED_FLAG_COUNT = 21;
    // cleanedFlags: 0-3 wall stains, 4 the crack, 5-7 spiders, 8-11 floor stains, 12-13
    // puddles, 14-20 rubbish pieces (the window has none: its step ends with it).
    static constexpr int FLAG_WALL_STAIN = 0;
    static constexpr int FLAG_CRACK = 4;
    static constexpr int FLAG_SPIDER = 5;
    static constexpr int FLAG_FLOOR_STAIN = 8;
    static constexpr int FLAG_PUDDLE = 12;
    static constexpr int FLAG_RUBBISH = 14;

    // --- state (arrays are 0-based: rubbishPiece[i - 1] is piece i) ------------------------
    int selectedItem = 0;
    engine::Sprite* handHint = nullptr;
    engine::Sprite* hintRing[HINT_RING_COUNT] = {};

    engine::Sprite* roomBackground = nullptr;
    engine::Sprite* binBack = nullptr;
    engine::Sprite* binFront = nullptr;
    engine::Sprite* binTop = nullptr;
    engine::Sprite* binMarker = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* brushThumb = nullptr;
    engine::Sprite* brushTool = nullptr;
    engine::Sprite* colourThumb = nullptr;
    engine::Sprite* colourTool = nullptr;
    engine::Sprite* colourTip = nullptr;
    engine::Sprite* dusterThumb = nullptr;
    engine::Sprite* dusterTool = nullptr;
    engine::Sprite* dusterTip = nullptr;
    engine::Sprite* mopThumb = nullptr;
    engine::Sprite* mopTool = nullptr;
    engine::Sprite* mopTip = nullptr;
    engine::Sprite* wallCrack = nullptr;
    engine::Sprite* crackCounter = nullptr;
    engine::Sprite* windowDust = nullptr;
    engine::Sprite* puddle[2] = {};
    engine::Sprite* wallStain[4] = {};
    engine::Sprite* floorStain[4] = {};
    engine::Sprite* spider[3] = {};
    engine::Sprite* rubbishPiece[RUBBISH_COUNT] = {};
    int cleanedFlags[CLEANED_FLAG_COUNT] = {};

    // --- the level's members ---------------------------------------------------------------
    void Character_stop(float delay);
    void Panel_Show();
    void Panel_Out();
    void Method_0_pause();
    void Method_0_resume(float delay);
    void Method_1();
    void Method_2();
    void Method_3();
    void Method_4();
    void lc(float delay);

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();

    // The target sprite that cleanedFlags[flag] stands for (the crack: its hidden counter).
    engine::Sprite* targetForFlag(int flag) const;

private:
    // Build, in the order of the content.
    void buildRoomAndBin();
    void buildDirt();
    void buildHints();
    void buildToolPanel();
    void buildTools();

    // Step 0.
    void rubbishTouchBegan();
    void rubbishTouchMoved();
    void rubbishTouchEnded();

    // Steps 1 to 4.
    void toolTouchBegan();
    void toolTouchMoved();
    void toolTouchEnded();
    void rubWindow();
    void rubStepTargets(int step);
    void finishTarget(int flag);
    void showCrackProgress(int opacity);
    // The next tool's thumbnail: the hand nudges beside it and it starts to pulse.
    void offerTool(engine::Sprite* thumb, float handY);
    bool flagsDone(int first, int last) const;
};
