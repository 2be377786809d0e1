#pragma once
// Level 6, car wash: tap the garage chain so the door rises and the car drives in (step 0), fill
// the oil with the machine's nozzle (1), inflate both tyres with the air pump (2), then shampoo
// (3), wipe (4), rinse (5) and wax (6) the car by rubbing each tool over it; then the
// level-complete panel slides in and its next button leads back to the title.
#include "levels/frame/LevelFrame.h"
#include "shell/HelloWorld.h"

namespace engine {
class ParticleSystem;
class Sprite;
}   // namespace engine

class Level_Screen_6 : public LevelFrame<Level_Screen_6> {
public:
    static constexpr int STEP_GARAGE = 0;
    static constexpr int STEP_OIL = 1;
    static constexpr int STEP_TYRES = 2;
    static constexpr int STEP_SHAMPOO = 3;
    static constexpr int STEP_WIPE = 4;
    static constexpr int STEP_RINSE = 5;
    static constexpr int STEP_WAX = 6;
    // 7 is never used.
    static constexpr int STEP_COMPLETE = 8;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = 450,
        .menuZ = 10,
        .characterPlacement = IntroCharacterPlacement::AfterContent,
        .characterZ = Z_CHARACTER,
        .characterBodyY = 275,
        .characterEyeY = 362,
        .firstStep = STEP_GARAGE,
        .hasCompletePanel = true,
        .stepComplete = STEP_COMPLETE,
        .panelRoutineDelay = 1.0f,
        .nextScene = &HelloWorld::createScene,
    };

    static constexpr int HINT_RING_COUNT = 2;
    static constexpr int LEFT = 0, RIGHT = 1;   // indices of valveDone
    static constexpr int RUB_STEP_COUNT = 4;   // rubDone[N - STEP_SHAMPOO] is step N's

    // --- state ---------------------------------------------------------------------------
    // N while the tool of step N is held (1 nozzle, 2 pump, 3 brush, 4 wiper, 5 pipe, 6 wax).
    int selectedItem = 0;
    // The tyre of the inflation that runs or ran last: 1 left, 2 right.
    int inflatingWheel = 0;
    // 1 from the moment the pump's tip reaches that tyre's valve; never goes back to 0.
    int valveDone[2] = {};
    // 1 from the moment the step's rubbing reaches its end value until the release that moves
    // on, which sets it back to 0.
    int rubDone[RUB_STEP_COUNT] = {};

    // --- nodes (children of this layer, owned by the node tree) ----------------------------
    engine::Sprite* background = nullptr;
    engine::Sprite* carBody = nullptr;
    engine::Sprite* leftWheel = nullptr;
    engine::Sprite* rightWheel = nullptr;
    engine::Sprite* carDust = nullptr;
    engine::Sprite* wipedLayer = nullptr;
    engine::Sprite* shampooLayer = nullptr;
    engine::Sprite* bubbleLayer = nullptr;
    engine::Sprite* garageHotspot = nullptr;
    engine::Sprite* garageDoor = nullptr;
    engine::Sprite* doorChain = nullptr;
    engine::Sprite* oilInletMarker = nullptr;
    engine::Sprite* leftValveMarker = nullptr;
    engine::Sprite* rightValveMarker = nullptr;
    engine::Sprite* oilFill = nullptr;
    engine::Sprite* handHint = nullptr;
    engine::Sprite* hintRing[HINT_RING_COUNT] = {};
    engine::Sprite* oilMachine = nullptr;
    engine::Sprite* oilNozzle = nullptr;
    engine::Sprite* airPump = nullptr;
    engine::Sprite* shampooBrush = nullptr;
    engine::Sprite* cleanWiper = nullptr;
    engine::Sprite* waterPipe = nullptr;
    engine::Sprite* carWax = nullptr;
    engine::Sprite* nozzleCopy = nullptr;
    engine::ParticleSystem* oilFlow = nullptr;
    engine::Sprite* nozzleTip = nullptr;
    engine::Sprite* pumpTip = nullptr;
    engine::Sprite* wiperTip = nullptr;
    engine::Sprite* waterTip = nullptr;
    engine::ParticleSystem* waterJet = nullptr;
    engine::Sprite* waxTip = nullptr;

    // --- the level's members -----------------------------------------------------------------
    void Character_stop(float delay);
    void Show_Tools_1(float delay);
    void Show_Tools_2(float delay);
    void Show_Tools_3(float delay);
    void Show_Tools_4(float delay);
    void Show_Tools_5(float delay);
    void Show_Tools_6(float delay);
    void Method_0_pause();
    void Method_0_action(float delay);
    void Method_0_resume(float delay);
    void Method_1_pause();
    void Method_1_action(float delay);
    void Method_1_resume(float delay);
    void Method_2_pause();
    void Method_2_action(float delay);
    void Method_2_resume(float delay);
    void lc(float delay);

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();
    void panelRoutineMiddle();

private:
    // Build, in the order of the content.
    engine::ParticleSystem* addWorkParticle(const char* file);
    void buildOilFill();

    // The tool reveal of step `step` (1 to 6).
    void showTools(int step);
    // Whether the touch that began grabs `tool`, the tool of `step`, while that step is in force;
    // if so the hand's hint is parked and the tool stops its actions.
    bool grabs(int step, engine::Sprite* tool);
    // A tool's ride home after a release.
    void sendHome(engine::Sprite* tool);

    // Steps 0 to 2.
    void garageTouchBegan();
    void oilTouchBegan();
    void oilTouchMoved();
    void oilTouchEnded();
    void pumpTouchBegan();
    void pumpTouchMoved();
    void pumpTouchEnded();
    // The pump's tip has reached a valve not yet done (LEFT or RIGHT).
    void startInflation(int valve);

    // Steps 3 to 6.
    void rubTouchBegan();
    void rubTouchMoved();
    void rubTouchEnded();
};
