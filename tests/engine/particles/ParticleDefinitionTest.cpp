// Reading particle definitions: both emitter modes, defaults for absent keys, and text that is
// not a usable definition.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "tests/engine/particles/ParticleFixtures.h"

using engine::ParticleDefinition;
using particles_test::baseKeys;
using particles_test::Keys;
using particles_test::plistXml;

// Feeds property-list text to ParticleDefinition::parse and compares the filled struct, or the
// refusal and its reason, with what the text calls for. Accepted text is built from a key map by
// plistXml or written out by hand, then read back field by field. Refused text comes as a table of
// cases run through one parameterised test, which also checks that a failed parse writes nothing
// to its target. The helpers without and with derive most of those cases from baseKeys by changing
// one key, so a refusal can be pinned on that key.
TEST(ParticleDefinition, ReadsEveryGravityModeKey) {
    Keys keys = {{"emitterType", "0"},
                 {"maxParticles", "120"},
                 {"duration", "2.5"},
                 {"particleLifespan", "1.5"},
                 {"particleLifespanVariance", "0.25"},
                 {"angle", "90"},
                 {"angleVariance", "15"},
                 {"speed", "200"},
                 {"speedVariance", "20"},
                 {"gravityx", "3"},
                 {"gravityy", "-400"},
                 {"radialAcceleration", "-5"},
                 {"radialAccelVariance", "1"},
                 {"tangentialAcceleration", "7"},
                 {"tangentialAccelVariance", "2"},
                 {"sourcePositionx", "512"},
                 {"sourcePositiony", "384"},
                 {"sourcePositionVariancex", "11"},
                 {"sourcePositionVariancey", "12"},
                 {"startParticleSize", "32"},
                 {"startParticleSizeVariance", "4"},
                 {"finishParticleSize", "-1"},
                 {"finishParticleSizeVariance", "3"},
                 {"rotationStart", "10"},
                 {"rotationStartVariance", "5"},
                 {"rotationEnd", "180"},
                 {"rotationEndVariance", "6"},
                 {"startColorRed", "1"},
                 {"startColorGreen", "0.5"},
                 {"startColorBlue", "0.25"},
                 {"startColorAlpha", "0.75"},
                 {"startColorVarianceRed", "0.1"},
                 {"startColorVarianceAlpha", "0.2"},
                 {"finishColorRed", "0"},
                 {"finishColorGreen", "0.125"},
                 {"finishColorBlue", "1"},
                 {"finishColorAlpha", "0"},
                 {"finishColorVarianceBlue", "0.3"},
                 {"blendFuncSource", "1"},
                 {"blendFuncDestination", "771"},
                 {"textureFileName", "spark.png"}};
    ParticleDefinition d;
    std::string error;
    // ASSERT rather than EXPECT, because the field checks below mean nothing after a failed parse;
    // the reason is printed with the failure.
    ASSERT_TRUE(ParticleDefinition::parse(plistXml(keys), d, &error)) << error;

    EXPECT_EQ(d.emitterType, 0);
    EXPECT_EQ(d.maxParticles, 120);
    EXPECT_FLOAT_EQ(d.duration, 2.5f);
    EXPECT_FLOAT_EQ(d.life, 1.5f);
    EXPECT_FLOAT_EQ(d.lifeVar, 0.25f);
    EXPECT_FLOAT_EQ(d.angle, 90);
    EXPECT_FLOAT_EQ(d.angleVar, 15);
    EXPECT_FLOAT_EQ(d.speed, 200);
    EXPECT_FLOAT_EQ(d.speedVar, 20);
    // The x and y keys are separate numbers in the file and are joined into one vector; the source
    // position variance below is built the same way.
    EXPECT_EQ(d.gravity, engine::Vec2(3, -400));
    EXPECT_FLOAT_EQ(d.radialAccel, -5);
    EXPECT_FLOAT_EQ(d.radialAccelVar, 1);
    EXPECT_FLOAT_EQ(d.tangentialAccel, 7);
    EXPECT_FLOAT_EQ(d.tangentialAccelVar, 2);
    EXPECT_EQ(d.sourcePositionVar, engine::Vec2(11, 12));
    EXPECT_FLOAT_EQ(d.startSize, 32);
    EXPECT_FLOAT_EQ(d.startSizeVar, 4);
    // The file's -1 is not a size but the marker for keeping the start size, so it has to come
    // through unchanged and equal the constant.
    EXPECT_FLOAT_EQ(d.endSize, ParticleDefinition::kKeepStartSize);
    EXPECT_FLOAT_EQ(d.endSizeVar, 3);
    EXPECT_FLOAT_EQ(d.startSpin, 10);
    EXPECT_FLOAT_EQ(d.startSpinVar, 5);
    EXPECT_FLOAT_EQ(d.endSpin, 180);
    EXPECT_FLOAT_EQ(d.endSpinVar, 6);
    // The four start channels carry four different values, so a channel read from the wrong key
    // shows up here.
    EXPECT_FLOAT_EQ(d.startColor.r, 1);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d.startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(d.startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(d.startColorVar.r, 0.1f);
    EXPECT_FLOAT_EQ(d.startColorVar.g, 0);   // absent variances are none, not full
    EXPECT_FLOAT_EQ(d.startColorVar.a, 0.2f);
    EXPECT_FLOAT_EQ(d.endColor.g, 0.125f);
    EXPECT_FLOAT_EQ(d.endColor.a, 0);
    EXPECT_FLOAT_EQ(d.endColorVar.b, 0.3f);
    EXPECT_FLOAT_EQ(d.endColorVar.r, 0);
    EXPECT_EQ(d.blend, (engine::Blend{1, 771}));
    EXPECT_EQ(d.textureFileName, "spark.png");
}

// The text is written out by hand because plistXml puts numbers in real tags only, while this case
// needs integer tags as well. It also leaves out the keys that only gravity mode uses, which must
// not stop a radius mode definition from being accepted.
TEST(ParticleDefinition, ReadsRadiusModeKeysAndIntegerValues) {
    std::string xml = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>emitterType</key><integer>1</integer>
        <key>maxParticles</key><integer>50</integer>
        <key>particleLifespan</key><real>2</real>
        <key>maxRadius</key><real>100</real><key>maxRadiusVariance</key><real>10</real>
        <key>minRadius</key><real>5</real><key>minRadiusVariance</key><real>1</real>
        <key>rotatePerSecond</key><real>-90</real><key>rotatePerSecondVariance</key><real>30</real>
        <key>textureImageData</key><string>  H4sIAAAA  </string>
        </dict></plist>)";
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::parse(xml, d, &error)) << error;
    EXPECT_EQ(d.emitterType, 1);
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.maxRadius, 100);
    EXPECT_FLOAT_EQ(d.maxRadiusVar, 10);
    EXPECT_FLOAT_EQ(d.minRadius, 5);
    EXPECT_FLOAT_EQ(d.minRadiusVar, 1);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, -90);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVar, 30);
    // The spaces around the data in the XML are trimmed off before it is stored.
    EXPECT_EQ(d.textureImageData, "H4sIAAAA");
}

