// The inputs kept in this folder - each once a fault of a file reader, or a hostile file of a
// known kind - are read again as the fuzz targets read them, and the particle definitions are
// also played as effects: every one must be read or refused cleanly, and no effect may grow
// past the particle ceiling. None of them may cost a large block of memory on the way: every
// one is small, and a hostile one (a picture header of a huge size, an embedded picture that
// inflates past what any picture takes) is refused before its memory is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzChecks.h"
#include "tests/fuzz_regressions/LargestAllocation.h"
#include "tests/harness/EngineHarness.h"

namespace {

const std::filesystem::path kKept = std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "fuzz_regressions";

std::vector<std::filesystem::path> keptInputs(const char* kind) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kKept / kind))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Far above what reading any kept input needs, far below what a refused one would take.
constexpr std::size_t kLargeBlock = std::size_t{16} << 20;

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    auto bytes = engine::Files::readFile(file.string());
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

}   // namespace

TEST(FuzzRegressions, EveryKeptPictureIsDecodedOrRefusedCleanly) {
    const auto files = keptInputs("png");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto bytes = bytesOf(file);
        allocations::resetLargest();
        EXPECT_EQ(fuzzing::pngFault(bytes.data(), bytes.size()), "") << file.filename();
        EXPECT_LE(allocations::largestSinceReset(), kLargeBlock) << file.filename();
    }
}

TEST(FuzzRegressions, EveryKeptDefinitionIsReadOrRefusedCleanly) {
    const auto files = keptInputs("particles");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto bytes = bytesOf(file);
        allocations::resetLargest();
        EXPECT_EQ(fuzzing::particleDefinitionFault(bytes.data(), bytes.size()), "") << file.filename();
        EXPECT_LE(allocations::largestSinceReset(), kLargeBlock) << file.filename();
    }
}

TEST(FuzzRegressions, EveryKeptDefinitionPlaysWithinTheParticleCeiling) {
    harness::EngineHarness engine;
    engine::Files::instance().setFolders({(kKept / "particles").string()});
    engine::Scene* scene = engine::Scene::create();
    engine.runner().start(scene);
    for (const auto& file : keptInputs("particles")) {
        SCOPED_TRACE(file.filename().string());
        engine::Log::clear();
        auto* system = engine::ParticleSystem::create(file.filename().string());
        scene->addChild(system);
        engine.frames(1);
        engine::platform::frame(3.0f);   // a long stall
        engine.frames(30);
        EXPECT_LE(system->particleCount(), static_cast<std::size_t>(engine::ParticleDefinition::kMaxParticlesCeiling));
        // A refused definition says why, once.
        if (!system->hasDefinition()) {
            EXPECT_EQ(engine::Log::debugLines().size(), 1u);
        }
        system->removeFromParent();
    }
}
