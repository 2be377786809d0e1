// Cost of one engine frame on the null renderer: timers, actions and the drawing of a scene of
// 300 sprites that all run actions (a move back and forth for ever, a turn, a pulse).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/EngineHarness.h"

namespace {

// Also the modulus for the sprites' picture names, so each name from p0.png to p7.png matches a
// file that writePictures tries to write.
constexpr int kPictures = 8;

// Returns the new folder, which the caller must remove, or an empty string if it can't be made. A
// picture that fails to encode is skipped.
std::string writePictures() {
    std::string dir = (std::filesystem::temp_directory_path() / "frame-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on dir holds the real folder name.
    if (!::mkdtemp(dir.data())) return {};
    for (int p = 0; p < kPictures; ++p) {
        engine::Image image;
        image.width = 32 + 4 * p;
        image.height = 32;
        // One value fills all four channels, alpha included: picture 0 is fully transparent,
        // picture 7 has 210 everywhere.
        image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, static_cast<std::uint8_t>(30 * p));
        auto bytes = engine::Png::encodeRgba(image);
        if (bytes) engine::Files::writeFileAtomically(dir + engine::format("/p%d.png", p), *bytes);
    }
    return dir;
}

// A screen whose timer asks for itself again every 0.1 s, as screens poll their state.
class BenchLayer : public engine::Layer {
public:
    static BenchLayer* create() {
        auto* l = new BenchLayer;
        l->build();
        l->letGoAtFrameEnd();
        return l;
    }
    void tick(float) {
        ++ticks;
        callLater(&BenchLayer::tick, 0.1f);
    }
    int ticks = 0;
};

void BM_FrameWithAnimatedSprites(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    harness::EngineHarness h({1920, 1080});
    const std::string dir = writePictures();
    engine::Files::instance().addFolder(dir);

    auto* scene = engine::Scene::create();
    auto* layer = BenchLayer::create();
    scene->addChild(layer);
    for (int i = 0; i < sprites; ++i) {
        auto* sprite = engine::Sprite::create(engine::format("p%d.png", i % kPictures));
        // Scatters the sprites without random numbers, so each run draws the same scene: i = 40
        // gives x = 40 + 1480 % 1280 = 240 and y = 40 + 2120 % 680 = 120.
        const float x = static_cast<float>(40 + (i * 37) % 1280), y = static_cast<float>(40 + (i * 53) % 680);
        sprite->setPosition(x, y);
        layer->addChild(sprite, i % 5);
        // The outward move lasts 0.70 to 0.82 s depending on i % 13, so the sprites fall out of
        // step. Both targets are absolute, so repeats add no drift.
        sprite->run(engine::forever(engine::inOrder(
            {engine::moveTo(0.7f + 0.01f * static_cast<float>(i % 13), {x + 60, y}), engine::moveTo(0.5f, {x, y})})));
        sprite->run(engine::forever(engine::turnBy(1.3f, 90)));
        if (i % 3 == 0)
            sprite->run(engine::forever(engine::inOrder({engine::scaleTo(0.4f, 1.2f), engine::scaleTo(0.4f, 1.0f)})));
    }
    // Starts the chain: tick only renews itself once it has been called.
    layer->callLater(&BenchLayer::tick, 0.1f);
    h.runner().start(scene);
    h.frames(2);

    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) engine::platform::frame(harness::kFrameTime);

    // Quads are those of the last frame alone, while ticks also include any from the two frames
    // before timing.
    state.counters["quads"] = static_cast<double>(h.runner().renderer().lastFrameStats().quads);
    state.counters["ticks"] = layer->ticks;
    // Counts one item per sprite per frame, which makes the 300 and 1000 runs comparable.
    state.SetItemsProcessed(state.iterations() * sprites);
    h.runner().shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithAnimatedSprites)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
