// What holds in every level, played through with each level's own test player: with the sound
// switched off a whole level plays no effect, and a drag that begins on nothing changes nothing,
// at any point of the level's way from its intro to its end.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "tests/levels/level1/Level1TestSupport.h"
#include "tests/levels/level2/Level2TestSupport.h"
#include "tests/levels/level3/Level3TestSupport.h"
#include "tests/levels/level4/Level4TestSupport.h"
#include "tests/levels/level5/Level5TestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace {

using engine::Vec2;
using harness::GameHarness;

// A point on a level's way: reached from the one before it by `reach`.
struct Stage {
    std::string name;
    // Empty for a stage that entering the level already reaches. Both tests check for that before
    // calling it, since calling an empty std::function throws.
    std::function<void(GameHarness&)> reach;
    // Any first touch of the stage, on something or not, ends the hand's demonstration.
    bool firstTouchParksTheHand = false;
};

// A level as its player walks it: the way in (the intro then runs) and the points on its way to
// its end (the panel slid in; level 2: its photo taken).
struct LevelWay {
    const char* name;
    std::function<LevelFrameBase*(GameHarness&)> enter;
    std::vector<Stage> stages;
};

// The player lasts just for this call. Built on a shared harness it owns none, so the returned
// level, which belongs to the screen shown on `h`, outlives it.
template <class Player>
LevelFrameBase* enterWith(GameHarness& h) {
    Player p(h);
    return p.enterLevel();
}

// The player of the level that runs on `h`, for one move of the way.
template <class Player>
std::function<void(GameHarness&)> with(std::function<void(Player&)> play) {
    // A new player is made for each move, so nothing a player remembers passes from one stage to
    // the next; what must last has to be in the level. The ASSERT leaves this lambda alone, not
    // the test, which is why both tests check the level again after `reach`.
    return [play](GameHarness& h) {
        Player p(h);
        ASSERT_NE(p.level(), nullptr) << "the level is still shown";
        play(p);
    };
}

