#pragma once
// A seeded monkey: plays the booted game through the harness with what a host can send -
// touches aimed at whatever can be touched on the screen shown (any node's box), drags, quick
// and held taps, stray and doubled touches, two fingers, wild coordinates, the back key and
// other keys, background and foreground (also several in a row), frames of 0 and 1/60 s and
// long stalls - and runs the Checks after every single event.
//
// It finds its way by playing: it remembers which touch on which screen led to which other
// screen, tries every target of a screen at least once, and walks the screens it learnt
// towards the one it has played least. So a screen that a level button starts to open is
// found and soaked as much as the others without the monkey knowing it. Within a screen it
// carries what follows a finger to where carrying paid off before (something went away), and
// some visits are long, so that it gets on through a level's steps.
//
// The same seed plays the same events and sees the same game: a finding names its seed and
// event number, and replaying that seed reaches it again.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/harness/GameHarness.h"
#include "tests/monkey/Checks.h"

namespace monkey {

struct Finding {
    long event = -1;   // 0-based number of the event after which the check failed
    std::string screen;
    std::string what;
    std::vector<std::string> lastEvents;   // the events that led there, oldest first
};

class Monkey {
public:
    Monkey(harness::GameHarness& game, std::uint64_t seed);

    // Plays up to `events` more events; false (and finding()) at the first broken check.
    bool play(long events);

    long eventsPlayed() const { return played_; }
    const Finding& finding() const { return finding_; }
    // Events sent while each screen was shown (behind a transition: its incoming screen).
    const std::map<std::string, long>& eventsPerScreen() const { return perScreen_; }
    // The screens that a touch on `screen` was ever seen to open.
    std::set<std::string> screensOpenedFrom(const std::string& screen) const;
    // A digest of every event sent and of what the game showed after it.
    std::uint64_t digest() const { return digest_; }

private:
    struct Event {
        EventKind kind;
        int phase = 0;   // touches: 0 began, 1 moved, 2 ended, 3 cancelled
        int id = 0;
        engine::Vec2 at;   // screen pixels
        int key = 0;
        float dt = 0;
        bool probe = false;   // after it: does the carried node follow the finger?
    };
    struct Target {
        std::string key;   // its picture (or class) and how many of that name come before it
        engine::Rect box;   // scene coordinates, clipped to the visible area
    };

    void send(const Event& e);
    std::string describe(const Event& e) const;
    void remember(const std::string& line);
    void planGesture();
    bool planSteering(const std::vector<Target>& targets);
    void planRandom(const std::vector<Target>& targets);
    void planCleanTap(const Target& target);
    void planCarry(const std::vector<Target>& targets, std::uint64_t status);
    void probeCarry();
    void endGesture();
    engine::Vec2 scenePointIn(const engine::Rect& box);
    // What can be touched on the screen shown; `status` (when given): how many nodes show.
    std::vector<Target> targets(std::uint64_t* status = nullptr) const;
    engine::Vec2 pointIn(const engine::Rect& box);
    engine::Vec2 anywhere();
    engine::Vec2 wild();
    std::string currentScreen() const;
    std::vector<std::string> pathTo(const std::string& from, const std::string& to) const;
    void learn(const std::string& before, const std::string& after);

    // Random numbers from the seed only.
    double chance() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    int between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1)); }
    float betweenF(float lo, float hi) { return lo + static_cast<float>(chance()) * (hi - lo); }

    void touch(int phase, int id, engine::Vec2 at) { queue_.push_back({EventKind::Touch, phase, id, at, 0, 0}); }
    void frame(float dt = harness::kFrameTime) { queue_.push_back({EventKind::Frame, 0, 0, {}, 0, dt}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    harness::GameHarness& game_;
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    Checks checks_;
    std::deque<Event> queue_;
    long played_ = 0;
    Finding finding_;
    std::map<std::string, long> perScreen_;
    std::uint64_t digest_ = 1469598103934665603ull;
    std::deque<std::pair<std::string, int>> recent_;
    std::set<int> fingersDown_;

    // What the monkey learnt: the screen each touched target (or the back key) led to, the
    // targets tried, and how often a walk along a learnt step failed to get there.
    std::map<std::string, std::map<std::string, std::string>> leadsTo_;
    std::map<std::string, std::set<std::string>> tried_;
    std::map<std::string, int> failedSteps_;
    // Every screen a touch on each screen was ever seen to open (kept when a step is forgotten).
    std::map<std::string, std::set<std::string>> opened_;
    // Carrying: the nodes seen to follow a finger on each screen, how often a carry to each
    // target changed what the screen shows, and the carries tried (from and to).
    std::map<std::string, std::set<std::string>> draggable_, triedCarries_;
    std::map<std::string, std::map<std::string, int>> rewarding_;
    struct Carry {
        bool active = false;
        std::string screen, from, to;
        std::uint64_t status = 0;   // how many nodes the screen showed when it began
        long visit = 0;
        engine::Vec2 finger;   // scene point where the finger rests before it lifts
    } carry_;
    // Counts the screens shown (each transition starts a new one), so that a carry is judged only
    // on the screen it began on.
    long visit_ = 0;
    bool wasInTransition_ = false;
    // Some visits are long ones: until this many events have been played the monkey neither
    // walks away nor presses the back key, so that it gets far into a level.
    long stayUntil_ = 0;
    // The gesture under way: the screen it began on, the target it aimed at, where a walk
    // expects it to lead.
    std::string gestureScreen_, gestureKey_, gestureExpects_;
};

}   // namespace monkey
