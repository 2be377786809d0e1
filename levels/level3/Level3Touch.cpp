// Level 3's branches of the touch handlers: a touch on the step's tool picks it up; each move
// carries it and its working tip, and the tip's box reaching a pit (or a plant's meter) starts
// the step's animation (or waters the plant); a release sends the tool home.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level3/Level3Layout.h"
#include "levels/level3/Level_Screen_3.h"

using namespace level3;

namespace {

bool isShovel(int code) { return code == Level_Screen_3::TOOL_DIG_SHOVEL || code == Level_Screen_3::TOOL_COVER_SHOVEL; }

}   // namespace

void Level_Screen_3::levelTouchBegan() {
    // Independent tests, in the order of the tools: in the sowing step every packet under the
    // finger is stopped and raised, and the last one hit is held.
    for (const Tool& t : kTools) {
        engine::Sprite* tool = this->*t.sprite;
        if (currentStep != t.step || !tool->bounds().contains(touchLocation)) continue;
        tool->stopActions();   // a tool still sliding in stays where it is
        selectedItem = t.code;
        // Once raised, a tool stays in front of everything the level holds.
        reorderChild(tool, Z_HINT);
    }
}

void Level_Screen_3::moveHeldTool(int code) {
    const Tool& t = toolOf(code);
    (this->*t.sprite)->setPosition(touchLocation + designPoint(t.toolOffset));
    toolMarker[code - 1]->setPosition(touchLocation + designPoint(t.markerOffset));
}

void Level_Screen_3::reachPits(int code) {
    const engine::Rect tip = toolMarker[code - 1]->bounds();
    // A shovel tests the three pits one after the other, and nothing checks whether a pit is
    // done already; a packet tests its own pit only. After a pause member the rest of the event
    // still runs, with the tip where it is.
    for (int k = 1; k <= PIT_COUNT; ++k) {
        if (!isShovel(code) && kPits[k - 1].packet != code) continue;
        if (!tip.intersects(pitSeed[k - 1]->bounds())) continue;
        if (code == TOOL_DIG_SHOVEL) {
            digPit = k;
            pitDug[k - 1] = 1;
            Method_1_Pause();
        } else if (code == TOOL_COVER_SHOVEL) {
            coverPit = k;
            pitCovered[k - 1] = 1;
            Method_3_Pause();
        } else {
            sowPit = k;
            pitSown[k - 1] = 1;
            Method_2_Pause();
        }
    }
}

void Level_Screen_3::waterPlants() {
    const engine::Rect tip = toolMarker[TOOL_WATERING_CAN - 1]->bounds();
    // Rose, flower, tomato: one event waters every plant whose meter the tip overlaps.
    for (const PitPlace& p : kPits) {
        engine::Sprite* meter = this->*p.growthMeter;
        if (!tip.intersects(meter->bounds())) continue;
        if (meter->opacity() == 0) {
            meter->setOpacity(0);   // grown: nothing more happens
            continue;
        }
        meter->setOpacity(static_cast<std::uint8_t>(meter->opacity() - 1));
        // Each stage is entered once, on the event that brings the meter to its threshold.
        for (const GrowthStage& s : kGrowthStages) {
            if (meter->opacity() != s.opacity) continue;
            engine::Sprite* plant = this->*p.plantImage;
            if (s.stage == 1) plant->setVisible(true);
            plant->setTexture(engine::format(p.stagePattern, s.stage));
            if (s.stage != FINAL_PLANT_STAGE) continue;
            targetSparkle(PLANT_SPARKLE_FILE, meter);
            this->*p.plantGrown = 1;
            Method_4();
        }
    }
}

void Level_Screen_3::levelTouchMoved() {
    for (const Tool& t : kTools) {
        if (currentStep != t.step || selectedItem != t.code) continue;
        moveHeldTool(t.code);
        if (t.code != TOOL_WATERING_CAN) {
            reachPits(t.code);
            continue;
        }
        // The water shows under the spout on every move, over a plant or not.
        waterParticle->setVisible(true);
        waterParticle->setPosition(toolMarker[t.code - 1]->position());
        waterPlants();
    }
}

void Level_Screen_3::levelTouchEnded() {
    // A release that reached no target sends the tool home; with nothing held it does nothing.
    for (const Tool& t : kTools) {
        if (currentStep != t.step || selectedItem != t.code) continue;
        (this->*t.sprite)->run(engine::moveTo(TOOL_RETURN_TIME, designPoint(t.home)));
        placeAtDesign(toolMarker[t.code - 1], PARKED_POSITION);
        if (t.code == TOOL_WATERING_CAN) {
            waterParticle->setVisible(false);
            placeAtDesign(waterParticle, PARKED_POSITION);
        }
        selectedItem = 0;
    }
}
