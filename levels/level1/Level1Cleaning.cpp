// Steps 1 to 4: a tool is picked from its thumbnail and rubbed over the step's targets; every
// move event on which its working box overlaps a target lowers that target's opacity by one.
#include <cstdint>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level1Layout.h"
#include "levels/level1/Level_Screen_1.h"

using namespace level1;

namespace {

// One rubbing event on `target`; true when it finishes the target on this event. A finished
// target takes no more rubbing.
bool rub(engine::Node* target) {
    if (target->opacity() == 0) {
        target->setOpacity(0);
        return false;
    }
    target->setOpacity(static_cast<std::uint8_t>(target->opacity() - 1));
    return target->opacity() == 0;
}

}   // namespace

void Level_Screen_1::toolTouchBegan() {
    for (const ToolStep& s : kToolSteps) {
        if (currentStep != s.step || !(this->*s.thumb)->bounds().contains(touchLocation)) continue;
        parkHand(handHint);
        for (const RingSpot& r : s.ringsAtPick) placeAtDesign(hintRing[r.ring - 1], r.spot);
        (this->*s.thumb)->stopActions();
        selectedItem = s.step;
        reorderChild(this->*s.tool, Z_HINT);
    }
}

void Level_Screen_1::toolTouchMoved() {
    for (const ToolStep& s : kToolSteps) {
        if (currentStep != s.step || selectedItem != s.step) continue;
        engine::Sprite* tool = this->*s.tool;
        if (s.turnsTool) tool->setRotation(DUSTER_TURN_DEGREES);
        tool->setPosition(fingerPlus(s.toolOffset));
        if (s.tip) (this->*s.tip)->setPosition(fingerPlus(s.tipOffset));
        Panel_Out();
        if (s.tip)
            rubStepTargets(s.step);
        else
            rubWindow();
    }
}

void Level_Screen_1::rubWindow() {
    if (!brushTool->bounds().intersects(windowDust->bounds())) return;
    placeAtDesign(hintRing[0], PARKED_POSITION);
    if (rub(windowDust)) Method_1();
}

void Level_Screen_1::rubStepTargets(int step) {
    const ToolStep& s = kToolSteps[step - 1];
    // Independent tests: every target under the tip is rubbed on the same event.
    for (const RubTarget& t : s.targets) {
        engine::Sprite* target = targetForFlag(t.flag);
        if (!(this->*s.tip)->bounds().intersects(target->bounds())) continue;
        const bool finished = rub(target);
        if (t.flag == FLAG_CRACK) showCrackProgress(target->opacity());
        if (!finished) continue;
        if (t.ring) hintRing[t.ring - 1]->setVisible(false);
        const engine::Sprite* sparkleAt = t.flag == FLAG_CRACK ? wallCrack : target;
        targetSparkle(TARGET_SPARKLE, sparkleAt);
        if (t.flag == FLAG_CRACK) wallCrack->setVisible(false);
        cleanedFlags[t.flag] = 1;
        (this->*s.member)();
    }
}

void Level_Screen_1::showCrackProgress(int opacity) {
    // The counter keeps its own picture; only the visible crack changes.
    for (const CrackStage& stage : kCrackStages)
        if (opacity == stage.opacity) wallCrack->setTexture(stage.picture);
}

void Level_Screen_1::toolTouchEnded() {
    for (const ToolStep& s : kToolSteps) {
        if (currentStep != s.step || selectedItem != s.step) continue;
        (this->*s.thumb)->setVisible(true);
        Panel_Show();
        for (int ring : s.ringsParkedAtRelease) placeAtDesign(hintRing[ring - 1], PARKED_POSITION);
        placeAtDesign(this->*s.tool, TOOL_PARKED_POSITION);
        if (s.tip) placeAtDesign(this->*s.tip, PARKED_POSITION);
        selectedItem = 0;
    }
}

// --- the step members ---------------------------------------------------------------------------

void Level_Screen_1::Method_1() {
    targetSparkle(WINDOW_SPARKLE, windowDust);
    Panel_Show();
    placeAtDesign(brushTool, TOOL_PARKED_POSITION);
    offerTool(colourThumb, HAND_Y_COLOUR);
    currentStep = STEP_COLOUR;
    selectedItem = 0;
}

void Level_Screen_1::Method_2() {
    if (!flagsDone(FLAG_WALL_STAIN, FLAG_CRACK)) return;
    Panel_Show();
    placeAtDesign(colourTool, TOOL_PARKED_POSITION);
    placeAtDesign(colourTip, PARKED_POSITION);
    for (engine::Sprite* ring : hintRing) ring->setVisible(true);
    for (engine::Sprite* ring : hintRing) placeAtDesign(ring, PARKED_POSITION);
    offerTool(dusterThumb, HAND_Y_DUSTER);
    currentStep = STEP_DUSTER;
    selectedItem = 0;
}

void Level_Screen_1::Method_3() {
    if (!flagsDone(FLAG_SPIDER, FLAG_FLOOR_STAIN - 1)) return;
    Panel_Show();
    placeAtDesign(dusterTool, TOOL_PARKED_POSITION);
    placeAtDesign(dusterTip, PARKED_POSITION);
    for (int i = 0; i < 3; ++i) hintRing[i]->setVisible(true);
    for (int i = 0; i < 3; ++i) placeAtDesign(hintRing[i], PARKED_POSITION);
    offerTool(mopThumb, HAND_Y_MOP);
    currentStep = STEP_MOP;
    selectedItem = 0;
}

void Level_Screen_1::Method_4() {
    if (!flagsDone(FLAG_FLOOR_STAIN, FLAG_RUBBISH - 1)) return;
    // Held until the panel routine: nothing of the level reacts while the ending plays.
    takeInputLock();
    placeAtDesign(hintRing[0], PARKED_POSITION);
    placeAtDesign(mopTool, TOOL_PARKED_POSITION);
    placeAtDesign(mopTip, PARKED_POSITION);
    currentStep = STEP_COMPLETE;
    selectedItem = 0;
    callLater(&Level_Screen_1::lc, frameConfig.panelRoutineDelay);
}
