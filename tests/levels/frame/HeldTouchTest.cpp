// What a level does with a touch that does not simply go down, move and lift, in every level that
// drags something: a cancelled touch ends as the same finger lifting at its last point would; the
// level follows one finger at a time, so a second finger during a drag reaches none of its
// handlers; and a finger lifted under the input lock gets its end, at its last point, once the
// lock lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "levels/frame/LevelFrameBase.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level1/Level1TestSupport.h"
#include "tests/levels/level2/Level2TestSupport.h"
#include "tests/levels/level3/Level3TestSupport.h"
#include "tests/levels/level4/Level4TestSupport.h"
#include "tests/levels/level5/Level5TestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace {

using engine::Vec2;

const harness::ScreenSize kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {800, 480}};
constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

// What can be seen of every node of a level, and what the finger holds: two states that are
// equal look and act the same. A node's scale is left out while it runs an action (the endless
// pulses), and so is every node's while its moves run: only settled states are compared.
struct NodeLook {
    const engine::Node* node;
    int z;
    float x, y, scaleX, scaleY, rotation;
    bool visible;
    int opacity;
};

struct LevelState {
    int selectedItem;
    int currentStep;
    std::vector<NodeLook> nodes;   // in draw order
};

LevelState stateOf(const LevelFrameBase* level, int selectedItem) {
    LevelState s{selectedItem, level->currentStep, {}};
    for (const engine::Node* n : level->children()) {
        const bool pulsing = n->runningActionCount() > 0;
        s.nodes.push_back({n, n->z(), n->position().x, n->position().y, pulsing ? 0 : n->scaleX(),
                           pulsing ? 0 : n->scaleY(), n->rotation(), n->isVisible(), n->opacity()});
    }
    return s;
}

testing::AssertionResult sameState(const LevelState& expected, const LevelState& actual) {
    if (expected.selectedItem != actual.selectedItem)
        return testing::AssertionFailure()
            << "selectedItem " << actual.selectedItem << ", expected " << expected.selectedItem;
    if (expected.currentStep != actual.currentStep)
        return testing::AssertionFailure()
            << "currentStep " << actual.currentStep << ", expected " << expected.currentStep;
    if (expected.nodes.size() != actual.nodes.size()) return testing::AssertionFailure() << "a node came or went";
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    for (std::size_t i = 0; i < expected.nodes.size(); ++i) {
        const NodeLook &e = expected.nodes[i], &a = actual.nodes[i];
        if (e.node != a.node) return testing::AssertionFailure() << "the draw order changed at child " << i;
        if (e.z != a.z || !near(e.x, a.x) || !near(e.y, a.y) || !near(e.scaleX, a.scaleX) ||
            !near(e.scaleY, a.scaleY) || !near(e.rotation, a.rotation) || e.visible != a.visible ||
            e.opacity != a.opacity)
            return testing::AssertionFailure()
                << "child " << i << " differs: z " << a.z << " at (" << a.x << ", " << a.y << ") scale (" << a.scaleX
                << ", " << a.scaleY << ") turn " << a.rotation << (a.visible ? " shown" : " hidden") << " opacity "
                << a.opacity << "; expected z " << e.z << " at (" << e.x << ", " << e.y << ") scale (" << e.scaleX
                << ", " << e.scaleY << ") turn " << e.rotation << (e.visible ? " shown" : " hidden") << " opacity "
                << e.opacity;
    }
    return testing::AssertionSuccess();
}

// The point of the last touch-end line ("x==>%f,y==>%f"), in the layer's coordinates.
Vec2 lastTouchEnd(const harness::EngineHarness& h) {
    Vec2 at{-1, -1};
    for (const std::string& line : h.logLines()) {
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "x==>%f,y==>%f", &x, &y) == 2) at = {x, y};
    }
    return at;
}

// One level, started where its player can carry something: what a finger takes where, where the
// carried thing reaches no target, where a second finger would act, and how a lock comes while
// the finger is down.
class Carry {
public:
    virtual ~Carry() = default;
    virtual harness::GameHarness& h() = 0;
    virtual const LevelFrameBase* level() const = 0;
    virtual int selectedItem() const = 0;
    // Scene point that takes the thing carried.
    virtual Vec2 grab() const = 0;
    // Scene points where the carried thing reaches no target.
    virtual Vec2 aside() const = 0;
    virtual Vec2 asideFurther() const = 0;
    // Scene points where a touch of a second finger would act (another thing to take, a button).
    virtual std::vector<Vec2> secondFinger() const = 0;
    // From the started level: a finger goes down and brings the level to take its input lock;
    // the finger stays down. Returns how long the lock holds.
    virtual float lockWhileDown() = 0;
    // What the lock's chain left, a while after the lock: the finger's end, which came after
    // the member that lifted the lock, changes none of it.
    virtual void expectChainKept() const = 0;

