// The game's real screens, side by side in one run:
// - Frame/<screen>/null: the engine thread's time for one frame of the screen once it stands,
//   on the null renderer;
// - Frame/<screen>/gles2/<size>: the same with the GLES 2 renderer (llvmpipe through headless
//   EGL), timed until GL has finished the frame (glFinish), with the engine thread's own part
//   beside it, and the frame's draw calls against the runs of on-screen quads counted from what
//   the scene submits;
// - Peer/<screen>/sdl2/<size>: SDL2's own 2D renderer (its GLES 2 backend, on the same llvmpipe)
//   drawing the same quads of the same frame, one geometry call a run, timed the same way;
// - Build/<screen>/cold|warm: building the screen and its first frame with the GLES 2 renderer,
//   from an empty picture cache and from a full one, and the longest frame of the rest of the
//   screen's first second (pictures that first show then are uploaded then);
// - Photo/...: the whole photo of a screen (draw off-screen, read back, encode, atomic write),
//   and its encoding alone, in wall time and in the CPU time of every thread, with the engine's
//   settings against other encoder settings, the reference PNG library's defaults and a floor
//   of zlib level 1 over the unfiltered rows;
// - Memory/cycles: the resident size after one and after many cycles through every screen, as
//   the process holds it and after freed heap pages are handed back, with the picture cache's
//   size.
// Times are wall-clock (manual timing).
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Scene.h"
#include "engine/texture/Texture.h"
#include "levels/level1/Level_Screen_1.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/Select_Charactor.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/Gpu.h"
#if __has_include("levels/level2/Level_Screen_2.h")
#include "levels/level2/Level_Screen_2.h"
#define BENCH_LEVEL2 1
#endif
#if __has_include("levels/level3/Level_Screen_3.h")
#include "levels/level3/Level_Screen_3.h"
#define BENCH_LEVEL3 1
#endif
#if __has_include("levels/level4/Level_Screen_4.h")
#include "levels/level4/Level_Screen_4.h"
#define BENCH_LEVEL4 1
#endif
#if __has_include("levels/level5/Level_Screen_5.h")
#include "levels/level5/Level_Screen_5.h"
#define BENCH_LEVEL5 1
#endif
#if __has_include("levels/level6/Level_Screen_6.h")
#include "levels/level6/Level_Screen_6.h"
#define BENCH_LEVEL6 1
#endif

namespace {

using Clock = std::chrono::steady_clock;
const harness::ScreenSize kScreen{1366, 768};
// The frame sizes of the frame figures: a common laptop screen and a wide one.
const harness::ScreenSize kFrameSizes[] = {{1366, 768}, {2560, 1080}};
// Timed frames of a standing screen (after a second of standing), for the engine and the peer.
constexpr int kFrameIterations = 120;

std::string sizeName(harness::ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

struct Screen {
    const char* name;
    engine::Scene* (*make)();
};

// Every screen of the game, in the order a player meets them.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = {
        {"title", &HelloWorld::createScene},          {"character_select", &Select_Charactor::createScene},
        {"level_select", &Level_Screen::createScene}, {"level1", &Level_Screen_1::createScene},
#ifdef BENCH_LEVEL2
        {"level2", &Level_Screen_2::createScene},
#endif
#ifdef BENCH_LEVEL3
        {"level3", &Level_Screen_3::createScene},
#endif
#ifdef BENCH_LEVEL4
        {"level4", &Level_Screen_4::createScene},
#endif
#ifdef BENCH_LEVEL5
        {"level5", &Level_Screen_5::createScene},
#endif
#ifdef BENCH_LEVEL6
        {"level6", &Level_Screen_6::createScene},
#endif
    };
    return list;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The CPU time of every thread of the process so far.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game booted on a screen (1366 × 768 unless said), with a chosen character, optionally
// drawing for real. Frames drawn for real are not finished by the renderer: the bench finishes
// them where it says.
struct Session {
    explicit Session(bool gl, harness::ScreenSize size = kScreen) : game(size) {
        SELECTED_CHAR = 2;
        if (gl) {
            gpu = std::make_unique<harness::GpuSession>(size);
            if (auto* r = dynamic_cast<engine::gles2::Gles2Renderer*>(&game.runner().renderer()))
                r->setFinishEveryFrame(false);
        }
        game.settle();
    }
    bool ok() const { return !gpu || gpu->ok(); }
    void finishGl() const {
        if (gpu) glFinish();
    }
    // Shows `screen` at once (no transition) and lets it stand for `seconds`.
    void show(const Screen& screen, float seconds) {
        game.runner().show(screen.make());
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::platform::frame(harness::kFrameTime);
            finishGl();
        }
    }
    // Nothing on show, the screen before freed.
    void showNothing() {
        game.runner().show(engine::Scene::create());
        for (int i = 0; i < 2; ++i) {
            engine::platform::frame(harness::kFrameTime);
            finishGl();
        }
    }
    harness::GameHarness game;
    std::unique_ptr<harness::GpuSession> gpu;
};

