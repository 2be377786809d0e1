// Particle systems running in a scene: emission over time, motion in both modes, what is drawn,
// the particle picture, repeatability with a seed, and bad definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/files/Files.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Scene.h"
#include "tests/engine/particles/ParticleFixtures.h"

using engine::ParticleSystem;
using engine::Vec2;
using namespace particles_test;

namespace {

// Straight-line distance in scene units, used to compare a particle's orbit radius with the
// expected one whatever its angle.
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}   // namespace

class ParticleSystemTest : public ParticleTest {
protected:
    // Writes the definition first, because create reads the file by name, then places the system
    // as placeExisting does. The file name also matters to tests that count log lines naming it.
    ParticleSystem* place(const std::string& file, const Keys& keys, Vec2 at = {300, 200}) {
        writePlist(file, keys);
        return placeExisting(file, at);
    }
    // Creates a system from whatever is already on disk, or from no file at all for the tests of
    // absent definitions. The returned pointer is borrowed: the scene holds the node, so it must
    // not be used after the node is removed, unless the caller holds it too.
    ParticleSystem* placeExisting(const std::string& file, Vec2 at = {300, 200}) {
        auto* system = ParticleSystem::create(file);
        system->setPosition(at);
        scene->addChild(system);
        return system;
    }
};

// The rate is maxParticles divided by lifespan, 20 / 2 = 10 a second, so births match deaths just
// as the system fills. The counts allow one either way, since a birth may fall on either side of a
// frame boundary.
TEST_F(ParticleSystemTest, ForEverEmitterFillsAtItsRateAndStaysFull) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "20";
    keys["particleLifespan"] = "2";   // 10 a second
    auto* system = place("forever.plist", keys);
    EXPECT_FLOAT_EQ(system->emissionRate(), 10);

    engine->advance(0.5f);
    EXPECT_NEAR(static_cast<int>(system->particleCount()), 5, 1);
    engine->advance(1.0f);
    EXPECT_NEAR(static_cast<int>(system->particleCount()), 15, 1);
    // Checked after each frame, not only at the end, so a brief overshoot is caught too. 300
    // frames are about five seconds, over two lifespans, so the first particles have died and been
    // replaced by the time the fill is checked.
    for (int i = 0; i < 300; ++i) {
        engine->frames(1);
        ASSERT_LE(system->particleCount(), 20u);   // never beyond maxParticles
    }
    EXPECT_GE(system->particleCount(), 18u);
    EXPECT_TRUE(system->isActive());
}

// Emission lasts 0.29 s at 100 a second, which gives about 29 births. The steps are chosen around
// the one-second lifespan, so that the stop, the quiet time and the dying out can each be seen
// apart.
TEST_F(ParticleSystemTest, DurationEmitterStopsAndItsParticlesDieOut) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "100";
    keys["particleLifespan"] = "1";   // 100 a second
    keys["duration"] = "0.29";
    auto* system = place("burst.plist", keys);

    // Just past the duration: emission is over, but the oldest particle is only 0.3 s old.
    engine->advance(0.3f);
    EXPECT_NEAR(static_cast<int>(system->particleCount()), 30, 2);
    EXPECT_FALSE(system->isActive());
    std::size_t atStop = system->particleCount();
    engine->advance(0.5f);
    EXPECT_EQ(system->particleCount(), atStop);   // none born, none dead yet
    // Now 1.4 s in. The last particle was born by about 0.3 s and lives one second, so none can be
    // left.
    engine->advance(0.6f);
    EXPECT_EQ(system->particleCount(), 0u);
    engine->advance(1.0f);
    EXPECT_EQ(system->particleCount(), 0u);

    // A finished emitter can be started again, and its duration counts afresh: 0.1 s is well
    // inside the 0.29 s.
    system->restart();
    EXPECT_TRUE(system->isActive());
    engine->advance(0.1f);
    EXPECT_GT(system->particleCount(), 0u);
}

