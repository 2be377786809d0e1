// Every screen of the game, drawn for real while it fades in and while it stands: its draw
// calls equal the runs of visible quads that share a picture and a blend, counted from what the
// scene submits. Tinted and translucent quads (particles, fades, rubbed targets) must not split
// a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Scene.h"
#include "levels/level1/Level_Screen_1.h"
#include "levels/level2/Level_Screen_2.h"
#include "levels/level3/Level_Screen_3.h"
#include "levels/level4/Level_Screen_4.h"
#include "levels/level5/Level_Screen_5.h"
#include "levels/level6/Level_Screen_6.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/Select_Charactor.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/Gpu.h"
#include "tests/render/RenderFixture.h"

namespace harness {
inline void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }
}   // namespace harness

namespace render_test {
namespace {

struct Screen {
    const char* name;
    engine::Scene* (*make)();
};
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.name; }
const Screen kGameScreens[] = {
    {"title", &HelloWorld::createScene},
    {"character selection", &Select_Charactor::createScene},
    {"level selection", &Level_Screen::createScene},
    {"level 1", &Level_Screen_1::createScene},
    {"level 2", &Level_Screen_2::createScene},
    {"level 3", &Level_Screen_3::createScene},
    {"level 4", &Level_Screen_4::createScene},
    {"level 5", &Level_Screen_5::createScene},
    {"level 6", &Level_Screen_6::createScene},
};

class ScreenBatching : public testing::TestWithParam<std::tuple<harness::ScreenSize, Screen>> {};

TEST_P(ScreenBatching, DrawsOneCallARunWhileItFadesInAndStands) {
    const auto& [size, screen] = GetParam();
    harness::GameHarness game(size);
    harness::GpuSession gpu(size);
    ASSERT_TRUE(gpu.ok()) << "no headless GL context";
    SELECTED_CHAR = 3;
    game.settle();
    game.runner().show(engine::SceneTransition::fade(0.5f, screen.make()));
    unsigned translucent = 0, mostTinted = 0;
    // The fade through black (its quad translucent), then a second on the screen itself (its
    // intro, its particles).
    for (int frame = 0; frame < 30 + 60; ++frame) {
        game.frames(1);
        engine::Scene* shown = game.runner().shownScene();
        ASSERT_NE(shown, nullptr);
        const QuadRunCount drawn = QuadRunCount::of(*shown, game.runner());
        const engine::RenderStats& stats = game.runner().renderer().lastFrameStats();
        ASSERT_GT(drawn.quads, 0u) << "frame " << frame;
        ASSERT_EQ(stats.quads, drawn.quads) << "frame " << frame;
        ASSERT_EQ(stats.drawCalls, drawn.runs) << "frame " << frame << ": " << drawn.quads << " quads, " << drawn.tinted
                                               << " tinted, " << drawn.translucent << " translucent";
        translucent += drawn.translucent;
        mostTinted = std::max(mostTinted, drawn.tinted);
    }
    EXPECT_GE(translucent, 20u);
    // The title's stars: a particle system of many tints.
    if (std::string(screen.name) == "title") {
        EXPECT_GE(mostTinted, 20u);
    }
}

std::string caseName(const testing::TestParamInfo<std::tuple<harness::ScreenSize, Screen>>& info) {
    const auto& [size, screen] = info.param;
    std::string name = screen.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenBatching,
    testing::Combine(testing::Values(harness::ScreenSize{1024, 768}, harness::ScreenSize{1920, 1080},
                                     harness::ScreenSize{2560, 1080}, harness::ScreenSize{800, 480}),
                     testing::ValuesIn(kGameScreens)),
    caseName);

}   // namespace
}   // namespace render_test
