#pragma once
// The values in which the six level scenes differ from each other; each level keeps its own
// as constant data and hands it to the frame.
#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

// Where the level's intro character is made.
enum class IntroCharacterPlacement {
    // By the frame, right after the level's content, at the level's character z.
    AfterContent,
    // By the level itself, inside its content, added without a draw order.
    WithinContent,
};

using SceneFactory = engine::Scene* (*)();

struct LevelFrameConfig {
    // The settings column's x, in design units from the window centre.
    float settingsColumnX = 0;
    // Draw order of the settings menu.
    int menuZ = 0;

    IntroCharacterPlacement characterPlacement = IntroCharacterPlacement::AfterContent;
    // Draw order of the intro character (used when the frame makes it).
    int characterZ = 0;
    // Heights of the character's body and eye while it enters, stands and leaves.
    float characterBodyY = 0;
    float characterEyeY = 0;

    // The step that the end of the intro opens.
    int firstStep = 0;

    // Whether the level ends on the level-complete panel, which step enables its buttons and
    // where its next button leads (its replay button always builds the level afresh).
    bool hasCompletePanel = false;
    int stepComplete = -1;
    // Seconds from the level's last target to the panel routine.
    float panelRoutineDelay = 0;
    SceneFactory nextScene = nullptr;
};