// Guards the count of births owed between frames. Five seconds at 10 a second owe 50 births, while
// the system has room for 10. If the surplus were carried over, the next frame would fill the
// system at once.
TEST_F(ParticleSystemTest, ALongFrameLeavesNoBirthsOwedForLaterFrames) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "10";
    keys["particleLifespan"] = "1";   // 10 a second
    auto* system = place("hitch.plist", keys);

    // The host hands over five seconds at once (a stall): the system fills, and its particles
    // outlive none of it.
    engine::platform::frame(5.0f);
    EXPECT_EQ(system->particleCount(), 0u);
    // Emission goes on at its rate, not with a burst of the births the full system had no room for.
    engine->frames(1);
    EXPECT_LE(system->particleCount(), 1u);
    // About 0.52 s of normal emission has passed, so 5 or 6 particles are expected; a leftover
    // debt would show as the full 10.
    engine->advance(0.5f);
    EXPECT_NEAR(static_cast<int>(system->particleCount()), 6, 1);
}

// A system's clock runs only while it is in the running scene. If time before that counted, the
// node would arrive with particles already in flight.
TEST_F(ParticleSystemTest, NothingHappensBeforeTheNodeEntersTheScene) {
    writePlist("idle.plist", baseKeys());
    auto* system = ParticleSystem::create("idle.plist");
    // No parent holds the node yet, so the test must hold it to keep it alive through the frames
    // that follow.
    system->hold();
    engine->advance(1.0f);
    EXPECT_EQ(system->particleCount(), 0u);
    scene->addChild(system);
    // Let go only after addChild, so the scene already holds the node and it is never without a
    // holder.
    system->letGo();
    engine->advance(0.5f);
    EXPECT_GT(system->particleCount(), 0u);
}

// Start and finish colours are the same here, so age has no effect on colour and every quad can be
// compared with one set of values, whichever particle it belongs to.
TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleAtTheNodeWithItsOpacityAndBlend) {
    Keys keys = baseKeys();
    keys["startColorRed"] = "1";
    keys["startColorGreen"] = "0.5";
    keys["startColorBlue"] = "0";
    keys["finishColorRed"] = "1";
    keys["finishColorGreen"] = "0.5";
    keys["finishColorBlue"] = "0";
    auto* system = place("still.plist", keys, {300, 200});
    system->setOpacity(128);

    engine->advance(0.5f);
    ASSERT_GT(system->particleCount(), 0u);
    // The system is the only thing drawn in this scene, so the frame's quad count can be compared
    // directly with the particle count.
    ASSERT_EQ(renderer->frame.size(), system->particleCount());
    for (const auto& q : renderer->frame) {
        EXPECT_NEAR(q.centre().x, 300, 0.01);
        EXPECT_NEAR(q.centre().y, 200, 0.01);
        EXPECT_NEAR(q.width(), 8, 0.01);
        EXPECT_EQ(q.quad.color.r, 255);
        // 0.5 of 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(q.quad.color.g, 128);
        EXPECT_EQ(q.quad.color.b, 0);
        // The node's opacity multiplies the particle's own alpha: fully opaque particles under an
        // opacity of 128 come out at 128, give or take one for rounding.
        EXPECT_NEAR(q.quad.color.a, 128, 1);
        EXPECT_EQ(q.blend, (engine::Blend{770, 1}));
    }

    system->setVisible(false);
    engine->frames(1);
    EXPECT_TRUE(renderer->frame.empty());
    system->setVisible(true);
    // The node's scale applies to the particles as well: the 8 seen above becomes 16.
    system->setScale(2);
    engine->frames(1);
    ASSERT_FALSE(renderer->frame.empty());
    EXPECT_NEAR(renderer->frame.front().width(), 16, 0.01);
}

// Checks the path against the usual formulas for constant acceleration. After 0.5 s the particle
// has gone 100 * 0.5 = 50 to the right and dropped 0.5 * 200 * 0.25 = 25, so it is near (150,
// 475). The tolerance of 3 leaves room for motion computed in frame steps.
TEST_F(ParticleSystemTest, GravityModeParticlesFlyAlongTheirAngleAndFall) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "60";
    keys["particleLifespan"] = "1";   // one a frame; the oldest, born on the first frame, is drawn first
    keys["angle"] = "0";
    keys["speed"] = "100";
    keys["gravityy"] = "-200";
    place("thrown.plist", keys, {100, 500});

    engine->advance(0.5f);
    ASSERT_EQ(renderer->frame.size(), 30u);
    Vec2 c = renderer->frame[0].centre();
    EXPECT_NEAR(c.x, 100 + 100 * 0.5f, 3);
    EXPECT_NEAR(c.y, 500 - 0.5f * 200 * 0.25f, 3);
}

