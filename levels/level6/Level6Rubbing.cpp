// Steps 3 to 6: shampoo, wipe, rinse and wax. Every move event on which the tool's working box
// meets the step's target moves each of the step's layers by one opacity step, the rising one
// up and the falling ones down; the step moves on at the release after its target reached its
// end value.
#include <algorithm>
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level6/Level6Layout.h"
#include "levels/level6/Level_Screen_6.h"

using namespace level6;

namespace {

constexpr int endValueOf(const LayerMove& m) { return m.delta > 0 ? 255 : 0; }

}   // namespace

void Level_Screen_6::rubTouchBegan() {
    for (const RubStep& s : kRubSteps) {
        engine::Sprite* tool = this->*s.tool;
        if (!grabs(s.step, tool)) continue;
        placeAtDesign(hintRing[0], s.ringAt);
        hintRing[0]->setVisible(true);
        // The brush, the wiper and the wax keep the scale at which their pulse stopped.
        if (s.isPipe) tool->setScale(designScaleX, designScaleY);
        selectedItem = s.step;
        reorderChild(tool, Z_HINT);
    }
}

void Level_Screen_6::rubTouchMoved() {
    for (const RubStep& s : kRubSteps) {
        if (currentStep != s.step || selectedItem != s.step) continue;
        // Above the line the pipe, its tip and its jet stay where they were.
        if (s.isPipe && touchLocation.y > PIPE_MOVE_LINE * visibleSize.height) continue;
        engine::Sprite* tool = this->*s.tool;
        tool->setPosition(fingerPlus(s.toolOffset));
        if (s.tip) (this->*s.tip)->setPosition(fingerPlus(s.tipOffset));
        if (s.isPipe) {
            waterJet->setVisible(true);
            waterJet->setPosition(fingerPlus(WATER_JET_OFFSET));
        }
        const engine::Sprite* worker = s.tip ? this->*s.tip : tool;
        engine::Sprite* target = this->*s.moves.front().layer;
        if (!worker->bounds().intersects(target->bounds())) continue;
        if (target->opacity() == endValueOf(s.moves.front())) {
            // Rubbing on keeps every layer of the step at its end value.
            for (const LayerMove& m : s.moves) (this->*m.layer)->setOpacity(static_cast<std::uint8_t>(endValueOf(m)));
            continue;
        }
        for (const LayerMove& m : s.moves) {
            engine::Sprite* layer = this->*m.layer;
            layer->setOpacity(static_cast<std::uint8_t>(std::clamp(layer->opacity() + m.delta, 0, 255)));
        }
        if (target->opacity() == endValueOf(s.moves.front())) {
            ParticalCleanStars();
            rubDone[s.step - STEP_SHAMPOO] = 1;
        }
    }
}

void Level_Screen_6::rubTouchEnded() {
    for (const RubStep& s : kRubSteps) {
        if (currentStep != s.step || selectedItem != s.step) continue;
        sendHome(this->*s.tool);
        if (s.tip) placeAtDesign(this->*s.tip, PARKED_POSITION);
        if (s.isPipe) {
            waterJet->setVisible(false);
            placeAtDesign(waterJet, PARKED_POSITION);
        }
        selectedItem = 0;
        int& done = rubDone[s.step - STEP_SHAMPOO];
        if (done != 1) continue;   // the next grab rubs on from the opacities where they are
        currentStep = s.nextStep;
        selectedItem = 0;
        callLater(s.next, NEXT_TOOL_DELAY);
        done = 0;
    }
}