    LevelState state() const { return stateOf(level(), selectedItem()); }
    void down(Vec2 scene, int id = kFirstFinger) {
        at(scene, [&](Vec2 p) { h().touchDown(p.x, p.y, id); });
    }
    void move(Vec2 scene, int id = kFirstFinger) {
        at(scene, [&](Vec2 p) { h().touchMove(p.x, p.y, id); });
    }
    void up(Vec2 scene, int id = kFirstFinger) {
        at(scene, [&](Vec2 p) { h().touchUp(p.x, p.y, id); });
    }
    void cancel(Vec2 scene, int id = kFirstFinger) {
        at(scene, [&](Vec2 p) { h().touchCancel(p.x, p.y, id); });
    }
    // Down on the thing and moves in a few events, with frames between, to `to`; stays down.
    void carryTo(Vec2 to, int id = kFirstFinger) {
        const Vec2 from = grab();
        down(from, id);
        h().frames(1);
        for (int i = 1; i <= 4; ++i) {
            const float f = static_cast<float>(i) / 4.0f;
            move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, id);
            h().frames(1);
        }
    }

private:
    void at(Vec2 scene, const std::function<void(Vec2)>& touch) { touch(h().sceneToScreen(scene)); }
};

template <class Player, class Level>
class CarryIn : public Carry {
public:
    explicit CarryIn(harness::ScreenSize size) : p(size) {}
    harness::GameHarness& h() override { return p.h; }
    const LevelFrameBase* level() const override { return l; }
    int selectedItem() const override { return l->selectedItem; }
    Vec2 design(Vec2 d) const { return l->designPoint(d); }

protected:
    Player p;
    Level* l = nullptr;
};

// Level 1, step 0: a piece of rubbish, carried towards the bin.
class CarryRubbish : public CarryIn<level1test::Level1Player, Level_Screen_1> {
public:
    explicit CarryRubbish(harness::ScreenSize size) : CarryIn(size) { l = p.enterAndStart(); }
    Vec2 grab() const override { return l->rubbishPiece[2]->position(); }
    Vec2 aside() const override { return design({600, 600}); }
    Vec2 asideFurther() const override { return design({700, 500}); }
    std::vector<Vec2> secondFinger() const override { return {l->rubbishPiece[5]->position()}; }
    float lockWhileDown() override {
        carryTo(l->binMarker->position());
        dropped = l->rubbishPiece[l->selectedItem - 1];
        return 1.0f;   // the drop into the bin
    }
    void expectChainKept() const override {
        expectAt(dropped, design({92.691048f, 103.461792f}), "the piece in the bin");
        EXPECT_TRUE(l->binTop->isVisible());
    }

private:
    const engine::Node* dropped = nullptr;
};

// Level 3, step 1: the dig shovel, carried above the pits.
class CarryShovel : public CarryIn<level3test::Level3Player, Level_Screen_3> {
public:
    explicit CarryShovel(harness::ScreenSize size) : CarryIn(size) { l = p.enterAndStart(); }
    Vec2 grab() const override { return l->digShovel->position(); }
    Vec2 aside() const override { return design({700, 700}); }
    Vec2 asideFurther() const override { return design({300, 680}); }
    std::vector<Vec2> secondFinger() const override { return {design({850, 650})}; }
    float lockWhileDown() override {
        down(grab());
        move(p.fingerFor(Level_Screen_3::TOOL_DIG_SHOVEL, l->pitSeed[0]->position()));
        return 3.0f;   // the dig
    }
    void expectChainKept() const override {
        expectAt(l->digShovel, design({512, 550}), "the shovel at its slot");
        EXPECT_EQ(l->pitDug[0], 1);
    }
};

// Level 4, step 1: the top cloth of a pile, carried above the baskets; the lock is a dirty
// load's ride into the drum.
class CarryCloth : public CarryIn<level4test::Level4Player, Level_Screen_4> {
public:
    explicit CarryCloth(harness::ScreenSize size) : CarryIn(size) { l = p.enterAndStart(); }
    Vec2 grab() const override { return l->pileCloth[19]->position(); }
    Vec2 aside() const override { return design({512, 650}); }
    Vec2 asideFurther() const override { return design({300, 600}); }
    std::vector<Vec2> secondFinger() const override { return {l->pileCloth[18]->position()}; }
    float lockWhileDown() override {
        p.sortAll();
        down(l->laundryLoad[Level_Screen_4::WHITE]->position());
        move(p.drum());
        return 1.0f;   // into the drum
    }
    void expectChainKept() const override {
        expectAt(l->laundryLoad[Level_Screen_4::WHITE], p.drum(), "the load in the drum");
        EXPECT_EQ(l->laundryLoad[Level_Screen_4::WHITE]->z(), 15);
    }
};

