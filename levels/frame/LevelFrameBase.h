#pragma once
// The part of the level scene frame that does not depend on the level's class: the frame's
// fields, the settings column, the sound switch, the ways out, the input lock, the
// level-complete panel and the shared effects. LevelFrame<Level> (LevelFrame.h) ties it to a
// level class.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Events.h"
#include "engine/scene/Layer.h"
#include "levels/frame/LevelConstants.h"
#include "levels/frame/LevelFrameConfig.h"

namespace engine {
class Event;
class Menu;
class PictureItem;
class Node;
class ParticleSystem;
class Counted;
class Scene;
class Sprite;
}   // namespace engine

class LevelFrameBase : public engine::Layer {
public:
    // --- frame fields (every level) ---------------------------------------------------------
    engine::Vec2 touchLocation{};
    engine::Size visibleSize{};
    float designScaleX = 0;
    float designScaleY = 0;
    int currentStep = 0;

    engine::Sprite* characterBody = nullptr;
    engine::Sprite* characterEye = nullptr;

    engine::PictureItem* settingsItem = nullptr;
    engine::PictureItem* homeItem = nullptr;
    engine::PictureItem* musicItem = nullptr;
    engine::PictureItem* restartItem = nullptr;
    engine::Menu* settingsMenu = nullptr;
    bool settingsClosed = false;

    // --- level completion and step stars (levels with a panel) ----------------------------
    engine::Sprite* levelCompletePanel = nullptr;
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* finalStarFlow = nullptr;
    // The latest burst; older ones stay in the scene.
    engine::ParticleSystem* stepStars = nullptr;

    // --- frame members ---------------------------------------------------------------------
    void settings_Action(engine::Counted* sender);
    void IsSound(engine::Counted* sender);
    void HomeMethod(engine::Counted* sender);
    void restartgame(engine::Counted* sender);
    void TapSound();
    void TapSound_2();
    void Character_start(float delay);
    // Step stars with "Complete.mp3" at the visible centre.
    void ParticalCleanStars();
    // Step stars without sound at design (512, 384).
    void Clean_Part();

    const LevelFrameConfig& frameConfig() const { return config_; }
    float meanDesignScale() const { return (designScaleX + designScaleY) / 2.0f; }
    // A design point in the layer's coordinates.
    engine::Vec2 designPoint(engine::Vec2 design) const { return {design.x * designScaleX, design.y * designScaleY}; }
    // The last touch point moved by an offset in design units (a held tool or its tip).
    engine::Vec2 fingerPlus(engine::Vec2 designOffset) const {
        return {touchLocation.x + designOffset.x * designScaleX, touchLocation.y + designOffset.y * designScaleY};
    }

protected:
    LevelFrameBase(const LevelFrameConfig& config, SceneFactory sameLevel) : config_(config), sameLevel_(sameLevel) {}

    // --- build steps -----------------------------------------------------------------------
    // Steps 1 and 2: the layer's own set-up and the key listener.
    bool beginBuild();
    // Step 4.
    void readVisibleSize();
    // The three panel sprites above the screen (the end of the level's content).
    void buildLevelCompletePanel();
    // Step 6 (or within the content): the chosen character walking in from the right.
    void addIntroCharacter();
    // Step 7: the four items, folded.
    void buildSettingsMenu();
    // Step 8: picture, track and effects volume from MUSIC.
    void applySoundState();

    // --- touch plumbing: the first lines of the three handlers -----------------------------
    void storeTouchLocation(engine::Touch* touch);
    void frameTouchBegan(engine::Touch* touch);
    void frameTouchMoved(engine::Touch* touch);
    void frameTouchEnded(engine::Touch* touch);

    // --- one finger at a time ----------------------------------------------------------------
    // The level follows the finger whose touch it took, from its start to its end or cancel; a
    // touch that begins meanwhile is not the level's. Returns whether `touch` is now followed.
    bool startFollowing(const engine::Touch* touch);
    bool isFollowed(const engine::Touch* touch) const;
    // The followed touch is over: the level follows none until the next one begins.
    void stopFollowing() { followedTouch_.reset(); }
    // The followed touch ended or was cancelled while the lock held, so the level got no end for
    // it: it gets that end, at the touch's last point, once the lock lifts.
    void keepEndForLift(const engine::Touch* touch);
    // Runs the frame's and the level's touch ended for the followed touch (LevelFrame sets it).
    std::function<void(engine::Touch*)> endFollowedTouch;
    // Delivers the end kept by keepEndForLift, unless the lock holds (again).
    void endKeptTouch();
    // The two panel buttons, while the step that enables them is in force.
    void panelTaps();
    void keyReleased(int keyCode);

    // --- settings column -------------------------------------------------------------------
    void foldSettings();
    void unfoldSettings();

    // --- input lock ------------------------------------------------------------------------
    // Pauses (resumes) the listeners registered for this layer itself: touch and back key.
    // The menu keeps its own listener and keeps working.
    void takeInputLock();
    void liftInputLock();
    // The same with the four menu items disabled; lifting re-enables only what the column's
    // state allows, so folded items stay disabled.
    void takeInputLockWithMenu();
    void liftInputLockWithMenu();

    // --- panel routine ---------------------------------------------------------------------
    // Steps 1 and 2 (menu disabled for good, lock lifted) and steps 4 and 5 (final stars,
    // panel slides in); a level may act in between.
    void panelRoutineOpening();
    void panelRoutineClosing();

    // --- shared effects and helpers --------------------------------------------------------
    // A sprite at a design point, scaled by the design scale times `factor`.
    engine::Sprite* addDesignSprite(const std::string& file, engine::Vec2 design, int z, float factor = 1.0f);
    void placeAtDesign(engine::Node* node, engine::Vec2 design);
    // A full-screen picture at the centre of the visible size, at the design scale, added
    // without a draw order of its own (z 0).
    engine::Sprite* addFullScreenSprite(const std::string& file);
    // An endless pulse to 1.1 times the design scale and back, 0.5 s each way.
    void attentionPulse(engine::Node* node);
    // The panel buttons' feedback: to 1.1 x meanDesignScale and back to meanDesignScale.
    void panelPressPulse(engine::Node* node);
    // Places `hand` at `at` and swings it for ever: to `first`, then to `second`, `leg` seconds each.
    void startHandHint(engine::Sprite* hand, engine::Vec2 at, engine::Vec2 first, engine::Vec2 second, float leg);
    // Stops the hand and parks it.
    void parkHand(engine::Sprite* hand);
    engine::Sprite* addHandHint(engine::Vec2 parkedAt);
    // A ring, parked, already pulsing.
    engine::Sprite* addHintRing();
    // A particle effect left on a finished target (z 2, at the target's current position).
    engine::ParticleSystem* targetSparkle(const char* file, const engine::Node* target);
    // Fades to `next`, already built (nothing changes when it could not be built).
    void fadeTo(engine::Scene* next);
    // Once, only while MUSIC is 1.
    void playEffect(const char* file);

private:
    void makeStepStars(engine::Vec2 where);

    const LevelFrameConfig& config_;
    SceneFactory sameLevel_ = nullptr;
    std::optional<int> followedTouch_;
    std::optional<engine::Touch> endAfterLock_;
    bool inputLocked_ = false;
};
