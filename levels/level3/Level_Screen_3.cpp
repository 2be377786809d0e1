// Level 3's build: the garden in four layers with the intro character between them, the pits,
// seeds, plants and their hidden growth meters, the six tools off-screen to the right, their
// markers and the two work effects, in the order they are drawn at equal z; and the intro's end.
#include "levels/level3/Level_Screen_3.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level3/Level3Layout.h"

using namespace level3;

void Level_Screen_3::setLevelStartValues() {
    selectedItem = 0;
    for (int* flags : {pitDug, pitSown, pitCovered})
        for (int k = 0; k < PIT_COUNT; ++k) flags[k] = 0;
    plantGrownRose = plantGrownFlower = plantGrownTomato = 0;
    digPit = sowPit = coverPit = 0;
}

void Level_Screen_3::addGardenLayer(engine::Sprite*& layer, const char* picture) {
    layer = engine::Sprite::create(picture);
    layer->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    layer->setScale(designScaleX, designScaleY);
    addChild(layer, 0);
}

engine::ParticleSystem* Level_Screen_3::addWorkParticle(const char* file) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    placeAtDesign(particle, PARKED_POSITION);
    particle->setScale(designScaleY);
    addChild(particle, Z_WORK_PARTICLE);
    particle->setVisible(false);
    return particle;
}

void Level_Screen_3::buildLevelContent() {
    for (int i = 0; i < GARDEN_LAYER_COUNT; ++i) addGardenLayer(gardenBackground[i], kGardenBackgrounds[i]);
    // Added without a draw order between the layers, so the foreground hides part of it.
    addIntroCharacter();
    addGardenLayer(gardenForeground, GARDEN_FOREGROUND);

    for (int k = 0; k < PIT_COUNT; ++k) {
        pitImage[k] = addDesignSprite(PIT_PICTURE, kPits[k].pit, Z_GARDEN);
        pitImage[k]->setOpacity(0);   // transparent until dug
    }
    // Hidden until sown; hit tests ignore visibility, so their boxes are the targets from now on.
    for (int k = 0; k < PIT_COUNT; ++k) {
        pitSeed[k] = addDesignSprite(SEED_PICTURE, kPits[k].pit, Z_GARDEN);
        pitSeed[k]->setVisible(false);
    }
    for (const PitPlace& p : kPits) {
        this->*p.plantImage = addDesignSprite(engine::format(p.stagePattern, 1), p.plant, Z_GARDEN);
        (this->*p.plantImage)->setVisible(false);
    }
    // Fully opaque behind the background: their opacity only counts the watering.
    for (const PitPlace& p : kPits)
        this->*p.growthMeter =
            addDesignSprite(engine::format(p.stagePattern, FINAL_PLANT_STAGE), p.plant, Z_HIDDEN_MARKER);

    for (const Tool& t : kTools) this->*t.sprite = addDesignSprite(t.picture, TOOL_START_POSITION, Z_GARDEN);
    for (engine::Sprite*& marker : toolMarker)
        marker = addDesignSprite(MARKER_PICTURE, PARKED_POSITION, Z_HIDDEN_MARKER);
    seedParticle = addWorkParticle(SEED_PARTICLE_FILE);
    waterParticle = addWorkParticle(WATER_PARTICLE_FILE);
}

engine::Sprite* Level_Screen_3::toolFor(int code) const { return this->*toolOf(code).sprite; }

void Level_Screen_3::Character_stop(float) {
    currentStep = frameConfig.firstStep;
    // Whatever the menu is doing, the first tool comes in on the next frame.
    callLater(&Level_Screen_3::Show_Tool_1, 0);
}

void Level_Screen_3::Show_Final_Screen(float) { runPanelRoutine(); }