// The node sits at the origin and particles leave straight up, so the outward push acts along y
// alone and x must stay 0. The small speed matters: a particle exactly on the emitter has no
// outward direction to be pushed in.
TEST_F(ParticleSystemTest, RadialAccelerationPushesParticlesAwayFromTheEmitter) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "60";
    keys["angle"] = "90";
    keys["speed"] = "10";
    keys["radialAcceleration"] = "400";
    place("pushed.plist", keys, {0, 0});

    engine->advance(0.5f);
    ASSERT_EQ(renderer->frame.size(), 30u);
    Vec2 c = renderer->frame[0].centre();
    EXPECT_NEAR(c.x, 0, 0.01);
    // Speed gives 5 and a constant push of 400 gives 0.5 * 400 * 0.25 = 50. The 0.8 lowers the
    // bound to 45, which leaves room for stepwise integration.
    EXPECT_GT(c.y, 10 * 0.5f + 0.5f * 400 * 0.25f * 0.8f);   // well beyond the 5 of speed alone
}

// In this mode position comes from an angle and a radius round the node rather than from a
// velocity. The radius shrinks from maxRadius to minRadius over the lifespan while the angle turns
// at rotatePerSecond.
TEST_F(ParticleSystemTest, RadiusModeParticlesCircleInFromTheirStartRadius) {
    Keys keys = baseKeys();
    keys["emitterType"] = "1";
    keys["maxParticles"] = "60";
    keys["particleLifespan"] = "1";
    keys["angle"] = "0";
    keys["maxRadius"] = "100";
    keys["minRadius"] = "0";
    keys["rotatePerSecond"] = "180";
    place("orbit.plist", keys, {500, 400});

    // One frame gives one particle, still almost at its start: radius 100 at angle 0, to the right
    // of the node at x = 600.
    engine->frames(1);
    ASSERT_EQ(renderer->frame.size(), 1u);
    Vec2 start = renderer->frame[0].centre();
    EXPECT_NEAR(distance(start, {500, 400}), 100, 3);
    EXPECT_NEAR(start.x, 600, 3);

    engine->advance(0.5f);
    // One particle from the first frame and 30 from the next half second. The oldest is still at
    // index 0, so it is the same particle as before.
    ASSERT_EQ(renderer->frame.size(), 31u);
    Vec2 half = renderer->frame[0].centre();
    // Half the life is over, so the radius is halfway from 100 to 0, and 180 degrees a second has
    // turned it by 90.
    EXPECT_NEAR(distance(half, {500, 400}), 50, 3);
    EXPECT_NEAR(half.x, 500, 3);   // a quarter turn counter-clockwise: straight above
    EXPECT_GT(half.y, 400);
}

// The values change linearly with age, so at half the one-second life each is midway: size 20,
// alpha 0.5 (128 of 255) and rotation 45 degrees. The tolerances cover about one frame of change,
// for instance 255 / 60, a little over 4, for alpha.
TEST_F(ParticleSystemTest, SizeColourAndSpinGoFromStartToFinish) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "60";
    keys["startParticleSize"] = "10";
    keys["finishParticleSize"] = "30";
    keys["startColorAlpha"] = "1";
    keys["finishColorAlpha"] = "0";
    keys["rotationStart"] = "0";
    keys["rotationEnd"] = "90";
    place("grow.plist", keys);

    engine->advance(0.5f);
    ASSERT_EQ(renderer->frame.size(), 30u);
    const auto& q = renderer->frame[0];
    EXPECT_NEAR(q.width(), 20, 0.8);
    EXPECT_NEAR(q.quad.color.a, 128, 6);
    // Spun 45° clockwise: the bottom left corner swings round to straight left of the centre
    // (counter-clockwise it would sit straight below).
    EXPECT_NEAR(q.quad.corners[0].y, q.centre().y, 0.8);
    // A square of side 20 has its corners 20 / sqrt(2), about 14.1, from the centre; after the 45
    // degree turn that whole distance lies along x.
    EXPECT_NEAR(q.quad.corners[0].x, q.centre().x - 20 / std::sqrt(2.0f), 0.8);
}