// The order counts: a test case picks its level by index here, 0 for Level1 up to 5 for Level6.
// Within a level each stage starts from the state the one before it left, so stages cannot be
// skipped or swapped.
std::vector<LevelWay> levelWays() {
    using level1test::Level1Player;
    using level2test::Level2Player;
    using level3test::Level3Player;
    using level4test::Level4Player;
    using level5test::Level5Player;
    using level6test::Level6Player;
    std::vector<LevelWay> ways;

    LevelWay one{"Level1", enterWith<Level1Player>, {{"intro", {}}}};
    one.stages.push_back({"rubbish", with<Level1Player>([](auto& p) { p.finishIntro(); })});
    one.stages.push_back({"brush", with<Level1Player>([](auto& p) { p.binAllRubbish(); })});
    // Each stage is named after what finishing `step` leads to: finishing step 1 arrives at
    // "colour", finishing step 4 at "last spot mopped". The empty name fills index 0, as the loop
    // starts at 1.
    for (int step = 1; step <= 4; ++step) {
        const char* next[] = {"", "colour", "duster", "mop", "last spot mopped"};
        one.stages.push_back({next[step], with<Level1Player>([step](auto& p) { p.finishStep(step); })});
    }
    // No touch is needed here: time alone brings the panel in.
    one.stages.push_back({"panel", with<Level1Player>([](auto& p) { p.h.advance(2.2f); })});
    ways.push_back(one);

    ways.push_back({"Level2",
                    enterWith<Level2Player>,
                    {{"intro", {}},
                     {"decorating", with<Level2Player>([](auto& p) { p.finishIntro(); })},
                     {"wall chosen", with<Level2Player>([](auto& p) { p.applyThumb(Level_Screen_2::Wall, 2); })},
                     {"photo taken", with<Level2Player>([](auto& p) {
                          p.tap(p.level()->cameraButton);
                          p.h.frames(2);
                      })}}});

    LevelWay three{"Level3", enterWith<Level3Player>, {{"intro", {}}}};
    three.stages.push_back({"dig", with<Level3Player>([](auto& p) { p.finishIntro(); })});
    // The step's value indexes the names, so the steps from STEP_DIG to STEP_COVER have to stay
    // within 1 to 3. Finishing the dig arrives at "sow", finishing the cover at "water".
    for (int step = Level_Screen_3::STEP_DIG; step <= Level_Screen_3::STEP_COVER; ++step) {
        const char* next[] = {"", "sow", "cover", "water"};
        three.stages.push_back({next[step], with<Level3Player>([step](auto& p) {
                                    p.workAllPits(step);
                                    p.waitForTools();
                                })});
    }
    three.stages.push_back({"last plant grown", with<Level3Player>([](auto& p) { p.playToLastPlant(); })});
    three.stages.push_back({"panel", with<Level3Player>([](auto& p) { p.h.advance(3.1f); })});
    ways.push_back(three);

    LevelWay four{"Level4", enterWith<Level4Player>, {{"intro", {}}}};
    // The `true` marks that the first touch here ends the hand's demonstration, which the drag
    // test must get out of the way before it compares anything.
    four.stages.push_back({"sorting", with<Level4Player>([](auto& p) { p.finishIntro(); }), true});
    four.stages.push_back({"sorted", with<Level4Player>([](auto& p) { p.sortAll(); })});
    // The two loads go through the same four stages one after the other, the second starting once
    // the first is back. The load's name goes into each stage name so that a failure tells which
    // round it was in.
    for (int form : {level4test::C, level4test::W}) {
        const std::string load = level4test::formName(form);
        four.stages.push_back(
            {load + " load in the drum", with<Level4Player>([form](auto& p) { p.carryIntoDrum(form); })});
        four.stages.push_back({load + " powder poured", with<Level4Player>([form](auto& p) { p.pourPowder(form); })});
        four.stages.push_back({load + " load washed", with<Level4Player>([](auto& p) { p.runWash(); })});
        four.stages.push_back({load + " load back", with<Level4Player>([form](auto& p) { p.carryBack(form); })});
    }
    four.stages.push_back({"panel", with<Level4Player>([](auto& p) { p.h.advance(2.6f); })});
    ways.push_back(four);

    LevelWay five{"Level5", enterWith<Level5Player>, {{"intro", {}}}};
    five.stages.push_back({"batch 1", with<Level5Player>([](auto& p) { p.finishIntro(); })});
    // Batches count from 0 for `pageTo` and from 1 in the stage names, with four cloths to each:
    // batch 0 hangs cloths 1 to 4, batch 3 hangs 13 to 16.
    for (int batch = 0; batch < 4; ++batch) {
        five.stages.push_back({"batch " + std::to_string(batch + 1) + " hung", with<Level5Player>([batch](auto& p) {
                                   p.pageTo(batch);
                                   for (int cloth = 4 * batch + 1; cloth <= 4 * batch + 4; ++cloth) p.hang(cloth);
                                   p.h.advance(0.6f);
                               })});
    }
    five.stages.push_back({"panel", with<Level5Player>([](auto& p) { p.h.advance(1.6f); })});
    ways.push_back(five);

    LevelWay six{"Level6", enterWith<Level6Player>, {{"intro", {}}}};
    six.stages.push_back({"garage", with<Level6Player>([](auto& p) { p.finishIntro(); })});
    six.stages.push_back({"oil", with<Level6Player>([](auto& p) { p.openGarage(); })});
    six.stages.push_back({"tyres", with<Level6Player>([](auto& p) { p.fillOil(); })});
    six.stages.push_back({"shampoo", with<Level6Player>([](auto& p) { p.inflateBoth(); })});
    // The three empty names fill indices 0 to 2, so STEP_SHAMPOO has to be 3 and STEP_WAX 6 for
    // the names to fit. Rubbing the wax leads straight to "panel" with no further wait, so the
    // panel has to be in place when that `rubStep` returns.
    for (int step = Level_Screen_6::STEP_SHAMPOO; step <= Level_Screen_6::STEP_WAX; ++step) {
        const char* next[] = {"", "", "", "wipe", "rinse", "wax", "panel"};
        six.stages.push_back({next[step], with<Level6Player>([step](auto& p) { p.rubStep(step); })});
    }
    ways.push_back(six);
    return ways;
}

// Built on first use and kept for the whole run, so the references that `way()` hands out stay
// valid while a test walks the stages.
const std::vector<LevelWay>& ways() {
    static const std::vector<LevelWay> all = levelWays();
    return all;
}

