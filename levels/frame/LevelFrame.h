#pragma once
// The level scene frame tied to one level class.
//
// A level derives as `class Level_Screen_N : public LevelFrame<Level_Screen_N>` and provides:
//   static constexpr LevelFrameConfig frameConfig;   its values of the per-level table
//   void setLevelStartValues();                       build step 3, after currentStep = STEP_INTRO
//   void buildLevelContent();                         build step 5 (the frame adds the panel after it)
//   void Character_stop(float);                       the end of the intro (timer)
//   void levelTouchBegan(), levelTouchMoved(), levelTouchEnded();
// and may provide
//   void setLevelStartValuesBeforeIntro();            build step 3, before currentStep is set
//   void panelRoutineMiddle();                        what the level adds to the panel routine
//                                                     between lifting the lock and the stars
#include <new>

#include "engine/input/Events.h"
#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"
#include "levels/frame/LevelFrameBase.h"
#include "shell/ScreenHelpers.h"

template <class Level>
class LevelFrame : public LevelFrameBase {
public:
    // A new level screen, handed to the reference counting, or null when its build failed.
    static Level* create() { return shell::finishCreate(new (std::nothrow) Level()); }

    // A new scene holding one new level screen; null when the screen could not be built.
    static engine::Scene* createScene() { return shell::sceneWith<Level>(); }

    // The scene build, in the frame's ten steps.
    bool build() override {
        if (!beginBuild()) return false;   // 1, 2
        if constexpr (requires(Level & l) { l.setLevelStartValuesBeforeIntro(); })
            self().setLevelStartValuesBeforeIntro();
        currentStep = STEP_INTRO;   // 3
        self().setLevelStartValues();
        readVisibleSize();   // 4
        self().buildLevelContent();   // 5
        if (frameConfig().hasCompletePanel) buildLevelCompletePanel();
        if (frameConfig().characterPlacement == IntroCharacterPlacement::AfterContent) addIntroCharacter();   // 6
        buildSettingsMenu();   // 7
        applySoundState();   // 8
        registerTouchListener();   // 9
        callLater(&Level::Character_start, CHARACTER_EXIT_DELAY);   // 10
        callLater(&Level::Character_stop, INTRO_END_DELAY);
        return true;
    }

protected:
    LevelFrame() : LevelFrameBase(Level::frameConfig, &LevelFrame::createScene) {}

    // The panel routine (the level names it: `lc` or `Show_Final_Screen`).
    void runPanelRoutine() {
        panelRoutineOpening();
        if constexpr (requires(Level & l) { l.panelRoutineMiddle(); }) self().panelRoutineMiddle();
        panelRoutineClosing();
    }

private:
    Level& self() { return static_cast<Level&>(*this); }

    void registerTouchListener() {
        endFollowedTouch = [this](engine::Touch* touch) {
            stopFollowing();
            frameTouchEnded(touch);
            self().levelTouchEnded();
        };
        auto* listener = engine::TouchHandler::create();
        listener->setTakesTouch(false);
        listener->touchBegan = [this](engine::Touch* touch, engine::Event*) {
            // A finger that lifted under the lock ends before the next touch begins.
            endKeptTouch();
            // One finger at a time: while one is followed, another finger is not the level's.
            if (!startFollowing(touch)) return false;
            frameTouchBegan(touch);
            self().levelTouchBegan();
            if (frameConfig().hasCompletePanel) panelTaps();
            return true;
        };
        listener->touchMoved = [this](engine::Touch* touch, engine::Event*) {
            if (!isFollowed(touch)) return;
            frameTouchMoved(touch);
            self().levelTouchMoved();
        };
        listener->touchEnded = [this](engine::Touch* touch, engine::Event*) {
            if (isFollowed(touch)) endFollowedTouch(touch);
        };
        // A cancelled touch ends as the same finger lifting at its last point would, so that
        // nothing it held is left where the finger was.
        listener->touchCancelled = [this](engine::Touch* touch, engine::Event*) {
            if (isFollowed(touch)) endFollowedTouch(touch);
        };
        listener->touchOverWhilePaused = [this](engine::Touch* touch) { keepEndForLift(touch); };
        engine::SceneRunner::instance().input().listen(listener, this);
    }
};