// A finish size of -1 is a marker, not a size: the particle keeps the size drawn at its birth.
// Taken as a number, it would shrink particles towards nothing. The variance gives particles
// different sizes, so the first one can be recognised by its width.
TEST_F(ParticleSystemTest, FinishSizeMinusOneKeepsEachParticlesStartSize) {
    Keys keys = baseKeys();
    keys["startParticleSize"] = "20";
    keys["startParticleSizeVariance"] = "10";
    keys["finishParticleSize"] = "-1";
    auto* system = place("keep.plist", keys);

    // Ten frames are about 0.17 s, past the first birth at 0.1 s and before the second at 0.2 s.
    engine->frames(10);
    std::vector<float> early;
    for (const auto& q : renderer->frame) early.push_back(q.width());
    ASSERT_EQ(early.size(), 1u);   // 10 a second: one born in the first tenth of a second
    // About 0.77 s in all, so the first particle is still within its one-second life and must be
    // among those drawn.
    engine->advance(0.6f);
    ASSERT_GE(system->particleCount(), 1u);
    float first = early[0];
    bool found = false;
    // Looked up by width rather than by index, so the check does not depend on drawing order.
    for (const auto& q : renderer->frame) found = found || std::fabs(q.width() - first) < 0.01f;
    EXPECT_TRUE(found) << "the first particle changed size";
    for (const auto& q : renderer->frame) {
        EXPECT_GE(q.width(), 10 - 0.01);
        EXPECT_LE(q.width(), 30 + 0.01);
    }
}

// Widths on screen stand in for the random values themselves. The finish size of -1 keeps each
// width as it was drawn at birth, so ageing cannot blur the spread.
TEST_F(ParticleSystemTest, VariancesSpreadEvenlyOverTheirRange) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "400";
    keys["particleLifespan"] = "4";   // 100 a second
    keys["startParticleSize"] = "20";
    keys["startParticleSizeVariance"] = "10";
    keys["finishParticleSize"] = "-1";
    auto* system = place("spread.plist", keys);

    // Two seconds at 100 a second give about 200 samples, and with a lifespan of 4 none has died
    // yet.
    engine->advance(2.0f);
    ASSERT_GE(system->particleCount(), 190u);
    int low = 0, high = 0;
    float smallest = 1e9f, largest = 0;
    for (const auto& q : renderer->frame) {
        float w = q.width();
        smallest = std::min(smallest, w);
        largest = std::max(largest, w);
        (w < 20 ? low : high)++;
    }
    EXPECT_GE(smallest, 10 - 0.01);
    EXPECT_LE(largest, 30 + 0.01);
    // With even spreading, each sample has a one in ten chance of falling below 12, so 200 samples
    // all missing that band is practically impossible. The same holds above 28.
    EXPECT_LT(smallest, 12);   // reaches both ends of [value − variance, value + variance]
    EXPECT_GT(largest, 28);
    // With 200 particles the halves may differ by 40, as in 80 against 120. That is wide enough
    // for chance but would show a spread that leans to one side.
    EXPECT_NEAR(low, high, std::floor(static_cast<double>(renderer->frame.size()) / 5));
}

// Angle, speed and start position all vary, so any draw made in a different order or number moves
// some particle.
TEST_F(ParticleSystemTest, SameSeedRepeatsExactlyAndAnotherSeedDiffers) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "30";
    keys["angleVariance"] = "180";
    keys["speed"] = "50";
    keys["speedVariance"] = "25";
    keys["sourcePositionVariancex"] = "20";
    writePlist("random.plist", keys);

    // The generator is shared, so it is seeded just before each system is made. The system is
    // removed at the end, otherwise its particles would be drawn among those of the next run.
    auto run = [&](std::uint64_t seed) {
        engine::Random::seed(seed);
        auto* system = placeExisting("random.plist");
        engine->advance(1.0f);
        std::vector<Vec2> centres;
        for (const auto& q : renderer->frame) centres.push_back(q.centre());
        system->removeFromParent();
        return centres;
    };
    auto first = run(42);
    auto again = run(42);
    auto other = run(43);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact equality on purpose: the same seed and the same frame steps must give the same
        // floats, not merely close ones.
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
    }
    // The number of births depends on rate and time, not on the seed. It also keeps the loop below
    // from reading past the end of the other run.
    ASSERT_EQ(first.size(), other.size());
    bool differs = false;
    for (std::size_t i = 0; i < first.size(); ++i) differs = differs || !(first[i] == other[i]);
    EXPECT_TRUE(differs);
}

