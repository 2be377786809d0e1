// Level 1's build: the room, the bin, the rubbish, the dirt, the hints, the tool panel and the
// tools, in the order they are drawn at equal z; and the intro's end.
#include "levels/level1/Level_Screen_1.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level1Layout.h"

using namespace level1;

void Level_Screen_1::setLevelStartValues() {
    for (int& flag : cleanedFlags) flag = 0;
}

void Level_Screen_1::buildLevelContent() {
    buildRoomAndBin();
    toolPanel = addDesignSprite(kToolPanel.picture, kToolPanel.position, kToolPanel.z);
    buildDirt();
    buildHints();
    buildToolPanel();
    buildTools();
}

void Level_Screen_1::buildRoomAndBin() {
    roomBackground = addFullScreenSprite(ROOM_PICTURE);
    for (const PlacedSprite& s : kBin) this->*s.field = addDesignSprite(s.picture, s.position, s.z);
}

void Level_Screen_1::buildDirt() {
    wallCrack = addDesignSprite(WALL_CRACK.picture, WALL_CRACK.position, Z_DIRT);
    crackCounter = addDesignSprite(WALL_CRACK.picture, WALL_CRACK.position, Z_HIDDEN_MARKER);
    windowDust = addDesignSprite(WINDOW_DUST.picture, WINDOW_DUST.position, Z_DIRT);
    for (int i = 0; i < 4; ++i)
        floorStain[i] = addDesignSprite(engine::format(FLOOR_STAIN_PATTERN, i + 1), kFloorStains[i], Z_DIRT);
    for (int i = 0; i < 2; ++i) puddle[i] = addDesignSprite(kPuddles[i].picture, kPuddles[i].position, Z_DIRT);
    for (int i = 0; i < 4; ++i)
        wallStain[i] = addDesignSprite(engine::format(WALL_STAIN_PATTERN, i + 1), kWallStains[i], Z_DIRT);
    for (int i = 0; i < 3; ++i) spider[i] = addDesignSprite(engine::format(SPIDER_PATTERN, i + 1), kSpiders[i], Z_DIRT);
    for (int i = 0; i < RUBBISH_COUNT; ++i)
        rubbishPiece[i] = addDesignSprite(engine::format(RUBBISH_PATTERN, i + 1), kRubbishHome[i], Z_DIRT);
}

void Level_Screen_1::buildHints() {
    handHint = addHandHint(PARKED_POSITION);
    for (engine::Sprite*& ring : hintRing) ring = addHintRing();
}

void Level_Screen_1::buildToolPanel() {
    for (const PlacedSprite& s : kThumbs) {
        this->*s.field = addDesignSprite(s.picture, s.position, s.z);
        // The brush is offered first; its pulse runs, hidden, from the build on.
        if (s.field == &Level_Screen_1::brushThumb) attentionPulse(brushThumb);
    }
    for (SpriteField field : kPanelSprites) (this->*field)->setVisible(false);
}

void Level_Screen_1::buildTools() {
    for (const PlacedSprite& s : kTools) this->*s.field = addDesignSprite(s.picture, s.position, s.z, s.factor);
}

engine::Sprite* Level_Screen_1::targetForFlag(int flag) const {
    if (flag < FLAG_CRACK) return wallStain[flag - FLAG_WALL_STAIN];
    if (flag == FLAG_CRACK) return crackCounter;
    if (flag < FLAG_FLOOR_STAIN) return spider[flag - FLAG_SPIDER];
    if (flag < FLAG_PUDDLE) return floorStain[flag - FLAG_FLOOR_STAIN];
    if (flag < FLAG_RUBBISH) return puddle[flag - FLAG_PUDDLE];
    return rubbishPiece[flag - FLAG_RUBBISH];
}

bool Level_Screen_1::flagsDone(int first, int last) const {
    for (int i = first; i <= last; ++i)
        if (cleanedFlags[i] != 1) return false;
    return true;
}

// --- intro's end and the tool panel ------------------------------------------------------------

void Level_Screen_1::Character_stop(float) {
    // The first pass holds the hand still for a leg, then it swings between floor and bin.
    startHandHint(handHint, HAND_DEMO_FROM, HAND_DEMO_FROM, HAND_DEMO_TO, HAND_DEMO_LEG);
    currentStep = frameConfig.firstStep;
}

void Level_Screen_1::Panel_Show() {
    for (SpriteField field : kPanelSprites) (this->*field)->setVisible(true);
}

void Level_Screen_1::Panel_Out() {
    for (SpriteField field : kPanelSprites) (this->*field)->setVisible(false);
}

void Level_Screen_1::offerTool(engine::Sprite* thumb, float handY) {
    startHandHint(handHint, {HAND_NUDGE_X, handY}, {HAND_NUDGE_X + HAND_NUDGE_DX, handY}, {HAND_NUDGE_X, handY},
                  HAND_NUDGE_LEG);
    if (thumb) attentionPulse(thumb);
}

void Level_Screen_1::lc(float) { runPanelRoutine(); }

// --- touch handlers: step 0's blocks, then those of steps 1 to 4 --------------------------------

void Level_Screen_1::levelTouchBegan() {
    rubbishTouchBegan();
    toolTouchBegan();
}

void Level_Screen_1::levelTouchMoved() {
    rubbishTouchMoved();
    toolTouchMoved();
}

void Level_Screen_1::levelTouchEnded() {
    rubbishTouchEnded();
    toolTouchEnded();
}
