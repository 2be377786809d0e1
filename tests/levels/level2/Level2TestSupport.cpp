/*
 * Drives level 2 by taps on its controls and turns its state into values that tests can compare.
 * The table of categories ties the two halves together: its order says which button page holds a
 * category, and its name stems give the pictures to expect. Players enter the level and finish the
 * intro before they open a category, page its thumbnails and tap one, since taps during the intro
 * do nothing. To show that nothing changed, a test takes a look before and after an action and
 * compares the two, and a failed comparison lists the differences.
 */
#include "tests/levels/level2/Level2TestSupport.h"

#include <cmath>

#include "engine/menu/Menu.h"
#include "levels/frame/LevelConstants.h"

namespace level2test {

// The order is that of the buttons on the screen, three to a page, and openCategory depends on it.
// Thumbnails and furnishings have separate stems because they can differ, as walldesigne_thumb and
// wall_design do.
const CategoryInfo kScreenOrder[Level_Screen_2::CATEGORY_COUNT] = {
    {Level_Screen_2::Wall, "wall designs", "walldesigne_thumb", "wall_design", "port_BG_star_flow.plist"},
    {Level_Screen_2::Window, "windows", "windows_thumb", "windows", "Clean Stars.plist"},
    {Level_Screen_2::Bad, "beds", "bad_thumb", "bad", "Clean Stars.plist"},
    {Level_Screen_2::Cupbord, "cupboards", "cupbord_thumb", "cupbord", "Clean Stars.plist"},
    {Level_Screen_2::H_light, "hanging lights", "hanging_light_thumb", "hanging_light", "part_star_flow.plist"},
    {Level_Screen_2::W_light, "wall lights", "wall_light_thumb", "wall_light", "star_blue.plist"},
};

// The casts keep the division from dropping the fraction before ceil can round it up: 854 by 480
// gives 1366.4 and so 1367.
float visibleWidthOf(harness::ScreenSize size) {
    return std::ceil(static_cast<float>(size.width) * 768.0f / static_cast<float>(size.height));
}

// Returns null when the level could not be entered; otherwise the intro is over and the controls
// respond.
Level_Screen_2* Level2Player::enterAndStart(int character) {
    if (!enterLevel(character)) return nullptr;
    finishIntro();
    return level();
}

Vec2 Level2Player::scenePoint(Vec2 design) const { return level()->designPoint(design); }

void Level2Player::openCategory(Category category) {
    Level_Screen_2* l = level();
    // The search has no end check, so the category must be one of the six in the table.
    int position = 0;
    while (kScreenOrder[position].category != category) ++position;
    const bool onFirstPage = position < 3;
    // The arrow is tapped only when the other page shows. Cupbord is at position 3, so from page 1
    // the down arrow comes first.
    if (onFirstPage != l->categoryButtonPage) tap(onFirstPage ? l->categoryUpArrow : l->categoryDownArrow);
    tap(l->categoryButton[category]);
}

// A category must be open, or the arrow is parked. Taps past page 4 change nothing.
void Level2Player::pageThumbsDown(int times) {
    for (int i = 0; i < times; ++i) tap(level()->thumbDownArrow);
}

void Level2Player::pageThumbsUp(int times) {
    for (int i = 0; i < times; ++i) tap(level()->thumbUpArrow);
}

void Level2Player::applyThumb(Category category, int n) {
    openCategory(category);
    // Counts from page 1, where openCategory leaves the category. For n = 11 that is 10 / 3 = 3
    // taps, then index 10.
    pageThumbsDown((n - 1) / 3);
    tap(level()->decorThumb[category][n - 1]);
}

std::vector<const engine::ParticleSystem*> Level2Player::sparkles() const {
    std::vector<const engine::ParticleSystem*> found;
    // Children come in draw order: at equal z, in the order they were added.
    for (engine::Node* child : level()->children())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(system);
    return found;
}

// The character and the sparkles are not recorded, so equal looks say nothing about them.
LevelLook lookOf(const Level_Screen_2* l) {
    LevelLook look{{}, l->currentStep, l->categoryButtonPage, {}, {}};
    auto add = [&](const std::string& name, const engine::Node* node) {
        // A node that is not a sprite gets an empty picture name.
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        look.nodes.push_back({name, node->position(), node->scaleX(), node->scaleY(), node->opacity(),
                              node->isVisible(), sprite ? sprite->fileName() : std::string()});
    };
    // sameLook pairs nodes by index, so the order of these calls must be the same for every look.
    add("room", l->roomBackground);
    add("wall", l->wallLayer);
    for (int i = 0; i < Level_Screen_2::DECOR_ITEM_COUNT; ++i) add("item " + std::to_string(i), l->decorItem[i]);
    add("panel", l->decorPanel);
    for (const CategoryInfo& c : kScreenOrder) {
        add(std::string(c.name) + " button", l->categoryButton[c.category]);
        for (int n = 1; n <= Level_Screen_2::THUMB_COUNT; ++n)
            add(std::string(c.name) + " thumbnail " + std::to_string(n), l->decorThumb[c.category][n - 1]);
    }
    add("camera", l->cameraButton);
    add("category up arrow", l->categoryUpArrow);
    add("category down arrow", l->categoryDownArrow);
    add("thumbnail up arrow", l->thumbUpArrow);
    add("thumbnail down arrow", l->thumbDownArrow);
    add("next button", l->nextButton);
    add("settings item", l->settingsItem);
    add("home item", l->homeItem);
    add("music item", l->musicItem);
    add("restart item", l->restartItem);
    look.categoryOpen.assign(std::begin(l->categoryOpen), std::end(l->categoryOpen));
    look.thumbPage.assign(std::begin(l->thumbPage), std::end(l->thumbPage));
    return look;
}

::testing::AssertionResult sameLook(const LevelLook& before, const LevelLook& after) {
    if (before == after) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (before.currentStep != after.currentStep)
        failure << "currentStep " << before.currentStep << " -> " << after.currentStep << "; ";
    if (before.categoryButtonPage != after.categoryButtonPage) failure << "categoryButtonPage changed; ";
    if (before.categoryOpen != after.categoryOpen) failure << "categoryOpen changed; ";
    if (before.thumbPage != after.thumbPage) failure << "thumbPage changed; ";
    // Stops at the shorter list, so looks of unequal length are not read past their end.
    for (std::size_t i = 0; i < before.nodes.size() && i < after.nodes.size(); ++i) {
        const NodeLook &a = before.nodes[i], &b = after.nodes[i];
        if (a == b) continue;
        failure << a.name << ": (" << a.position.x << ", " << a.position.y << ") x" << a.scaleX << " op " << a.opacity
                << (a.visible ? "" : " hidden") << " " << a.picture << " -> (" << b.position.x << ", " << b.position.y
                << ") x" << b.scaleX << " op " << b.opacity << (b.visible ? "" : " hidden") << " " << b.picture << "; ";
    }
    return failure;
}

::testing::AssertionResult standsAt(const Level_Screen_2* level, const engine::Node* node, Vec2 design) {
    const Vec2 want = level->designPoint(design);
    const Vec2 is = node->position();
    // The tolerance absorbs float rounding from scaling design units to the screen.
    if (std::fabs(is.x - want.x) < 0.01f && std::fabs(is.y - want.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "stands at (" << is.x << ", " << is.y << "), not at (" << want.x << ", "
                                         << want.y << ")";
}

}   // namespace level2test