// Definitions may carry a full path from the machine they were made on. Only the last part counts,
// and it is looked up on the search path like any other picture.
TEST_F(ParticleSystemTest, PictureIsFoundByItsBareFileName) {
    auto png = pngBytes(6, 4);
    writeFile("fx-spark.png", std::string(png.begin(), png.end()));
    Keys keys = baseKeys();
    keys["textureFileName"] = "/home/artist/effects/fx-spark.png";
    auto* system = place("pictured.plist", keys);

    ASSERT_NE(system->texture(), nullptr);
    EXPECT_FALSE(system->texture()->isPlaceholder());
    EXPECT_EQ(system->texture()->width(), 6);
    // The same pointer, not just an equal picture: the system shares the cached texture instead of
    // loading its own copy.
    EXPECT_EQ(system->texture(), engine::TextureCache::instance().load("fx-spark.png"));
    EXPECT_EQ(linesNaming("pictured.plist"), 0);
    engine->advance(0.3f);
    ASSERT_FALSE(renderer->frame.empty());
    EXPECT_EQ(renderer->frame[0].texture, system->texture());
}

// The embedded data is the fallback for a named file that cannot be found. Since the picture is
// there after all, the absent file is not worth a log line.
TEST_F(ParticleSystemTest, EmbeddedPictureIsUsedWhenTheFileIsAbsent) {
    Keys keys = baseKeys();
    keys["textureFileName"] = "not-shipped.png";
    keys["textureImageData"] = embeddedPng(5, 3);
    auto* system = place("embedded.plist", keys);

    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->width(), 5);
    EXPECT_EQ(system->texture()->height(), 3);
    EXPECT_EQ(system->texture()->image().rgba[0], 200);
    EXPECT_EQ(linesNaming("embedded.plist"), 0);
    engine->advance(0.3f);
    ASSERT_FALSE(renderer->frame.empty());
    EXPECT_EQ(renderer->frame[0].texture, system->texture());
}

// One broken picture source. An empty field leaves its key unset by the test. The name becomes
// part of the test's name, so it must be unique in the list and hold only letters, digits and
// underscores.
struct BadPicture {
    const char* name;
    std::string textureFileName;
    std::string textureImageData;
};

// WithParamInterface adds the parameter to a fixture that is already a gtest Test; TestWithParam
// would bring in a second Test base.
class ParticleSystemBadPicture : public ParticleSystemTest, public ::testing::WithParamInterface<BadPicture> {};

// A bad picture must not spoil the definition: the system still emits, and its quads are drawn
// without a texture. Both the file and the data may fail, yet together they give one line, which
// names the definition.
TEST_P(ParticleSystemBadPicture, LogsOneLineAndEmitsPlainSquares) {
    Keys keys = baseKeys();
    if (!GetParam().textureFileName.empty()) keys["textureFileName"] = GetParam().textureFileName;
    if (!GetParam().textureImageData.empty()) keys["textureImageData"] = GetParam().textureImageData;
    auto* system = place("badpicture.plist", keys);

    EXPECT_EQ(linesNaming("badpicture.plist"), 1);
    EXPECT_EQ(engine::Log::debugLines().size(), 1u);
    EXPECT_TRUE(system->hasDefinition());
    EXPECT_EQ(system->texture(), nullptr);
    engine->advance(0.5f);
    ASSERT_FALSE(renderer->frame.empty());
    EXPECT_EQ(renderer->frame[0].texture, nullptr);
}

// The cases with data each get one stage further before failing: the Base64 text, the gzip
// wrapper, then the PNG inside. The last one cuts the encoded text at 40 characters, so the
// compressed data ends early.
INSTANTIATE_TEST_SUITE_P(Pictures, ParticleSystemBadPicture,
                         ::testing::Values(BadPicture{"MissingFileNoData", "gone.png", ""},
                                           BadPicture{"NotBase64", "gone.png", "****"},
                                           BadPicture{"NotGzip", "gone.png", "aGVsbG8gd29ybGQ="},
                                           BadPicture{"GzipOfNotAPng", "gone.png", embed({'h', 'e', 'l', 'l', 'o'})},
                                           BadPicture{"TruncatedGzip", "gone.png", embeddedPng(4, 4).substr(0, 40)}),
                         [](const auto& info) { return std::string(info.param.name); });

