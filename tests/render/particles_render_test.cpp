// A particle system drawn through the GLES2 renderer from a definition file, checked by pixel
// probes around its emitter.
#include <string>

#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/render/RenderFixture.h"

namespace render_test {
namespace {

// A fountain: red particles of 12 units rising at 100 units a second, 60 a second, no spread.
constexpr const char* kFountain = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>emitterType</key><real>0</real>
  <key>maxParticles</key><real>60</real>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>1</real>
  <key>angle</key><real>90</real>
  <key>speed</key><real>100</real>
  <key>startParticleSize</key><real>12</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
  <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
  <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>fountain-drop.png</string>
</dict></plist>
)";

class ParticleDrawing : public RenderTest {};

TEST_F(ParticleDrawing, AFountainFromADefinitionFileLightsPixelsAboveItsEmitter) {
    writePicture("fountain-drop.png", 16, 16, kWhite);
    const std::string folder = engine::FileUtils::instance().getWritablePath();
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(folder + "/fountain.plist",
                                                       {kFountain, kFountain + std::char_traits<char>::length(kFountain)}));
    engine::Random::seed(1);
    auto* scene = engine::Scene::create();
    auto* fountain = engine::ParticleSystem::create("fountain.plist");
    ASSERT_TRUE(fountain->hasDefinition());
    fountain->setPosition(300, 400);
    scene->addChild(fountain);
    engine_.runner().runWithScene(scene);

    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(300, 400), kRed));   // the first drop, just born
    EXPECT_TRUE(colourNear(at(300, 440), kBlack));

    engine_.advance(0.5f);   // a column of drops from the emitter up to 50 units above it
    EXPECT_TRUE(colourNear(at(300, 405), kRed));
    EXPECT_TRUE(colourNear(at(300, 430), kRed));
    EXPECT_TRUE(colourNear(at(303, 445), kRed));
    EXPECT_TRUE(colourNear(at(300, 380), kBlack));   // nothing falls below
    EXPECT_TRUE(colourNear(at(330, 420), kBlack));   // nor spreads sideways
    EXPECT_TRUE(colourNear(at(300, 480), kBlack));   // nor has risen further yet

    fountain->setVisible(false);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(300, 430), kBlack));
}

} // namespace
} // namespace render_test