// --- what the player sees of a level, and the fields a drag could change --------------------------

struct NodeLook {
    // The path of child indices below the level: "2/0" is the first child of the level's third
    // child. It takes part in the comparison like the other fields.
    std::string name;
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity, z;
    bool visible;
    std::string picture;
    // Catches an action that a touch starts or stops, even though no frame has run yet to let it
    // move the node.
    std::size_t actions;
    // Floats are compared exactly, with no tolerance: the drag test takes its two looks with no
    // frame between them, so an untouched node gives the same values. A field added above joins
    // the comparison by itself, but `describe` has to be extended by hand.
    bool operator==(const NodeLook&) const = default;
};

// Depth first, a node before its children, so that two looks at an unchanged tree line up index by
// index. Nodes that are not sprites get an empty picture name.
void lookAt(const engine::Node* node, const std::string& path, std::vector<NodeLook>& out) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    out.push_back({path, node->position(), node->scaleX(), node->scaleY(), node->rotation(), node->opacity(), node->z(),
                   node->isVisible(), sprite ? sprite->fileName() : "", node->runningActionCount()});
    int i = 0;
    for (const engine::Node* child : node->children()) lookAt(child, path + "/" + std::to_string(i++), out);
}

template <class Level>
int selectedItemOf(const LevelFrameBase* level) {
    // The condition depends on the template parameter, so a level class without `selectedItem`
    // takes the other branch instead of failing to compile. The cast is unchecked: the caller must
    // already know that `level` is a `Level`.
    if constexpr (requires(const Level& l) { l.selectedItem; })
        return static_cast<const Level*>(level)->selectedItem;
    else
        return 0;
}

// A level of none of these classes, such as Level_Screen_2, gives 0 both before and after a drag,
// so this field reports no change for it.
int selectedItemOfAny(const LevelFrameBase* l) {
    if (auto* x = dynamic_cast<const Level_Screen_1*>(l)) return selectedItemOf<Level_Screen_1>(x);
    if (auto* x = dynamic_cast<const Level_Screen_3*>(l)) return selectedItemOf<Level_Screen_3>(x);
    if (auto* x = dynamic_cast<const Level_Screen_4*>(l)) return selectedItemOf<Level_Screen_4>(x);
    if (auto* x = dynamic_cast<const Level_Screen_5*>(l)) return selectedItemOf<Level_Screen_5>(x);
    if (auto* x = dynamic_cast<const Level_Screen_6*>(l)) return selectedItemOf<Level_Screen_6>(x);
    return 0;
}

struct LevelLook {
    std::vector<NodeLook> nodes;
    int currentStep, selectedItem;
    bool settingsClosed;
};

// Takes the level's children and everything below them, but not the level's own node: a change to
// the layer itself would not show.
LevelLook lookOf(const LevelFrameBase* l) {
    LevelLook look{{}, l->currentStep, selectedItemOfAny(l), l->settingsClosed};
    int i = 0;
    for (const engine::Node* child : l->children()) lookAt(child, std::to_string(i++), look.nodes);
    return look;
}

std::string describe(const NodeLook& n) {
    std::ostringstream s;
    s << n.name << " " << (n.picture.empty() ? "" : n.picture + " ") << "at (" << n.position.x << ", " << n.position.y
      << ") scale (" << n.scaleX << ", " << n.scaleY << ") turned " << n.rotation << " opacity " << n.opacity << " z "
      << n.z << (n.visible ? " shown" : " hidden") << " actions " << n.actions;
    return s.str();
}