// Records what a scene submits, to count the runs of on-screen quads: consecutive quads that
// can be seen and share a picture and a blend, whatever their colour and opacity. This is the
// least number of draw calls the frame needs. The quads and their runs are kept, for the peer
// renderer to draw the same.
class QuadRuns : public engine::Renderer {
public:
    struct Recorded {
        const engine::Texture* texture;
        engine::Quad quad;
        engine::Blend blend;
        bool needsBlending;
        unsigned run;
    };
    unsigned runs = 0, submitted = 0;
    std::vector<Recorded> quads;
    float pixelsPerUnit = 1, frameHeight = 0;   // pixels

    void beginFrame(int w, int h, float ppuX, float ppuY) override {
        width_ = static_cast<float>(w) / ppuX;
        height_ = static_cast<float>(h) / ppuY;
        pixelsPerUnit = ppuY;
        frameHeight = static_cast<float>(h);
        runs = submitted = 0;
        quads.clear();
        open_ = false;
    }
    void drawQuad(const engine::Texture* texture, const engine::Quad& quad, engine::Blend blend) override {
        ++submitted;
        float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
        for (const engine::Vec2& c : quad.corners) {
            left = std::min(left, c.x);
            right = std::max(right, c.x);
            bottom = std::min(bottom, c.y);
            top = std::max(top, c.y);
        }
        const bool onScreen = right > 0 && left < width_ && top > 0 && bottom < height_;
        const bool clear = quad.color.a == 0 && blend.src == GL_SRC_ALPHA &&
            (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ONE);
        if (!onScreen || clear) return;
        const bool copies = (blend.src == GL_SRC_ALPHA || blend.src == GL_ONE) &&
            (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ZERO);
        const bool blended = !(quad.color.a == 255 && copies && (!texture || texture->isOpaque()));
        if (!open_ || texture != texture_ || !(blend == blend_)) {
            ++runs;
            open_ = true;
            texture_ = texture;
            blend_ = blend;
        }
        quads.push_back({texture, quad, blend, blended, runs - 1});
    }
    void endFrame() override {}
    bool beginOffscreen(int, int) override { return false; }
    std::optional<engine::Image> endOffscreen() override { return std::nullopt; }
    std::optional<engine::Image> readFramePixels() override { return std::nullopt; }
    void forgetTexture(engine::Texture&) override {}

private:
    float width_ = 0, height_ = 0;
    bool open_ = false;
    const engine::Texture* texture_ = nullptr;
    engine::Blend blend_;
};