TEST(ParticleDefinition, AbsentOptionalKeysTakeDefaults) {
    ParticleDefinition d;
    std::string error;
    // These two keys are the whole required set: the malformed cases below show that leaving out
    // either one is refused. Whatever is checked after this comes from defaults.
    ASSERT_TRUE(ParticleDefinition::parse(plistXml({{"maxParticles", "5"}, {"particleLifespan", "0.5"}}), d, &error))
        << error;
    EXPECT_EQ(d.emitterType, 0);
    // The default is the same -1 that baseKeys writes out for an emitter that runs for ever.
    EXPECT_FLOAT_EQ(d.duration, -1);
    // Colour and variance have opposite defaults: a missing start alpha is fully opaque, a missing
    // variance adds no spread.
    EXPECT_FLOAT_EQ(d.startColor.a, 1);
    EXPECT_FLOAT_EQ(d.startColorVar.a, 0);
    EXPECT_FLOAT_EQ(d.endColorVar.r, 0);
    EXPECT_EQ(d.blend, (engine::Blend{770, 771}));
    EXPECT_TRUE(d.textureFileName.empty());
}

// One refused text. The name becomes the end of the test's name, so it must be unique in the table
// and made of letters and digits. The last field is a piece of text the reported reason has to
// contain, usually the offending key.
struct BadDefinition {
    const char* name;
    std::string xml;
    const char* reasonMentions;
};

class ParticleDefinitionRejects : public ::testing::TestWithParam<BadDefinition> {};