// Gathers every difference instead of stopping at the first, and passes when the text stays empty.
// If the node counts differ, the part both lists share is still compared; a node added in the
// middle therefore shows the ones after it as changed too.
testing::AssertionResult sameLook(const LevelLook& before, const LevelLook& after) {
    std::ostringstream diff;
    if (before.currentStep != after.currentStep)
        diff << "\n  currentStep " << before.currentStep << " -> " << after.currentStep;
    if (before.selectedItem != after.selectedItem)
        diff << "\n  selectedItem " << before.selectedItem << " -> " << after.selectedItem;
    if (before.settingsClosed != after.settingsClosed) diff << "\n  settingsClosed changed";
    if (before.nodes.size() != after.nodes.size())
        diff << "\n  " << before.nodes.size() << " nodes -> " << after.nodes.size();
    for (std::size_t i = 0; i < before.nodes.size() && i < after.nodes.size(); ++i)
        if (!(before.nodes[i] == after.nodes[i]))
            diff << "\n  " << describe(before.nodes[i]) << "\n   -> " << describe(after.nodes[i]);
    if (diff.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << diff.str();
}

// --- points a finger can touch ---------------------------------------------------------------------

// The boxes of everything a touch could hit, in scene coordinates, but the backgrounds that cover
// the whole screen; hidden nodes too, since the hit tests ignore visibility.
std::vector<engine::Rect> touchableBoxes(const engine::Node* node, const engine::Size& visible) {
    std::vector<engine::Rect> boxes;
    for (const engine::Node* child : node->children()) {
        // The child's bounds are in its parent's coordinates, which is why the corners are
        // converted through `node` and not through `child`.
        const engine::Rect local = child->bounds();
        const Vec2 a = node->localToScene({local.minX(), local.minY()});
        const Vec2 b = node->localToScene({local.maxX(), local.maxY()});
        // A mirrored parent can swap the corners: x values of 300 and 200 still give a left edge
        // of 200 and a width of 100.
        const engine::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        // Without this a background would leave no free point anywhere. With a visible size of
        // 1024 by 768, a box from (-10, -5) to (1034, 773) is left out, while one that ends at x
        // 1023 counts. The children of a box left out are still visited.
        const bool coversTheScreen =
            box.minX() <= 0 && box.minY() <= 0 && box.maxX() >= visible.width && box.maxY() >= visible.height;
        if (!coversTheScreen) boxes.push_back(box);
        for (const engine::Rect& inner : touchableBoxes(child, visible)) boxes.push_back(inner);
    }
    return boxes;
}

// Points on the screen that lie in no box of the level, with a margin of a few units.
std::vector<Vec2> emptyPoints(const LevelFrameBase* l) {
    const engine::Size visible = l->visibleSize;
    const std::vector<engine::Rect> boxes = touchableBoxes(l, visible);
    constexpr float kMargin = 4;
    std::vector<Vec2> found;
    // A grid of 31 by 23 points that stays off the screen's edges; at 1024 by 768 it runs from
    // (32, 32) to (992, 736). It is walked column by column from the left, so the first point
    // found lies in the leftmost column with room and the last in the rightmost.
    for (int i = 1; i < 32; ++i)
        for (int j = 1; j < 24; ++j) {
            const Vec2 p{visible.width * i / 32, visible.height * j / 24};
            bool free = true;
            // A box from x 100 to 200 blocks points from x 96 to 204, and likewise in y; a point
            // must miss on at least one axis to be clear of it.
            for (const engine::Rect& b : boxes)
                if (p.x >= b.minX() - kMargin && p.x <= b.maxX() + kMargin && p.y >= b.minY() - kMargin &&
                    p.y <= b.maxY() + kMargin) {
                    free = false;
                    break;
                }
            if (free) found.push_back(p);
        }
    return found;
}

// The centres of the level's nodes that lie on the screen: what a finger passing over them
// without holding anything must leave alone.
std::vector<Vec2> onScreenCentres(const LevelFrameBase* l) {
    std::vector<Vec2> centres;
    const engine::Rect screen{0, 0, l->visibleSize.width, l->visibleSize.height};
    for (const engine::Node* child : l->children()) {
        const Vec2 c = child->position();
        // Leaves out nodes parked far off the screen, and those exactly on its edge. Positions
        // serve as scene points because the level's layer sits at the scene's origin.
        if (c.x > 0 && c.y > 0 && c.x < screen.maxX() && c.y < screen.maxY()) centres.push_back(c);
    }
    return centres;
}

using Case = std::tuple<int, harness::ScreenSize>;

// One case is one level at one screen size, each on a harness of its own.
class EveryLevel : public testing::TestWithParam<Case> {
protected:
    const LevelWay& way() const { return ways()[std::get<0>(GetParam())]; }
    // Null when the screen shown is no level. The tests compare the result with the level they
    // entered, so leaving it or restarting it is noticed.
    LevelFrameBase* level() const {
        engine::Scene* s = h.screenScene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<LevelFrameBase*>(s->children().front());
    }
    GameHarness h{std::get<1>(GetParam())};
};

TEST_P(EveryLevel, WithTheSoundSwitchedOffTheWholeLevelPlaysNoEffect) {
    LevelFrameBase* l = way().enter(h);
    ASSERT_NE(l, nullptr);
    // An item's position is relative to its menu, so it has to go through the parent to become a
    // scene point.
    auto tapItem = [&](const engine::Node* item) { h.tapScene(item->parent()->localToScene(item->position())); };
    tapItem(l->settingsItem);
    // Gives the settings time to open before the switch among them is tapped.
    h.advance(0.5f);
    h.audio().clearCalls();
    tapItem(l->musicItem);
    ASSERT_EQ(MUSIC, 0) << "the sound switch turned the sound off";
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Popup_Button.mp3"})
        << "switching off still pops, as the sound was on";
    // Drops the switch's own pop. The loop below does not clear again, so an effect played on one
    // stage fails the later stages as well: the first trace reported is the one to look at.
    h.audio().clearCalls();

    for (const Stage& stage : way().stages) {
        if (!stage.reach) continue;
        SCOPED_TRACE("on the way to " + stage.name);
        stage.reach(h);
        ASSERT_EQ(level(), l) << "the level is still shown";
        EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{});
    }
    // Skipped for a level that has no such panel at its end.
    if (l->levelCompletePanel) expectPanelSlidIn(l);
}

