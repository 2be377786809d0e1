// Level 6's build: the garage, the car and its wash layers, the markers, the hints, the waiting
// tools, the carried nozzle, the work particles and the tips, in the order they are drawn at
// equal z; the intro's end, the touch handlers' dispatch and the panel routine.
#include "levels/level6/Level_Screen_6.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level6/Level6Layout.h"

using namespace level6;

void Level_Screen_6::setLevelStartValues() {
    inflatingWheel = 0;
    for (int& done : valveDone) done = 0;
    for (int& done : rubDone) done = 0;
}

void Level_Screen_6::buildLevelContent() {
    auto place = [this](const PlacedSprite& s) {
        engine::Sprite* sprite = addDesignSprite(s.picture, s.position, s.z, s.factor);
        if (s.transparent) sprite->setOpacity(0);
        this->*s.field = sprite;
    };
    background = engine::Sprite::create(GARAGE_PICTURE);
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    background->setScale(designScaleX, designScaleY);
    addChild(background);
    for (const PlacedSprite& s : kGarageAndCar) place(s);
    buildOilFill();
    handHint = addHandHint(HAND_WAITS_AT);
    for (engine::Sprite*& ring : hintRing) ring = addHintRing();
    for (const Tool& t : kTools) place({t.field, t.picture, waitingPointOf(t.field), Z_TOOL});
    place(kNozzleCopy);
    oilFlow = addWorkParticle(OIL_FLOW_FILE);
    for (const PlacedSprite& s : kTipsBeforeJet) place(s);
    waterJet = addWorkParticle(WATER_JET_FILE);
    place(kWaxTip);
}

void Level_Screen_6::buildOilFill() {
    oilFill = engine::Sprite::create(engine::format(OIL_FILL_PATTERN, 1));
    // Anchored first, so that the place given is the corner it grows out of.
    oilFill->setAnchor({0, 0});
    placeAtDesign(oilFill, OIL_FILL_CORNER);
    oilFill->setScale(0 * designScaleX, 0 * designScaleY);
    addChild(oilFill, Z_OIL_FILL);
}

engine::ParticleSystem* Level_Screen_6::addWorkParticle(const char* file) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    placeAtDesign(particle, PARKED_POSITION);
    particle->setScale(designScaleY);
    particle->setVisible(false);
    addChild(particle, Z_WORK_PARTICLE);
    return particle;
}

void Level_Screen_6::Character_stop(float) {
    // The hand nudges 10 units to the right beside the chain and back, until the chain is tapped.
    startHandHint(handHint, HAND_DEMO_AT, HAND_DEMO_NUDGE, HAND_DEMO_AT, HAND_DEMO_LEG);
    currentStep = frameConfig.firstStep;
}

bool Level_Screen_6::grabs(int step, engine::Sprite* tool) {
    if (currentStep != step || !tool->bounds().contains(touchLocation)) return false;
    parkHand(handHint);
    // Its pulse, or its slide or ride home if it is still moving; it keeps the scale it had.
    tool->stopActions();
    return true;
}

void Level_Screen_6::sendHome(engine::Sprite* tool) {
    for (const Tool& t : kTools)
        if (this->*t.field == tool)
            tool->run(engine::easeInOutBack(engine::moveTo(TOOL_RETURN_TIME, designPoint(t.home))));
}

void Level_Screen_6::lc(float) { runPanelRoutine(); }

void Level_Screen_6::panelRoutineMiddle() {
    carWax->run(engine::easeInOutBack(engine::moveTo(WAX_OUT_TIME, designPoint(WAX_OUT_POINT))));
}

// --- touch handlers: one block a step, each gated by currentStep, in step order ----------------

void Level_Screen_6::levelTouchBegan() {
    garageTouchBegan();
    oilTouchBegan();
    pumpTouchBegan();
    rubTouchBegan();
}

void Level_Screen_6::levelTouchMoved() {
    oilTouchMoved();
    pumpTouchMoved();
    rubTouchMoved();
}

void Level_Screen_6::levelTouchEnded() {
    oilTouchEnded();
    pumpTouchEnded();
    rubTouchEnded();
}