// Starts from a target that already holds a value, so the last check can tell an untouched target
// from one that was reset to defaults or half filled before the parse failed.
TEST_P(ParticleDefinitionRejects, WithAReason) {
    ParticleDefinition d;
    d.maxParticles = 77;   // a rejected definition leaves the target alone
    std::string error;
    EXPECT_FALSE(ParticleDefinition::parse(GetParam().xml, d, &error));
    // A case-sensitive substring match: the wording of the reason may change as long as it still
    // names the key or the kind of fault.
    EXPECT_NE(error.find(GetParam().reasonMentions), std::string::npos) << error;
    EXPECT_EQ(d.maxParticles, 77);
}

// Takes the map by value, so the caller's keys stay as they were. Erasing a key that is not there
// does nothing; a misspelt key would leave the definition valid, and the test expecting a refusal
// would fail.
Keys without(Keys keys, const std::string& key) {
    keys.erase(key);
    return keys;
}
// Overwrites the key if the map has it and adds it otherwise: speed is not among the base keys,
// while maxParticles replaces the 10 there.
Keys with(Keys keys, const std::string& key, const std::string& value) {
    keys[key] = value;
    return keys;
}

// The cases go from text that is no XML, through XML of the wrong shape, to single values out of
// range. Truncated keeps the first half of a good document, which ends inside the dict.
// OneAboveTheCeiling is the nearest refused value, 10001, and pairs with the accepted 10000 in the
// last test; it also requires the limit itself in the reason. The two destination factors differ
// in kind: 777 is no factor at all, 776 is refused for the place it is used in.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParticleDefinitionRejects,
    ::testing::Values(
        BadDefinition{"NotXml", "maxParticles = 10; particleLifespan = 1", "XML"}, BadDefinition{"Empty", "", "XML"},
        BadDefinition{"Truncated", plistXml(baseKeys()).substr(0, plistXml(baseKeys()).size() / 2), "XML"},
        BadDefinition{"NoDict", "<plist><array><real>1</real></array></plist>", "dict"},
        BadDefinition{"KeyWithoutValue", "<plist><dict><key>maxParticles</key></dict></plist>", "maxParticles"},
        BadDefinition{"MissingMaxParticles", plistXml(without(baseKeys(), "maxParticles")), "maxParticles"},
        BadDefinition{"MissingLifespan", plistXml(without(baseKeys(), "particleLifespan")), "particleLifespan"},
        BadDefinition{"NumberThatIsNot", plistXml(with(baseKeys(), "speed", "fast")), "speed"},
        BadDefinition{"NotFinite", plistXml(with(baseKeys(), "angle", "nan")), "angle"},
        BadDefinition{"ZeroParticles", plistXml(with(baseKeys(), "maxParticles", "0")), "maxParticles"},
        BadDefinition{"OneAboveTheCeiling", plistXml(with(baseKeys(), "maxParticles", "10001")), "ceiling of 10000"},
        BadDefinition{"AThousandMillionParticles", plistXml(with(baseKeys(), "maxParticles", "1000000000")), "ceiling"},
        BadDefinition{"ZeroLifespan", plistXml(with(baseKeys(), "particleLifespan", "0")), "particleLifespan"},
        BadDefinition{"UnknownMode", plistXml(with(baseKeys(), "emitterType", "3")), "emitterType"},
        BadDefinition{"NegativeBlend", plistXml(with(baseKeys(), "blendFuncSource", "-1")), "blendFuncSource"},
        BadDefinition{"UnknownBlendFactor", plistXml(with(baseKeys(), "blendFuncDestination", "777")),
                      "blendFuncDestination"},
        BadDefinition{"SourceOnlyFactorAsDestination", plistXml(with(baseKeys(), "blendFuncDestination", "776")),
                      "blendFuncDestination"}),
    [](const auto& info) { return std::string(info.param.name); });

// The ceiling is inclusive: 10000 is accepted here and 10001 refused above.
TEST(ParticleDefinition, TakesMaxParticlesUpToTheCeiling) {
    ParticleDefinition d;
    std::string error;
    ASSERT_TRUE(ParticleDefinition::parse(plistXml(with(baseKeys(), "maxParticles", "10000")), d, &error)) << error;
    // Comparing with the constant ties it to the literal 10000 in the text, so changing the
    // ceiling means changing this test and the malformed cases together.
    EXPECT_EQ(d.maxParticles, ParticleDefinition::kMaxParticlesCeiling);
}