// What the shown scene submits for one frame, as the runner draws it.
void recordScreen(engine::SceneRunner& runner, QuadRuns& runs) {
    const engine::Size pixels = runner.pixelSize();
    const float scale = static_cast<float>(pixels.height) / 768.0f;
    runs.beginFrame(static_cast<int>(pixels.width), static_cast<int>(pixels.height), scale, scale);
    if (engine::Scene* shown = runner.shownScene()) shown->drawTree(runs, engine::Transform2D::identity(), 1.0f);
}

unsigned runsOnScreen(engine::SceneRunner& runner) {
    QuadRuns runs;
    recordScreen(runner, runs);
    return runs.runs;
}

// One frame of a standing screen: with GL, timed until GL has finished it, the engine thread's
// own part (until the frame call returns) beside it.
void frameOf(benchmark::State& state, const Screen& screen, bool gl, harness::ScreenSize size) {
    Session s(gl, size);
    if (!s.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    s.show(screen, 1.0f);
    double mainThread = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::platform::frame(harness::kFrameTime);
        mainThread += secondsSince(start);
        s.finishGl();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["mainMs"] = benchmark::Counter(mainThread * 1000, benchmark::Counter::kAvgIterations);
    const engine::RenderStats& stats = s.game.runner().renderer().lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["runs"] = runsOnScreen(s.game.runner());
    state.counters["quads"] = stats.quads;
    state.counters["skipped"] = stats.skipped;
}

// --- the peer: SDL2's own 2D renderer --------------------------------------------------------

SDL_BlendFactor sdlFactor(unsigned glFactor) {
    switch (glFactor) {
        case GL_ZERO:
            return SDL_BLENDFACTOR_ZERO;
        case GL_ONE:
            return SDL_BLENDFACTOR_ONE;
        case GL_SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case GL_ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case GL_SRC_ALPHA:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case GL_DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case GL_ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case GL_DST_COLOR:
            return SDL_BLENDFACTOR_DST_COLOR;
        case GL_ONE_MINUS_DST_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    }
}

// One run of the recorded frame, as SDL2's renderer takes it.
struct PeerRun {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// SDL2's renderer on its GLES 2 backend, in a hidden window of SDL's off-screen video driver
// (EGL on the same llvmpipe), drawing into a target texture of the frame's size as the engine
// draws into its view's frame buffer.
class SdlPeer {
public:
    explicit SdlPeer(harness::ScreenSize size) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_VideoInit("offscreen") != 0) return;
        video_ = true;
        window_ = SDL_CreateWindow("peer", 0, 0, size.width, size.height, SDL_WINDOW_HIDDEN);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) return;
        target_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    }
    ~SdlPeer() {
        for (auto& [texture, made] : textures_) SDL_DestroyTexture(made);
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_VideoQuit();
    }
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;
    bool ok() const { return target_ != nullptr; }
    std::string error() const { return SDL_GetError(); }

    // The recorded quads as SDL runs: the same pictures (their decoded pixels), corners in
    // pixels from the top left, texture coordinates and vertex colours; blending off for a run
    // that needs none, as the engine draws it.
    std::vector<PeerRun> runsOf(const QuadRuns& frame) {
        std::vector<PeerRun> runs;
        for (const QuadRuns::Recorded& q : frame.quads) {
            if (runs.size() <= q.run) {
                runs.emplace_back();
                runs.back().texture = textureFor(q.texture);
            }
            PeerRun& run = runs.back();
            if (q.needsBlending) {
                const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
                    sdlFactor(q.blend.src), sdlFactor(q.blend.dst), SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
                run.blend = mode;
            }
            const int base = static_cast<int>(run.vertices.size());
            for (int i = 0; i < 4; ++i) {
                SDL_Vertex v{};
                v.position = {q.quad.corners[i].x * frame.pixelsPerUnit,
                              frame.frameHeight - q.quad.corners[i].y * frame.pixelsPerUnit};
                v.color = {q.quad.color.r, q.quad.color.g, q.quad.color.b, q.quad.color.a};
                v.tex_coord = {q.quad.uv[i].x, q.quad.uv[i].y};
                run.vertices.push_back(v);
            }
            for (int i : {0, 1, 2, 2, 1, 3}) run.indices.push_back(base + i);
        }
        return runs;
    }

    // One frame of `runs`: cleared to black, one geometry call a run, the queue flushed to GL.
    void draw(const std::vector<PeerRun>& runs) {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        for (const PeerRun& run : runs) {
            if (run.texture)
                SDL_SetTextureBlendMode(run.texture, run.blend);
            else
                SDL_SetRenderDrawBlendMode(renderer_, run.blend);
            SDL_RenderGeometry(renderer_, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                               run.indices.data(), static_cast<int>(run.indices.size()));
        }
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Texture* textureFor(const engine::Texture* texture) {
        if (!texture) return nullptr;
        auto found = textures_.find(texture);
        if (found != textures_.end()) return found->second;
        const engine::Image& image = texture->image();
        SDL_Texture* made =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (made) {
            SDL_UpdateTexture(made, nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        }
        textures_[texture] = made;
        return made;
    }

    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::map<const engine::Texture*, SDL_Texture*> textures_;
};

// The quads of one frame of a standing screen (recorded from the scene on the null renderer at
// the moment of the engine's last timed frame), drawn by SDL2's renderer: timed until GL has
// finished, the calls' own part beside it.
void peerFrameOf(benchmark::State& state, const Screen& screen, harness::ScreenSize size) {
    Session s(false, size);
    s.show(screen, 1.0f + static_cast<float>(kFrameIterations) / 60.0f);
    QuadRuns frame;
    recordScreen(s.game.runner(), frame);
    SdlPeer peer(size);
    if (!peer.ok()) {
        state.SkipWithError(("no SDL2 renderer: " + peer.error()).c_str());
        return;
    }
    const std::vector<PeerRun> runs = peer.runsOf(frame);
    peer.draw(runs);   // its textures uploaded before timing
    glFinish();
    double mainThread = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        const auto start = Clock::now();
        peer.draw(runs);
        mainThread += secondsSince(start);
        glFinish();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["mainMs"] = benchmark::Counter(mainThread * 1000, benchmark::Counter::kAvgIterations);
    state.counters["runs"] = frame.runs;
    state.counters["quads"] = static_cast<double>(frame.quads.size());
}

// Building a screen and drawing its first frame, from an empty cache (cold) or a full one: timed
// from the request to show it until the engine thread returns from that frame (the build reads
// every picture file the screen names; the frame waits for the decoding of the pictures it
// draws, on the pool, and uploads them), with the time until GL has finished the frame beside
// it. Then, for a cold build, the rest of the screen's first second: its longest frame, finished, and the pictures
// uploaded there (those that first show after the first frame).
void buildOf(benchmark::State& state, const Screen& screen, bool cold) {
    Session s(true);
    if (!s.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    s.show(screen, 0.1f);   // a first build, so that a warm build finds every picture cached
    double finished = 0, longestLater = 0, firstUploads = 0, laterUploads = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        s.showNothing();
        if (cold) {
            engine::TextureCache::instance().clear();
            engine::platform::frame(harness::kFrameTime);   // the pictures and their GL copies go
            s.finishGl();
        }
        const auto start = Clock::now();
        s.game.runner().show(screen.make());
        engine::platform::frame(harness::kFrameTime);
        state.SetIterationTime(secondsSince(start));
        s.finishGl();
        finished += secondsSince(start);
        firstUploads += s.game.runner().renderer().lastFrameStats().uploads;
        if (!cold) continue;
        double longest = 0;
        for (int frame = 1; frame < 60; ++frame) {
            const auto frameStart = Clock::now();
            engine::platform::frame(harness::kFrameTime);
            s.finishGl();
            longest = std::max(longest, secondsSince(frameStart));
            laterUploads += s.game.runner().renderer().lastFrameStats().uploads;
        }
        longestLater += longest;
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["pictures"] = static_cast<double>(engine::TextureCache::instance().size());
    state.counters["finishedMs"] = benchmark::Counter(finished * 1000, average);
    state.counters["firstUploads"] = benchmark::Counter(firstUploads, average);
    state.counters["laterUploads"] = benchmark::Counter(laterUploads, average);
    state.counters["longestLaterMs"] = benchmark::Counter(longestLater * 1000, average);
}

// --- the photo -----------------------------------------------------------------------------

const Screen& photoScreen() {
    for (const Screen& screen : screens())
        if (std::string(screen.name) == "level2") return screen;
    for (const Screen& screen : screens())
        if (std::string(screen.name) == "level1") return screen;
    return screens().front();
}

void photoWhole(benchmark::State& state) {
    Session s(true);
    if (!s.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    s.show(photoScreen(), 1.0f);
    const std::string path = engine::Files::instance().saveFolder() + "/Image_Save.png";
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::OffscreenTarget* photo = engine::OffscreenTarget::create(kScreen.width, kScreen.height);
        const bool ok = photo->render(s.game.runner().shownScene()) && photo->savePng(path);
        state.SetIterationTime(secondsSince(start));
        if (!ok) {
            state.SkipWithError("the photo failed");
            break;
        }
        engine::platform::frame(harness::kFrameTime);   // the target goes
        s.finishGl();
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    state.counters["bytes"] = static_cast<double>(file.tellg());
}

// The photo's parts: drawing it off-screen and reading it back; writing its file.
void photoDrawn(benchmark::State& state) {
    Session s(true);
    if (!s.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    s.show(photoScreen(), 1.0f);
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::OffscreenTarget* photo = engine::OffscreenTarget::create(kScreen.width, kScreen.height);
        const bool ok = photo->render(s.game.runner().shownScene());
        state.SetIterationTime(secondsSince(start));
        if (!ok) {
            state.SkipWithError("the photo failed");
            break;
        }
        engine::platform::frame(harness::kFrameTime);   // the target goes
    }
}

// The picture the photo encodes, drawn once.
const engine::Image& photoPicture() {
    static engine::Image picture = [] {
        Session s(true);
        engine::Image image;
        if (!s.ok()) return image;
        s.show(photoScreen(), 1.0f);
        engine::OffscreenTarget* photo = engine::OffscreenTarget::create(kScreen.width, kScreen.height);
        photo->hold();
        if (photo->render(s.game.runner().shownScene()) && photo->image()) image = *photo->image();
        photo->letGo();
        return image;
    }();
    return picture;
}

std::vector<std::uint8_t> rgbRows(const engine::Image& image) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, o = 0; i < image.rgba.size(); i += 4, o += 3) {
        rgb[o] = image.rgba[i];
        rgb[o + 1] = image.rgba[i + 1];
        rgb[o + 2] = image.rgba[i + 2];
    }
    return rgb;
}

std::size_t spngEncode(const engine::Image& image, int level, int strategy, int filters) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    if (level >= 0) spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    if (strategy >= 0) spng_set_option(ctx, SPNG_IMG_COMPRESSION_STRATEGY, strategy);
    if (filters >= 0) spng_set_option(ctx, SPNG_FILTER_CHOICE, filters);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<std::uint8_t> rgb = rgbRows(image);
    std::size_t length = 0;
    int err = spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    void* out = err ? nullptr : spng_get_png_buffer(ctx, &length, &err);
    std::free(out);
    spng_ctx_free(ctx);
    return err ? 0 : length;
}