TEST_P(EveryLevel, ADragThatBeginsOnNothingChangesNothingAtAnyStep) {
    LevelFrameBase* l = way().enter(h);
    ASSERT_NE(l, nullptr);
    for (const Stage& stage : way().stages) {
        SCOPED_TRACE("at " + stage.name);
        if (stage.reach) stage.reach(h);
        ASSERT_EQ(level(), l) << "the level is still shown";
        // Found anew at each stage, since the nodes move as the level goes on.
        const std::vector<Vec2> empty = emptyPoints(l);
        // Two points are needed so that the drag can begin and end at different places.
        ASSERT_GE(empty.size(), 2u) << "the screen has room to touch nothing";
        auto at = [&](Vec2 scene) { return h.sceneToScreen(scene); };
        // This tap comes before the look is taken; otherwise the hand leaving would count as a
        // change made by the drag.
        if (stage.firstTouchParksTheHand) h.tap(at(empty.front()).x, at(empty.front()).y);
        // Reaching the stage may have played effects of its own; from here on they would be the
        // drag's.
        h.audio().clearCalls();
        const LevelLook before = lookOf(l);
        // Down on nothing, across every node on the screen, and up on nothing again; no frame
        // passes, so whatever changes was changed by the touch.
        const Vec2 from = empty.front(), to = empty.back();
        h.touchDown(at(from).x, at(from).y);
        for (const Vec2 c : onScreenCentres(l)) h.touchMove(at(c).x, at(c).y);
        h.touchMove(at(to).x, at(to).y);
        h.touchUp(at(to).x, at(to).y);
        EXPECT_TRUE(sameLook(before, lookOf(l)));
        EXPECT_TRUE(h.audio().effectsPlayed().empty());
        // A change of screen asked for by the touch would show once a frame has run, so this check
        // comes after the comparison, which needs no frame in between.
        h.frames(1);
        EXPECT_FALSE(h.inTransition()) << "the level stays";
    }
}

// Gives names such as "Level1_1024x768". GoogleTest needs them unique and made of letters, digits
// and underscores.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    const harness::ScreenSize size = std::get<1>(info.param);
    return std::string(ways()[std::get<0>(info.param)].name) + "_" + std::to_string(size.width) + "x" +
        std::to_string(size.height);
}

// Range leaves out its end, so this gives indices 0 to 5, one for each entry of `ways()`. A level
// added there is not run until the range grows, and a range longer than the list would index past
// its end.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         testing::Combine(testing::Range(0, 6), testing::ValuesIn(level4test::kScreens)), caseName);

}   // namespace
