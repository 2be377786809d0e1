// A particle system drawn through the GLES2 renderer from a definition file, checked by pixel
// probes around its emitter.
#include <string>

#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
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
    const std::string folder = engine::Files::instance().saveFolder();
    ASSERT_TRUE(engine::Files::writeFileAtomically(folder + "/fountain.plist",
                                                   {kFountain, kFountain + std::char_traits<char>::length(kFountain)}));
    engine::Random::seed(1);
    auto* scene = engine::Scene::create();
    auto* fountain = engine::ParticleSystem::create("fountain.plist");
    ASSERT_TRUE(fountain->hasDefinition());
    fountain->setPosition(300, 400);
    scene->addChild(fountain);
    engine_.runner().start(scene);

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

// A still particle a second of `blendSource`/771, half-transparent red, 64 units wide, drawn from a
// 16 x 16 picture whose inner 8 x 8 is opaque white and whose border is see-through but white
// underneath (a straight-alpha picture: the colour of a clear texel is arbitrary).
engine::ParticleSystem* halfRedParticle(int blendSource) {
    engine::Image picture;
    picture.width = picture.height = 16;
    picture.rgba.assign(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 4 || x >= 12 || y < 4 || y >= 12) picture.rgba[(y * 16 + x) * 4 + 3] = 0;
    auto& files = engine::Files::instance();
    const std::string folder = files.saveFolder();
    EXPECT_TRUE(engine::Files::writeFileAtomically(folder + "/clear-border.png", *engine::Png::encodeRgba(picture)));
    const std::string plist = std::string(R"(<?xml version="1.0"?><plist version="1.0"><dict>
  <key>maxParticles</key><integer>1</integer>
  <key>particleLifespan</key><real>1</real>
  <key>startParticleSize</key><real>64</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
  <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>0.5</real>
  <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
  <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0.5</real>
  <key>blendFuncSource</key><integer>)") +
        std::to_string(blendSource) + R"(</integer>
  <key>blendFuncDestination</key><integer>771</integer>
  <key>textureFileName</key><string>clear-border.png</string>
</dict></plist>)";
    const std::string name = "half-red-" + std::to_string(blendSource) + ".plist";
    EXPECT_TRUE(engine::Files::writeFileAtomically(folder + "/" + name, {plist.begin(), plist.end()}));
    bool searched = false;
    for (const auto& dir : files.folders()) searched = searched || dir == folder;
    if (!searched) files.addFolder(folder);
    return engine::ParticleSystem::create(name);
}

// Definitions often pair source factor 1 (GL_ONE) with 771, which assumes colours already
// multiplied by their alpha; pictures here keep straight alpha, so both spellings must look
// alike: the particle half as bright as its colour, and nothing where its picture is clear.
TEST_F(ParticleDrawing, APremultipliedBlendOnStraightPicturesStillFadesAndKeepsClearTexelsClear) {
    auto* scene = engine::Scene::create();
    engine::ParticleSystem* premultiplied = halfRedParticle(1);
    engine::ParticleSystem* straight = halfRedParticle(770);
    ASSERT_TRUE(premultiplied->hasDefinition());
    ASSERT_TRUE(straight->hasDefinition());
    premultiplied->setPosition(300, 400);
    straight->setPosition(700, 400);
    scene->addChild(premultiplied);
    scene->addChild(straight);
    engine_.runner().start(scene);
    engine_.advance(1.1f);   // one particle a second: the first is born after a second
    ASSERT_EQ(premultiplied->particleCount(), 1u);
    ASSERT_EQ(straight->particleCount(), 1u);

    const engine::Rgba8 halfRed{128, 0, 0, 255};
    for (float x : {300.0f, 700.0f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(colourNear(at(x, 400), halfRed, 4));   // the opaque middle, at half alpha
        EXPECT_TRUE(colourNear(at(x - 28, 400 + 28), kBlack, 4));   // the clear border
        EXPECT_TRUE(colourNear(at(x + 28, 400), kBlack, 4));
    }
}

}   // namespace
}   // namespace render_test