// The reference PNG library with every setting at its default, into memory.
std::size_t libpngDefaults(const engine::Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> rgb = rgbRows(image);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

// What no PNG encoder on zlib level 1 can beat: the rows with their filter bytes (none), one
// deflate at level 1, no chunks and no checksums.
std::size_t zlibLevel1Floor(const engine::Image& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.height) * (row + 1));
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * (row + 1);
        out[0] = 0;
        const std::uint8_t* in = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
        for (int x = 0; x < image.width; ++x) {
            out[1 + x * 3] = in[x * 4];
            out[2 + x * 3] = in[x * 4 + 1];
            out[3 + x * 3] = in[x * 4 + 2];
        }
    }
    uLongf length = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(length);
    if (compress2(packed.data(), &length, rows.data(), static_cast<uLong>(rows.size()), 1) != Z_OK) return 0;
    return length;
}

void photoEncode(benchmark::State& state, const std::function<std::size_t(const engine::Image&)>& encode) {
    const engine::Image& picture = photoPicture();
    if (picture.rgba.empty()) {
        state.SkipWithError("no photo picture");
        return;
    }
    std::size_t bytes = 0;
    double cpu = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto start = Clock::now();
        bytes = encode(picture);
        state.SetIterationTime(secondsSince(start));
        cpu += processCpuSeconds() - cpuStart;
    }
    if (bytes == 0) state.SkipWithError("encoding failed");
    state.counters["bytes"] = static_cast<double>(bytes);
    // Every thread's, the pool's included: what the encoding costs the machine.
    state.counters["cpuMs"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

// --- memory --------------------------------------------------------------------------------

// The process's resident size; after handing freed heap pages back to the system when `trim`
// (the game never does: untrimmed is what a player's process holds).
double residentMegabytes(bool trim) {
    if (trim) malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Cycles through every screen with the game's fade, as the tests draw: each frame finished.
void memoryCycles(benchmark::State& state) {
    const int cycles = static_cast<int>(state.range(0));
    harness::GameHarness game(kScreen);
    SELECTED_CHAR = 2;
    harness::GpuSession gpu(kScreen);
    if (!gpu.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    game.settle();
    struct Figures {
        double afterFirst = 0, last = 0, least = 1e30, most = 0, lastTen = 0;
        void add(int cycle, int cycles, double now) {
            if (cycle == 1) afterFirst = now;
            least = std::min(least, now);
            most = std::max(most, now);
            if (cycle > cycles - 10) lastTen += now / std::min(10, cycles);
            last = now;
        }
    } untrimmed, trimmed;
    std::size_t mostPictures = 0;
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
    for (auto _ : state) {
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            for (const Screen& screen : screens()) {
                game.runner().show(engine::SceneTransition::fade(0.5f, screen.make()));
                game.settle();
                game.advance(0.2f);
                mostPictures = std::max(mostPictures, engine::TextureCache::instance().size());
            }
            untrimmed.add(cycle, cycles, residentMegabytes(false));
            trimmed.add(cycle, cycles, residentMegabytes(true));
        }
    }
    for (const auto& [prefix, f] : {std::pair{"rss", untrimmed}, std::pair{"trimmedRss", trimmed}}) {
        const std::string p = prefix;
        state.counters[p + "AfterFirstMB"] = f.afterFirst;
        state.counters[p + "AfterLastMB"] = f.last;
        state.counters[p + "LeastMB"] = f.least;
        state.counters[p + "MostMB"] = f.most;
        state.counters[p + "LastTenMeanMB"] = f.lastTen;
        state.counters[p + "GrowthPct"] = f.afterFirst > 0 ? (f.last - f.afterFirst) / f.afterFirst * 100.0 : 0;
    }
    state.counters["cyclesRun"] = cycles;
    state.counters["picturesMost"] = static_cast<double>(mostPictures);
    state.counters["picturesEnd"] = static_cast<double>(engine::TextureCache::instance().size());
}

// Registered benchmarks are the library's to keep; the list only records them.
std::vector<benchmark::internal::Benchmark*>& registered() {
    static std::vector<benchmark::internal::Benchmark*> list;
    return list;
}

benchmark::internal::Benchmark* add(const std::string& name, const std::function<void(benchmark::State&)>& run) {
    registered().push_back(benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& s) { run(s); }));
    return registered().back();
}

