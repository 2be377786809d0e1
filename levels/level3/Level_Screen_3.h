#pragma once
// Level 3, the garden: dig three pits (step 1), sow a rose, a flower and a tomato from three
// seed packets (2), cover the pits (3) and water the three plants through three stages of
// growth (4); then the level-complete panel slides in.
#include <initializer_list>

#include "levels/frame/LevelFrame.h"
#include "shell/Level_Screen.h"

namespace engine {
class ParticleSystem;
class Sprite;
}   // namespace engine

class Level_Screen_3 : public LevelFrame<Level_Screen_3> {
public:
    static constexpr int STEP_DIG = 1;
    static constexpr int STEP_SOW = 2;
    static constexpr int STEP_COVER = 3;
    static constexpr int STEP_WATER = 4;
    static constexpr int STEP_COMPLETE = 5;

    static constexpr LevelFrameConfig frameConfig{
        .settingsColumnX = -400,
        .menuZ = 1000,
        .characterPlacement = IntroCharacterPlacement::WithinContent,
        .characterZ = 0,
        .characterBodyY = 450,
        .characterEyeY = 537,
        .firstStep = STEP_DIG,
        .hasCompletePanel = true,
        .stepComplete = STEP_COMPLETE,
        .panelRoutineDelay = 1.5f,
        .nextScene = &Level_Screen::createScene,
    };

    static constexpr int PIT_COUNT = 3;
    static constexpr int GARDEN_LAYER_COUNT = 3;
    // selectedItem's codes, one per tool; each is also the number of the tool's marker.
    static constexpr int TOOL_DIG_SHOVEL = 1;
    static constexpr int TOOL_ROSE_PACKET = 2;
    static constexpr int TOOL_FLOWER_PACKET = 3;
    static constexpr int TOOL_TOMATO_PACKET = 4;
    static constexpr int TOOL_COVER_SHOVEL = 5;
    static constexpr int TOOL_WATERING_CAN = 6;
    static constexpr int TOOL_COUNT = 6;

    // --- state, in declaration order (arrays are 0-based: pitImage[k - 1] is pit k) --------
    int selectedItem = 0;
    engine::Sprite* gardenBackground[GARDEN_LAYER_COUNT] = {};
    // Drawn over the intro character.
    engine::Sprite* gardenForeground = nullptr;
    engine::Sprite* pitImage[PIT_COUNT] = {};
    // The seed lying in each pit; its box is the pit's target for digging, sowing and covering.
    engine::Sprite* pitSeed[PIT_COUNT] = {};
    int pitDug[PIT_COUNT] = {};
    int pitSown[PIT_COUNT] = {};
    int pitCovered[PIT_COUNT] = {};
    int plantGrownRose = 0;
    int plantGrownFlower = 0;
    int plantGrownTomato = 0;
    // The pit (1-3) of the dig, sow or cover animation that runs or ran last; 0 before the first.
    int digPit = 0;
    int sowPit = 0;
    int coverPit = 0;
    engine::Sprite* plantImageFlower = nullptr;
    engine::Sprite* plantImageTomato = nullptr;
    engine::Sprite* plantImageRose = nullptr;
    // Hidden watering counters: each one's opacity goes down by one per watering event.
    engine::Sprite* growthMeterFlower = nullptr;
    engine::Sprite* growthMeterTomato = nullptr;
    engine::Sprite* growthMeterRose = nullptr;
    engine::Sprite* digShovel = nullptr;
    engine::Sprite* seedPacketRose = nullptr;
    engine::Sprite* seedPacketFlower = nullptr;
    engine::Sprite* seedPacketTomato = nullptr;
    engine::Sprite* coverShovel = nullptr;
    engine::Sprite* wateringCan = nullptr;
    engine::ParticleSystem* waterParticle = nullptr;
    // One working tip a tool (toolMarker[code - 1]).
    engine::Sprite* toolMarker[TOOL_COUNT] = {};
    engine::ParticleSystem* seedParticle = nullptr;

    // --- the level's members ---------------------------------------------------------------
    void Character_stop(float delay);
    void Show_Tool_1(float delay);
    void Show_Tool_2(float delay);
    void Show_Tool_3(float delay);
    void Show_Tool_4(float delay);
    void Show_Tool_5(float delay);
    void Method_1_Pause();
    void Method_1_Action(float delay);
    void Method_1_Resume(float delay);
    void Method_2_Pause();
    void Method_2_Action(float delay);
    void Method_2_Action_2(float delay);
    void Method_2_Resume(float delay);
    void Method_3_Pause();
    void Method_3_Action(float delay);
    void Method_3_Action_2(float delay);
    void Method_3_Resume(float delay);
    void Method_4();
    void Show_Final_Screen(float delay);

    // --- hooks of the frame ----------------------------------------------------------------
    void setLevelStartValues();
    void buildLevelContent();
    void levelTouchBegan();
    void levelTouchMoved();
    void levelTouchEnded();

    // The sprite of tool `code` (1-6).
    engine::Sprite* toolFor(int code) const;

private:
    void addGardenLayer(engine::Sprite*& layer, const char* picture);
    engine::ParticleSystem* addWorkParticle(const char* file);

    // A tool slides in to its home, or out to the left for good.
    void slideIn(int code);
    void slideOut(int code);
    // Rotation 0, back to its home in 0.2 s, its marker parked.
    void sendHome(int code);
    // The shovel at pit k's work point, upright, wiggling.
    void startWiggle(engine::Sprite* shovel, int pit);
    // Pit k (1-3) when `field` names one whose `flags` entry is set, else 0.
    static int chosenPit(int field, const int (&flags)[PIT_COUNT]);
    // The end of every chain: the lock lifted, `tools` home, and the next step opened once all
    // three `flags` are set.
    void endChain(std::initializer_list<int> tools, const int (&flags)[PIT_COUNT], int nextStep,
                  void (Level_Screen_3::*showNextTools)(float));
    static bool allSet(const int (&flags)[PIT_COUNT]);
    void playPitFrames(const char* pattern, int pit);

    void moveHeldTool(int code);
    void reachPits(int code);
    void waterPlants();
};