// Level 5: a cloth from the panel, carried below the line; a second finger takes another cloth
// or pages the line.
class CarryDryCloth : public CarryIn<level5test::Level5Player, Level_Screen_5> {
public:
    explicit CarryDryCloth(harness::ScreenSize size) : CarryIn(size) { l = p.enterAndStart(); }
    Vec2 grab() const override { return l->clothThumb[3]->position(); }
    Vec2 aside() const override { return design({512, 300}); }
    Vec2 asideFurther() const override { return design({300, 280}); }
    std::vector<Vec2> secondFinger() const override {
        return {l->clothThumb[4]->position(), l->ropeNextArrow->position()};
    }
    float lockWhileDown() override {
        down(l->ropeNextArrow->position());
        return 1.0f;   // the page step
    }
    void expectChainKept() const override {
        EXPECT_EQ(l->ropePage, 1);
        expectAt(l->rope, design({1024, 450}), "the line on page 1");
    }
};

// Level 6, step 1: the oil nozzle, carried away from the inlet; the lock is the oil's chain.
class CarryNozzle : public CarryIn<level6test::Level6Player, Level_Screen_6> {
public:
    explicit CarryNozzle(harness::ScreenSize size) : CarryIn(size) {
        l = p.enterAndStart();
        if (l) p.openGarage();
    }
    Vec2 grab() const override { return p.onScreenPointOf(l->oilNozzle); }
    Vec2 aside() const override { return design({700, 600}); }
    Vec2 asideFurther() const override { return design({800, 500}); }
    std::vector<Vec2> secondFinger() const override { return {design({600, 650}), p.onScreenPointOf(l->oilNozzle)}; }
    float lockWhileDown() override {
        p.plugInNozzle();
        return 4.5f;   // the oil's chain
    }
    void expectChainKept() const override {
        EXPECT_EQ(l->currentStep, Level_Screen_6::STEP_TYRES);
        expectAt(l->nozzleCopy, design({5000, 5000}), "the nozzle's copy parked");
        EXPECT_TRUE(l->oilNozzle->isVisible());
    }
};

