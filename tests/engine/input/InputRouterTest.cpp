// Touches reach listeners front-most first; claims, touch taking, pausing and tear-down.
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

using Phase = engine::InputRouter::TouchPhase;

// A node with a single-touch listener that writes "<name> began/moved/ended" to a journal.
class Pad : public engine::Node {
public:
    // The handlers copy the name but keep only a pointer to the journal, which must outlive the
    // pad. `claim` is what the began handler answers; `takes` is set on the listener and decides
    // whether a claimed touch stops there.
    static Pad* create(std::vector<std::string>* journal, const std::string& name, bool claim, bool takes) {
        auto* p = new Pad;
        p->build();
        p->listener = engine::TouchHandler::create();
        p->listener->setTakesTouch(takes);
        p->listener->touchBegan = [journal, name, claim](engine::Touch*, engine::Event*) {
            journal->push_back(name + " began");
            return claim;
        };
        p->listener->touchMoved = [journal, name](engine::Touch*, engine::Event*) {
            journal->push_back(name + " moved");
        };
        p->listener->touchEnded = [journal, name](engine::Touch*, engine::Event*) {
            journal->push_back(name + " ended");
        };
        engine::SceneRunner::instance().input().listen(p->listener, p);
        // Drops the factory's own reference at the end of the frame; a pad that neither the tree
        // nor a hold() keeps is freed then.
        p->letGoAtFrameEnd();
        return p;
    }
    ~Pad() override {
        // `freed` stays null unless a test wants to hear of the destruction.
        if (freed) *freed = true;
    }
    engine::TouchHandler* listener = nullptr;
    bool* freed = nullptr;
};

class InputRouterTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    engine::InputRouter& dispatcher() { return h.runner().input(); }
};

TEST_F(InputRouterTest, FrontMostTargetGetsTheTouchFirstAndAClaimThatTakesTheTouchStopsIt) {
    RecordingLayer* layer = runRecordingScene();
    // With no claim from the layer, a touch that reaches it adds one "began" and nothing more.
    layer->claim = false;
    struct Case {
        bool claim, takes;
        std::vector<std::string> expected;
    };
    // Taking works only together with a claim. In the third case top takes but does not claim, so
    // the touch goes on to child and back, and top hears no end.
    const Case cases[] = {
        {true, true, {"top began", "top ended"}},
        {true, false, {"top began", "child began", "back began", "top ended", "child ended", "back ended"}},
        {false, true, {"top began", "child began", "back began", "child ended", "back ended"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto* back = Pad::create(&journal, "back", true, false);
        auto* child = Pad::create(&journal, "child", true, false);   // drawn over its parent
        back->addChild(child);
        auto* top = Pad::create(&journal, "top", c.claim, c.takes);
        layer->addChild(top, 5);   // added first but drawn last: the higher z
        layer->addChild(back, 1);
        h.tap(10, 10);
        EXPECT_EQ(journal, c.expected);
        // Pads left in the tree would also answer the next case's tap.
        top->removeFromParent();
        back->removeFromParent();
    }
    // The first case stops at top and the other two come through, one "began" each, which makes
    // two.
    EXPECT_EQ(layer->events.size(), 2u);   // behind everything: reached unless taken
}

TEST_F(InputRouterTest, TouchGoesFrontMostFirstThroughNestedChildrenTiesAndReorders) {
    RecordingLayer* layer = runRecordingScene();
    layer->claim = false;
    // Pads that do not claim leave the touch free to travel on, so one tap writes the whole
    // front-to-back order into the journal.
    auto pad = [&](const char* name) { return Pad::create(&journal, name, false, false); };
    auto* a = pad("a");
    a->addChild(pad("a's front child"), 0);
    a->addChild(pad("a's back child"), -1);   // drawn before its parent: behind it
    auto* b = pad("b");
    auto* c = pad("c");
    layer->addChild(a, 1);
    layer->addChild(b, 2);
    layer->addChild(c, 2);   // ties with b, added later: in front of it
    h.tap(5, 5);
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"c began", "b began", "a's front child began", "a began", "a's back child began"}));
    journal.clear();
    // The z order stays 2, but reordering places b after c among equals, so b is now in front.
    layer->reorderChild(b, 2);   // the last added of its order now
    h.tap(5, 5);
    EXPECT_EQ(journal.front(), "b began");
    EXPECT_EQ(journal.at(1), "c began");
    // Taps count y down from the top and the view counts it up from the bottom: 768 - 5 = 763.
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 5 763", "began 5 763"}));   // behind them all
}

TEST_F(InputRouterTest, OnlyTheClaimersGetMovesAndEveryMoveCountsEvenWithoutChange) {
    RecordingLayer* layer = runRecordingScene();
    auto* pad = Pad::create(&journal, "pad", false, false);
    layer->addChild(pad);
    h.touchDown(50, 50);
    // The point never changes, yet five calls must give five "moved" entries; equal positions are
    // not merged.
    for (int i = 0; i < 5; ++i) h.touchMove(50, 50);
    h.touchUp(50, 50);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began"}));
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"began 50 718", "moved", "moved", "moved", "moved", "moved", "ended"}));
}