void registerAll() {
    for (const Screen& screen : screens()) {
        const std::string name = screen.name;
        add("Frame/" + name + "/null", [&screen](benchmark::State& s) { frameOf(s, screen, false, kScreen); })
            ->UseManualTime()
            ->Iterations(600)
            ->Unit(benchmark::kMicrosecond);
        for (const harness::ScreenSize size : kFrameSizes) {
            add("Frame/" + name + "/gles2/" + sizeName(size),
                [&screen, size](benchmark::State& s) { frameOf(s, screen, true, size); })
                ->UseManualTime()
                ->Iterations(kFrameIterations)
                ->Unit(benchmark::kMillisecond);
            add("Peer/" + name + "/sdl2/" + sizeName(size),
                [&screen, size](benchmark::State& s) { peerFrameOf(s, screen, size); })
                ->UseManualTime()
                ->Iterations(kFrameIterations)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Screen& screen : screens()) {
        const std::string name = screen.name;
        add("Build/" + name + "/cold", [&screen](benchmark::State& s) { buildOf(s, screen, true); })
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
        add("Build/" + name + "/warm", [&screen](benchmark::State& s) { buildOf(s, screen, false); })
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMillisecond);
    }
    add("Photo/whole", photoWhole)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
    add("Photo/drawn_and_read", photoDrawn)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
    add("Photo/write",
        [](benchmark::State& s) {
            const auto png = engine::Png::encodeRgb(photoPicture());
            Session session(false);   // its writable folder
            if (!png) {
                s.SkipWithError("no photo picture");
                return;
            }
            const std::string path = engine::Files::instance().saveFolder() + "/Image_Save.png";
            // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the benchmark loop variable is unused by design
            for (auto _ : s) {
                const auto start = Clock::now();
                if (!engine::Files::writeFileAtomically(path, *png)) s.SkipWithError("cannot write");
                s.SetIterationTime(secondsSince(start));
            }
        })
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    add("Photo/encode/engine",
        [](benchmark::State& s) {
            photoEncode(s, [](const engine::Image& i) {
                auto png = engine::Png::encodeRgb(i);
                return png ? png->size() : 0;
            });
        })
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    struct Setting {
        const char* name;
        int level, strategy, filters;
    };
    for (const Setting& setting :
         {Setting{"spng_defaults", -1, -1, -1}, Setting{"spng_level1_rle_up", 1, Z_RLE, SPNG_FILTER_CHOICE_UP},
          Setting{"spng_level1_default_none", 1, Z_DEFAULT_STRATEGY, SPNG_FILTER_CHOICE_NONE},
          Setting{"spng_level1_rle_none", 1, Z_RLE, SPNG_FILTER_CHOICE_NONE},
          Setting{"spng_level1_huffman_none", 1, Z_HUFFMAN_ONLY, SPNG_FILTER_CHOICE_NONE},
          Setting{"spng_level1_default_sub", 1, Z_DEFAULT_STRATEGY, SPNG_FILTER_CHOICE_SUB}}) {
        add(std::string("Photo/encode/") + setting.name,
            [setting](benchmark::State& s) {
                photoEncode(s, [setting](const engine::Image& i) {
                    return spngEncode(i, setting.level, setting.strategy, setting.filters);
                });
            })
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
    add("Photo/encode/libpng_defaults", [](benchmark::State& s) { photoEncode(s, libpngDefaults); })
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    add("Photo/encode/zlib_level1_floor", [](benchmark::State& s) { photoEncode(s, zlibLevel1Floor); })
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    const char* cycles = std::getenv("BENCH_MEMORY_CYCLES");
    add("Memory/cycles", memoryCycles)
        ->Arg(cycles && *cycles ? std::atoi(cycles) : 100)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

}   // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the library keeps what is registered
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