struct LevelCase {
    const char* name;
    std::function<std::unique_ptr<Carry>(harness::ScreenSize)> make;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

template <class C>
LevelCase caseOf(const char* name) {
    return {name, [](harness::ScreenSize size) -> std::unique_ptr<Carry> { return std::make_unique<C>(size); }};
}

const LevelCase kLevels[] = {
    caseOf<CarryRubbish>("Level1"),  caseOf<CarryShovel>("Level3"), caseOf<CarryCloth>("Level4"),
    caseOf<CarryDryCloth>("Level5"), caseOf<CarryNozzle>("Level6"),
};

class HeldTouch : public testing::TestWithParam<std::tuple<LevelCase, harness::ScreenSize>> {
protected:
    void SetUp() override {
        c = std::get<0>(GetParam()).make(std::get<1>(GetParam()));
        ASSERT_NE(c->level(), nullptr);
    }
    std::unique_ptr<Carry> c;
};

TEST_P(HeldTouch, ACancelEndsTheCarryAsALiftAtItsLastPointWould) {
    // The same carry twice from the same state, lifted the first time and cancelled the second.
    c->carryTo(c->aside());
    ASSERT_NE(c->selectedItem(), 0) << "the carry takes something and reaches no target";
    c->up(c->aside());
    c->h().advance(0.5f);
    const LevelState lifted = c->state();
    ASSERT_EQ(lifted.selectedItem, 0);

    c->carryTo(c->aside());
    ASSERT_NE(c->selectedItem(), 0);
    const int ends = leveltest::touchEndLines(c->h());
    c->cancel(c->aside());
    EXPECT_EQ(leveltest::touchEndLines(c->h()), ends + 1) << "the cancel ends the touch in the level";
    c->h().advance(0.5f);
    EXPECT_TRUE(sameState(lifted, c->state()));

    // Nothing is left held: another touch's moves carry nothing.
    const LevelState after = c->state();
    c->down(c->asideFurther());
    c->move(c->aside());
    c->up(c->aside());
    c->h().advance(0.5f);
    EXPECT_TRUE(sameState(after, c->state())) << "a later touch away from everything changes nothing";
}

TEST_P(HeldTouch, ASecondFingerReachesNoHandlerWhileTheFirstCarries) {
    c->carryTo(c->aside());
    const int held = c->selectedItem();
    ASSERT_NE(held, 0);
    for (Vec2 second : c->secondFinger()) {
        const LevelState before = c->state();
        const int ends = leveltest::touchEndLines(c->h());
        c->down(second, kSecondFinger);
        c->h().frames(1);
        c->move({second.x + 20, second.y + 30}, kSecondFinger);
        c->h().frames(1);
        c->up({second.x + 20, second.y + 30}, kSecondFinger);
        c->h().frames(1);
        EXPECT_TRUE(sameState(before, c->state())) << "a second finger at (" << second.x << ", " << second.y << ")";
        EXPECT_EQ(leveltest::touchEndLines(c->h()), ends);
    }
    // The first finger still carries the same thing, and lets it go as ever.
    const LevelState before = c->state();
    c->move(c->asideFurther());
    EXPECT_EQ(c->selectedItem(), held);
    EXPECT_FALSE(sameState(before, c->state())) << "the carried thing follows the first finger";
    c->up(c->asideFurther());
    c->h().advance(0.5f);
    EXPECT_EQ(c->selectedItem(), 0);

    // After the first finger's end, the next touch is the level's whichever finger it is.
    c->carryTo(c->aside(), kSecondFinger);
    EXPECT_NE(c->selectedItem(), 0);
    c->up(c->aside(), kSecondFinger);
}

TEST_P(HeldTouch, AFingerLiftedUnderTheLockEndsOnceTheLockLifts) {
    const float lock = c->lockWhileDown();
    const int ends = leveltest::touchEndLines(c->h());
    const Vec2 lift = c->aside();
    c->h().frames(2);
    c->up(lift);
    c->h().frames(1);
    EXPECT_EQ(leveltest::touchEndLines(c->h()), ends) << "nothing reaches the level while the lock holds";
    c->h().advance(lock);
    c->h().frames(2);
    ASSERT_EQ(leveltest::touchEndLines(c->h()), ends + 1) << "the lifted finger's end, after the lock";
    const Vec2 at = lastTouchEnd(c->h());
    EXPECT_NEAR(at.x, lift.x, 0.05f);
    EXPECT_NEAR(at.y, lift.y, 0.05f);
    EXPECT_EQ(c->selectedItem(), 0);
    c->h().advance(0.5f);
    c->expectChainKept();

    // Touches reach the level again.
    c->down(c->asideFurther());
    c->up(c->asideFurther());
    EXPECT_EQ(leveltest::touchEndLines(c->h()), ends + 2);
}

std::string caseName(const testing::TestParamInfo<HeldTouch::ParamType>& info) {
    const harness::ScreenSize size = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(size.width) + "x" +
        std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Levels, HeldTouch, testing::Combine(testing::ValuesIn(kLevels), testing::ValuesIn(kScreens)),
                         caseName);

// Level 2 carries nothing, but the same rules hold for its taps: a second finger opens no
// category while the first is down, and a cancel on a thumbnail applies it as a lift would.
class LevelTwoTouches : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
    }
    level2test::Level2Player p{GetParam()};
    Level_Screen_2* l = nullptr;
};

TEST_P(LevelTwoTouches, ASecondFingerOpensNothingAndACancelEndsAsALift) {
    const Vec2 empty = l->designPoint({400, 400});
    const Vec2 wallButton = l->categoryButton[Level_Screen_2::Wall]->position();
    p.down(empty, kFirstFinger);
    p.h.frames(1);
    const level2test::LevelLook before = level2test::lookOf(l);
    p.down(wallButton, kSecondFinger);
    p.h.frames(1);
    p.up(wallButton, kSecondFinger);
    p.h.advance(0.5f);
    EXPECT_TRUE(level2test::sameLook(before, level2test::lookOf(l)));
    EXPECT_EQ(l->categoryOpen[Level_Screen_2::Wall], 0);
    p.up(empty, kFirstFinger);

    p.openCategory(Level_Screen_2::Wall);
    const std::size_t sparkles = p.sparkles().size();
    const Vec2 thumb = l->designPoint(level2test::kThumbSlots[1]);
    p.down(thumb);
    p.h.frames(1);
    p.cancel(thumb);
    p.h.advance(0.5f);
    EXPECT_EQ(p.sparkles().size(), sparkles + 1) << "the thumbnail under the cancelled touch is applied";
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelTwoTouches, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<harness::ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}   // namespace