TEST_F(InputRouterTest, PausedListenersGetNothingAlsoForATouchUnderWayAndResumedOnesGetItsNextEvents) {
    RecordingLayer* layer = runRecordingScene();
    h.touchDown(10, 10);
    dispatcher().pause(layer);
    h.touchMove(11, 10);
    // A second touch, with id 1, that begins and ends inside the pause must leave no trace, and
    // neither must the key release after it.
    h.touchDown(20, 20, 1);
    h.touchUp(20, 20, 1);
    h.keyUp(6);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 10 758"}));
    dispatcher().resume(layer);
    // The claim made before the pause still holds, so the first touch goes on with "moved" and
    // "ended" and no second "began".
    h.touchMove(12, 10);
    h.touchUp(12, 10);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 10 758", "moved", "ended"}));
}

TEST_F(InputRouterTest, APausedListenerIsToldOnlyThatItsClaimedTouchIsOverAtItsLastPoint) {
    RecordingLayer* layer = runRecordingScene();
    layer->touchListener->touchCancelled = [layer](engine::Touch*, engine::Event*) {
        layer->events.push_back("cancelled");
    };
    // Receives the touch alone, without an event; the x it records shows which point was
    // delivered.
    layer->touchListener->touchOverWhilePaused = [layer](engine::Touch* t) {
        layer->events.push_back("over at " + std::to_string(static_cast<int>(t->viewPoint().x)));
    };
    // Claimed, then over while paused: ended or cancelled alike, once, with the last point.
    h.touchDown(10, 10);
    h.touchDown(20, 20, 1);
    dispatcher().pause(layer);
    // The move to x 15 is not reported, and the end then carries its own point, 16, rather than
    // the last one seen before the pause.
    h.touchMove(15, 10);
    h.touchUp(16, 10);
    h.touchCancel(21, 20, 1);
    // Begun while paused, so never claimed: nothing at all.
    h.touchDown(30, 30, 2);
    h.touchUp(30, 30, 2);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 10 758", "began 20 748", "over at 16", "over at 21"}));
    // Not paused: the ordinary events, and no word of a touch over.
    dispatcher().resume(layer);
    // Clears the earlier entries, so that the last check sees the unpaused touch alone.
    layer->events.clear();
    h.touchDown(40, 40);
    h.touchCancel(41, 40);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 40 728", "cancelled"}));
}

TEST_F(InputRouterTest, PausingRecursivelyReachesListenersOfDescendants) {
    RecordingLayer* layer = runRecordingScene();
    layer->claim = false;
    auto* pad = Pad::create(&journal, "pad", true, true);
    layer->addChild(pad);
    // The second argument extends the pause to the listeners of nodes below the layer; the pad
    // would otherwise claim this tap.
    dispatcher().pause(layer, true);
    h.tap(5, 5);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(layer->events.empty());
    dispatcher().resume(layer, true);
    h.tap(5, 5);
    // The pad claims and takes the tap, so the layer behind it records nothing even after
    // resuming.
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began", "pad ended"}));
}

TEST_F(InputRouterTest, ListenersDieWithTheirTargetAndOnlyRunningTargetsGetEvents) {
    RecordingLayer* layer = runRecordingScene();
    layer->claim = false;
    auto* pad = Pad::create(&journal, "pad", true, true);
    auto* offstage = Pad::create(&journal, "offstage", true, true);   // never added to the scene
    // Held past the end of the frame, so that its silence comes from not being in the running
    // scene and not from having been freed.
    offstage->hold();
    layer->addChild(pad);
    h.touchDown(5, 5);
    pad->removeFromParent();   // mid-touch: its listener goes with it
    h.touchUp(5, 5);
    h.tap(5, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began"}));
    // The pad took the first touch, so the layer's single "began" is from the later tap, made when
    // the pad was gone.
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 5 763"}));
    offstage->letGo();
}

TEST_F(InputRouterTest, AHandlerMayFreeTargetsAndPauseTheScreenWhileTheTouchIsDispatched) {
    RecordingLayer* layer = runRecordingScene();
    bool padFreed = false, nextFreed = false;
    auto* pad = Pad::create(&journal, "pad", true, false);
    auto* next = Pad::create(&journal, "next", true, false);   // its listener comes after pad's
    pad->freed = &padFreed;
    next->freed = &nextFreed;
    layer->addChild(pad, 2);
    layer->addChild(next, 1);
    h.frames(1);   // the factories' references are gone: only the tree holds the pads
    // Replaces the handler set by create(). It removes a pad whose turn is still to come and then
    // its own, and goes on using its captures afterwards, so the listener has to stay alive until
    // the call returns.
    pad->listener->touchBegan = [&](engine::Touch*, engine::Event*) {
        journal.push_back("pad began");
        next->removeFromParent();
        pad->removeFromParent();
        // A screen taking and lifting its input lock in the same handler.
        dispatcher().pause(layer, true);
        dispatcher().resume(layer, true);
        return true;
    };
    h.tap(5, 5);
    EXPECT_TRUE(padFreed);
    EXPECT_TRUE(nextFreed);
    EXPECT_EQ(journal, (std::vector<std::string>{"pad began"}));
    // The pad claimed without taking, so the layer still gets the touch. Pausing and resuming it
    // during dispatch loses neither its "began" nor its "ended".
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 5 763", "ended"}));
}

}   // namespace
}   // namespace enginetest
