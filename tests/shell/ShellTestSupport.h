#pragma once
// Shared steps of the shell's tests: the two screen sizes, taps on a screen's nodes, reading the
// running transition, and walking to a screen as a player would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/runner/SceneTransition.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/HelloWorld.h"
#include "shell/Level_Screen.h"
#include "shell/Select_Charactor.h"
#include "tests/harness/GameHarness.h"

namespace harness {
// Screen sizes read as "1920x1080" in test names and failure messages.
inline void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }
}   // namespace harness

namespace shelltest {

constexpr harness::ScreenSize kScreen4x3{1024, 768};
constexpr harness::ScreenSize kScreen16x9{1920, 1080};

inline std::string screenName(const testing::TestParamInfo<harness::ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The visible width at the fixed design height of 768.
inline float visibleWidthOf(harness::ScreenSize size) { return size.width == 1024 ? 1024.0f : 1366.0f; }

// Touch down on the centre of `node` (a child of the running screen's layer), then one frame.
inline void pressNode(harness::EngineHarness& h, const engine::Node* node) {
    h.touchDown(h.sceneToScreen(node->position()).x, h.sceneToScreen(node->position()).y);
}

inline void tapNode(harness::EngineHarness& h, const engine::Node* node) { h.tapScene(node->position()); }

// `layer`'s children are exactly `drawn` in draw order, and `added` (the screen's build table)
// arrived in that order.
inline void expectDrawAndAddingOrder(const engine::Node* layer, const std::vector<const engine::Node*>& drawn,
                                     const std::vector<const engine::Node*>& added) {
    const auto& children = layer->children();
    ASSERT_EQ(children.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(children[i], drawn[i]) << "drawn at " << i;
    for (std::size_t i = 1; i < added.size(); ++i)
        EXPECT_LT(added[i - 1]->arrivalOrder(), added[i]->arrivalOrder()) << "added at " << i;
}

// Every effect the screens played since the last clear was played once, plainly: no loop,
// pitch 1.0, pan 0.0, gain 1.0.
inline void expectEffectsPlayedPlainly(const harness::EngineHarness& h) {
    for (const auto& call : h.audio().calls()) {
        if (call.op != "playEffect") continue;
        SCOPED_TRACE(call.file);
        EXPECT_FALSE(call.loop);
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);
    }
}

struct Scale2 {
    float x, y;
};

// The press pulse that the last touch began started on each of `nodes`: a linear scale from
// `from` to `peak` in 0.2 s (12 frames), then to `rest` in 0.2 s; checked half way through and
// at the end of each leg.
inline void expectPressPulse(harness::EngineHarness& h, const std::vector<const engine::Node*>& nodes, Scale2 from,
                             Scale2 peak, Scale2 rest) {
    auto mid = [](Scale2 a, Scale2 b) { return Scale2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const std::pair<int, Scale2> checks[] = {{6, mid(from, peak)}, {12, peak}, {18, mid(peak, rest)}, {24, rest}};
    int frame = 0;
    for (const auto& [at, want] : checks) {
        h.frames(at - frame);
        frame = at;
        for (const engine::Node* node : nodes) {
            EXPECT_NEAR(node->scaleX(), want.x, 2e-4f * want.x) << "x scale " << frame << " frames in";
            EXPECT_NEAR(node->scaleY(), want.y, 2e-4f * want.y) << "y scale " << frame << " frames in";
        }
    }
}

// The running transition, or null when none runs.
inline engine::SceneTransition* runningTransition(harness::EngineHarness& h) {
    return dynamic_cast<engine::SceneTransition*>(h.runner().shownScene());
}

// From the title to character selection by the play button.
inline Select_Charactor* openCharacterSelect(harness::GameHarness& h) {
    HelloWorld* title = h.screen<HelloWorld>();
    if (!title) return nullptr;
    tapNode(h, title->playButton);
    h.settle();
    return h.screen<Select_Charactor>();
}

// From the title through character selection (character 1 to 4) to level selection.
inline Level_Screen* openLevelSelect(harness::GameHarness& h, int character) {
    Select_Charactor* select = openCharacterSelect(h);
    if (!select) return nullptr;
    tapNode(h, select->characterSprite[character - 1]);
    h.settle();
    return h.screen<Level_Screen>();
}

}   // namespace shelltest