// One unusable definition. When write is false no file is made and content is ignored.
struct BadFile {
    const char* name;
    bool write;
    std::string content;
};

class ParticleSystemBadDefinition : public ParticleSystemTest, public ::testing::WithParamInterface<BadFile> {};

// Callers need no check after create: even without a definition they get a real node that takes
// position, scale and visibility, draws nothing and stays inactive.
TEST_P(ParticleSystemBadDefinition, LogsOneLineAndGivesAnEmptyNodeThatCanBePlaced) {
    if (GetParam().write) writeFile("broken.plist", GetParam().content);
    auto* system = placeExisting("broken.plist", {10, 20});

    EXPECT_FALSE(system->hasDefinition());
    EXPECT_EQ(linesNaming("broken.plist"), 1);
    EXPECT_EQ(engine::Log::debugLines().size(), 1u);

    system->setPosition(400, 300);
    system->setScale(3);
    system->setVisible(false);
    system->setVisible(true);
    system->setZ(5);
    engine->advance(1.0f);
    EXPECT_EQ(system->position(), Vec2(400, 300));
    EXPECT_FLOAT_EQ(system->scale(), 3);
    EXPECT_TRUE(system->isVisible());
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    EXPECT_TRUE(renderer->frame.empty());
    // With no definition there is nothing to restart, so this must neither emit nor log a second
    // line.
    system->restart();
    engine->advance(0.5f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(engine::Log::debugLines().size(), 1u);
}

// A count far too large to make room for. The definition has to be refused when it is read, before
// any storage is sized from it.
std::string aThousandMillionParticles() {
    Keys k = baseKeys();
    k["maxParticles"] = "1000000000";
    return plistXml(k);
}

// A good definition without one key. The key has to be one that baseKeys sets, or the result would
// be a valid definition. A free function, since the parameter lists are built before any fixture
// exists.
Keys lacking(const std::string& key) {
    Keys k = baseKeys();
    k.erase(key);
    return k;
}

INSTANTIATE_TEST_SUITE_P(Definitions, ParticleSystemBadDefinition,
                         ::testing::Values(BadFile{"Missing", false, ""}, BadFile{"EmptyFile", true, ""},
                                           BadFile{"NotXml", true, "\x89PNG\r\n\x1a\n not a plist at all"},
                                           BadFile{"Truncated", true, plistXml(baseKeys()).substr(0, 300)},
                                           BadFile{"LacksMaxParticles", true, plistXml(lacking("maxParticles"))},
                                           BadFile{"LacksLifespan", true, plistXml(lacking("particleLifespan"))},
                                           BadFile{"AThousandMillionParticles", true, aThousandMillionParticles()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the real assets through the same path as the made-up definitions. Only files directly in
// the folder are visited, not those in subfolders.
TEST_F(ParticleSystemTest, EveryDefinitionOfTheResourcePackIsUsable) {
    int definitions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_ASSET_DIR)) {
        if (entry.path().extension() != ".plist") continue;
        ++definitions;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto* system = placeExisting(name);
        EXPECT_TRUE(system->hasDefinition());
        // Asserted, not expected, because the next line follows the pointer.
        ASSERT_NE(system->texture(), nullptr);
        EXPECT_FALSE(system->texture()->isPlaceholder());
        engine->advance(0.2f);
        EXPECT_GT(system->particleCount(), 0u);
        // Removed so that systems do not pile up in the scene as the loop goes on.
        system->removeFromParent();
    }
    // Without this, an empty or wrong folder would let the test pass with nothing checked.
    EXPECT_GT(definitions, 0) << "no particle definitions in " << GAME_ASSET_DIR;
    EXPECT_TRUE(engine::Log::debugLines().empty());
}

// A definition and its picture are read once per file name. The rewritten file has different
// values for both, so the numbers tell which reading a system got: 20 particles and width 5 from
// the first, 3 and 2 from the second.
TEST_F(ParticleSystemTest, LaterSystemsReuseTheFirstReadingOfTheirFile) {
    Keys keys = baseKeys();
    keys["maxParticles"] = "20";
    keys["textureImageData"] = embeddedPng(5, 3);
    auto* first = place("shared.plist", keys);
    // Rewritten after the first system read it: the next systems keep what was read then.
    keys["maxParticles"] = "3";
    keys["textureImageData"] = embeddedPng(2, 2);
    writePlist("shared.plist", keys);
    auto* second = placeExisting("shared.plist");
    auto* third = placeExisting("shared.plist");

    for (ParticleSystem* system : {first, second, third}) {
        ASSERT_TRUE(system->hasDefinition());
        EXPECT_EQ(system->definition().maxParticles, 20);
        ASSERT_NE(system->texture(), nullptr);
        EXPECT_EQ(system->texture()->width(), 5);
    }
    engine->advance(2.0f);
    // More than 3 live particles shows that emission itself, not just the stored definition,
    // follows the first reading.
    EXPECT_GT(second->particleCount(), 3u);
    EXPECT_TRUE(engine::Log::debugLines().empty());
}

// As BadFile, with the expected outcome added, so that unusable definitions and usable ones with a
// bad picture share one test.
struct BadEveryTime {
    const char* name;
    bool write;
    std::string content;
    bool usable;   // a usable definition with a bad picture
};

class ParticleSystemBadFileOnce : public ParticleSystemTest, public ::testing::WithParamInterface<BadEveryTime> {};

// Failures are remembered as well as successes: four systems from the same bad file give one line,
// as an effect created again and again would otherwise flood the log.
TEST_P(ParticleSystemBadFileOnce, IsLoggedForTheFirstSystemOnly) {
    if (GetParam().write) writeFile("bad.plist", GetParam().content);
    for (int i = 0; i < 4; ++i) {
        auto* system = placeExisting("bad.plist");
        EXPECT_EQ(system->hasDefinition(), GetParam().usable);
        EXPECT_EQ(system->texture(), nullptr);
    }
    engine->advance(0.5f);
    EXPECT_EQ(linesNaming("bad.plist"), 1);
    EXPECT_EQ(engine::Log::debugLines().size(), 1u);
}

// Both picture sources fail: the named file does not exist and the data is not Base64. The rest of
// the definition stays usable.
Keys withBrokenPicture() {
    Keys k = baseKeys();
    k["textureFileName"] = "gone.png";
    k["textureImageData"] = "****";
    return k;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ParticleSystemBadFileOnce,
    ::testing::Values(BadEveryTime{"Missing", false, "", false}, BadEveryTime{"NotXml", true, "not a plist", false},
                      BadEveryTime{"AboveTheCeiling", true, aThousandMillionParticles(), false},
                      BadEveryTime{"UnreadablePicture", true, plistXml(withBrokenPicture()), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the fault belongs to the picture, not to a definition. Nine systems from three definitions
// share one missing name, so the line is counted by picture name.
TEST_F(ParticleSystemTest, APictureMissingForSeveralDefinitionsIsToldOnce) {
    Keys keys = baseKeys();
    keys["textureFileName"] = "gone.png";
    for (const char* file : {"one.plist", "two.plist", "three.plist"}) writePlist(file, keys);
    for (int round = 0; round < 3; ++round)
        for (const char* file : {"one.plist", "two.plist", "three.plist"})
            EXPECT_EQ(placeExisting(file)->texture(), nullptr) << file;
    engine->advance(0.5f);
    EXPECT_EQ(linesNaming("'gone.png'"), 1);
    EXPECT_EQ(engine::Log::debugLines().size(), 1u);
}

// A file that was not found must not be written off for good: once a folder that holds it joins
// the search path, the same name works.
TEST_F(ParticleSystemTest, AFileMissingFromOneSearchPathIsFoundInAnother) {
    auto* before = placeExisting("later.plist");
    EXPECT_FALSE(before->hasDefinition());

    const std::filesystem::path other = dir / "more";
    std::filesystem::create_directories(other);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is added.
    std::ofstream(other / "later.plist", std::ios::binary) << plistXml(baseKeys());
    engine::Files::instance().addFolder(other.string());
    auto* after = placeExisting("later.plist");

    EXPECT_TRUE(after->hasDefinition());
    EXPECT_EQ(engine->countLogged("ParticleSystem: definition 'later.plist' not found"), 1);
}
