// Frame cost of the GLES2 renderer (llvmpipe through headless EGL): a few hundred sprites over a
// dozen pictures, and one photo (render to texture of the running scene + RGB PNG save).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/Gpu.h"

namespace {

constexpr int kPictures = 12;

void writePictures() {
    auto& files = engine::Files::instance();
    for (int p = 0; p < kPictures; ++p) {
        engine::Image image;
        image.width = 48 + 8 * p;
        image.height = 64;
        image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = static_cast<std::uint8_t>(40 + 17 * p);
            image.rgba[i + 1] = static_cast<std::uint8_t>(200 - 13 * p);
            image.rgba[i + 2] = static_cast<std::uint8_t>((i / 4) % 256);
            image.rgba[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
        }
        engine::Files::writeFileAtomically(files.saveFolder() + "/bench_" + std::to_string(p) + ".png",
                                           *engine::Png::encodeRgba(image));
    }
    files.addFolder(files.saveFolder());
}

// Sprites spread over the screen; `grouped` draws all sprites of one picture together (the
// batching best case), otherwise the pictures alternate sprite by sprite (the worst case).
engine::Scene* spriteScene(harness::EngineHarness& engine, bool grouped, int sprites = 300) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = engine.runner().visibleSize();
    for (int i = 0; i < sprites; ++i) {
        const int picture = grouped ? i * kPictures / sprites : i % kPictures;
        engine::Sprite* s = engine::Sprite::create("bench_" + std::to_string(picture) + ".png");
        s->setPosition(static_cast<float>((i * 97) % static_cast<int>(visible.width)),
                       static_cast<float>((i * 61) % static_cast<int>(visible.height)));
        s->setRotation(static_cast<float>(i % 360));
        s->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        scene->addChild(s);
    }
    return scene;
}

void BM_FrameOfSprites(benchmark::State& state) {
    const harness::ScreenSize size{1366, 768};
    harness::EngineHarness engine(size);
    harness::GpuSession gpu(size);
    if (!gpu.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    writePictures();
    engine.runner().start(spriteScene(engine, state.range(0) != 0, static_cast<int>(state.range(1))));
    engine.frames(2);   // uploads done before timing
    glFinish();
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        engine.frames(1);
        glFinish();   // the frame is finished only when the rasteriser is
    }
    const engine::RenderStats& stats = engine.runner().renderer().lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_FrameOfSprites)
    ->ArgNames({"grouped", "sprites"})
    ->Args({1, 300})
    ->Args({0, 300})
    ->Args({0, 1000})
    ->Unit(benchmark::kMillisecond);

// Arg 1: the whole photo (draw off-screen, read back, encode, save); arg 0: the drawing and
// read-back alone.
void BM_Photo(benchmark::State& state) {
    const harness::ScreenSize size{1366, 768};
    harness::EngineHarness engine(size);
    harness::GpuSession gpu(size);
    if (!gpu.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    writePictures();
    engine.runner().start(spriteScene(engine, true));
    engine.frames(2);
    const bool save = state.range(0) != 0;
    const std::string path = engine::Files::instance().saveFolder() + "/Image_Save.png";
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        engine::OffscreenTarget* photo = engine::OffscreenTarget::create(size.width, size.height);
        if (!photo->render(engine.runner().shownScene()) || (save && !photo->savePng(path))) {
            state.SkipWithError("the photo failed");
            break;
        }
    }
}
BENCHMARK(BM_Photo)->ArgName("save")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}   // namespace
