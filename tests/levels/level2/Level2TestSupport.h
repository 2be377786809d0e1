#pragma once
// Playing level 2 through the harness as a player does: from the title to the level by level
// selection's second button, then taps in screen pixels on what the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "levels/level2/Level_Screen_2.h"
#include "tests/harness/GameHarness.h"
#include "tests/levels/LevelPlayer.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace level2test {

using engine::Vec2;
using Category = Level_Screen_2::DecorCategory;

// 4:3, 16:9, a wider screen whose visible width rounds up (2560 x 768 / 1080 = 1820.4 -> 1821)
// and a small 5:3 one.
inline const harness::ScreenSize kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 480}};

// The visible width at the fixed design height of 768, rounded up to a whole unit.
float visibleWidthOf(harness::ScreenSize size);

// A category in the player's words and order: the order of the buttons on screen.
struct CategoryInfo {
    Category category;
    const char* name;
    const char* thumbStem;   // thumbnail n is "<stem>_0<n>.png"
    const char* variantStem;   // the picture thumbnail n applies is "<stem>_<nn>.png"
    const char* sparkleFile;
};
extern const CategoryInfo kScreenOrder[Level_Screen_2::CATEGORY_COUNT];

// Design points of the level's controls.
constexpr Vec2 kCategorySlots[3] = {{955, 510}, {955, 380}, {955, 250}};
constexpr Vec2 kThumbSlots[3] = {{818, 510}, {818, 380}, {818, 250}};
constexpr Vec2 kParked{5000, 5000};
constexpr int kDim = 100;

class Level2Player : public LevelPlayer<Level_Screen_2> {
public:
    explicit Level2Player(harness::ScreenSize size = kScreens[0]) : LevelPlayer(size) {}
    explicit Level2Player(harness::GameHarness& shared) : LevelPlayer(shared) {}

    // Title play -> character `character` -> level selection's second button; returns once the
    // fade has ended (the intro runs).
    Level_Screen_2* enterLevel(int character = 1) { return enterByButton(1, character); }
    // Frames until the intro has ended, at most 5 s.
    void finishIntro() { finishIntroIn(Level_Screen_2::STEP_DECORATING); }
    Level_Screen_2* enterAndStart(int character = 1);

    using LevelPlayer::tap;
    // Down and up on the centre of `node`, with a frame after each.
    void tap(const engine::Node* node) { h.tapScene(node->position()); }
    // Scene point of a design point at the level's scale.
    Vec2 scenePoint(Vec2 design) const;

    // Opens `category` by its button, first paging the buttons when it stands on the other page.
    void openCategory(Category category);
    // Taps the thumbnails' down (up) arrow `times` times.
    void pageThumbsDown(int times = 1);
    void pageThumbsUp(int times = 1);
    // Opens `category`, pages to thumbnail n and taps it.
    void applyThumb(Category category, int n);

    // The sparkles the level added, in the order they were made.
    std::vector<const engine::ParticleSystem*> sparkles() const;
};

using leveltest::madeFrom;

// What the player can see of a node, and the level's own state: compared before and after an
// action that must change nothing.
struct NodeLook {
    std::string name;
    Vec2 position;
    float scaleX, scaleY;
    int opacity;
    bool visible;
    std::string picture;   // sprites only
    bool operator==(const NodeLook&) const = default;
};
struct LevelLook {
    std::vector<NodeLook> nodes;
    int currentStep;
    bool categoryButtonPage;
    std::vector<int> categoryOpen, thumbPage;
    bool operator==(const LevelLook&) const = default;
};
// Every sprite of the level and the four menu items, with the state.
LevelLook lookOf(const Level_Screen_2* level);
// Success when nothing differs; else a line for each node or field that does.
::testing::AssertionResult sameLook(const LevelLook& before, const LevelLook& after);

// Whether `node` stands at the design point `design` of the level's scale.
::testing::AssertionResult standsAt(const Level_Screen_2* level, const engine::Node* node, Vec2 design);

}   // namespace level2test
