#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/input/Events.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"

namespace monkey {

namespace {

constexpr const char* kBackKeyStep = "(back key)";
// The monkey stays on the screen it plays least until it has played it this many events more
// than the next least played one, then walks there.
constexpr long kLead = 300;
// This share of the visits are long ones, of about kLongVisit events.
constexpr double kLongVisitChance = 0.2;
constexpr int kLongVisit = 3000;
// A learnt step that failed this often is forgotten.
constexpr int kStepFailures = 3;
// The game's own debug log and the host's call log grow with every touch; they are emptied this
// often so that a long soak keeps a steady size.
constexpr long kLogClearEvents = 2000;
constexpr int kOtherKeys[] = {0, 4, 66, 82, 111, -1, 1 << 20};

std::uint64_t mix(std::uint64_t hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return (hash ^ 0xff) * 1099511628211ull;
}

// The node's content box in scene coordinates (the bounding box of its four turned corners).
engine::Rect sceneBox(const engine::Node& node) {
    const engine::Transform2D t = node.sceneTransform();
    const engine::Size s = node.size();
    const engine::Vec2 corners[] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}),
                                    t.apply({s.width, s.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A node's name in keys: its picture for a sprite, else its class.
std::string baseName(const engine::Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->fileName();
    return typeid(node).name();
}

// Every node under `node` whose box shows on the visible area, keyed by its name and how many
// nodes of that name came before it; and in `shown`, how many nodes have an area at all.
void collect(const engine::Node& node, const engine::Rect& visible, std::map<std::string, int>& seen,
             std::vector<std::pair<std::string, engine::Rect>>& out, std::uint64_t& shown) {
    for (const engine::Node* each : node.children()) {
        const engine::Node& child = *each;
        const std::string base = baseName(child);
        const std::string key = base + "#" + std::to_string(seen[base]++);
        const bool sized = child.size().width > 0 && child.size().height > 0;
        const engine::Rect box = sized ? sceneBox(child) : engine::Rect{};
        const bool hasArea = sized && box.size.width * box.size.height > 0.25f && child.isVisible();
        if (hasArea) ++shown;
        if (hasArea) {
            const float x0 = std::max(box.minX(), visible.minX()), x1 = std::min(box.maxX(), visible.maxX());
            const float y0 = std::max(box.minY(), visible.minY()), y1 = std::min(box.maxY(), visible.maxY());
            if (std::isfinite(x0) && std::isfinite(y0) && x1 > x0 && y1 > y0)
                out.emplace_back(key, engine::Rect{x0, y0, x1 - x0, y1 - y0});
        }
        collect(child, visible, seen, out, shown);
    }
}

}   // namespace

Monkey::Monkey(harness::GameHarness& game, std::uint64_t seed) : game_(game), seed_(seed), rng_(seed), checks_(game) {}

std::string Monkey::currentScreen() const { return screenName(game_.screenScene()); }

std::vector<Monkey::Target> Monkey::targets(std::uint64_t* status) const {
    std::vector<Target> out;
    engine::Scene* scene = game_.screenScene();
    if (!scene || game_.inTransition()) return out;
    const engine::Size visible = game_.runner().visibleSize();
    std::vector<std::pair<std::string, engine::Rect>> found;
    std::map<std::string, int> seen;
    std::uint64_t shows = 0;
    collect(*scene, {0, 0, visible.width, visible.height}, seen, found, shows);
    if (status) *status = shows;
    out.reserve(found.size());
    for (auto& [key, box] : found) out.push_back({key, box});
    return out;
}

engine::Vec2 Monkey::scenePointIn(const engine::Rect& box) {
    return {box.minX() + betweenF(0, box.size.width), box.minY() + betweenF(0, box.size.height)};
}

engine::Vec2 Monkey::pointIn(const engine::Rect& box) { return game_.sceneToScreen(scenePointIn(box)); }

engine::Vec2 Monkey::anywhere() {
    const harness::ScreenSize& s = game_.screenSize();
    return {betweenF(-20, static_cast<float>(s.width) + 20), betweenF(-20, static_cast<float>(s.height) + 20)};
}

engine::Vec2 Monkey::wild() {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            1e30f,
                            -1e9f,
                            -1.0f,
                            0.0f,
                            static_cast<float>(game_.screenSize().width) * 7};
    constexpr int n = static_cast<int>(sizeof(values) / sizeof(values[0]));
    engine::Vec2 p = anywhere();
    const int which = between(0, 2);
    if (which != 1) p.x = values[between(0, n - 1)];
    if (which != 0) p.y = values[between(0, n - 1)];
    return p;
}

std::set<std::string> Monkey::screensOpenedFrom(const std::string& screen) const {
    auto it = opened_.find(screen);
    return it == opened_.end() ? std::set<std::string>{} : it->second;
}

// Breadth first over the learnt steps; the keys of the steps to take, or empty.
std::vector<std::string> Monkey::pathTo(const std::string& from, const std::string& to) const {
    std::map<std::string, std::pair<std::string, std::string>> cameBy;   // screen -> (previous, key)
    std::deque<std::string> open{from};
    cameBy[from] = {"", ""};
    while (!open.empty()) {
        std::string at = open.front();
        open.pop_front();
        if (at == to) break;
        auto edges = leadsTo_.find(at);
        if (edges == leadsTo_.end()) continue;
        for (const auto& [key, next] : edges->second) {
            if (cameBy.count(next)) continue;
            cameBy[next] = {at, key};
            open.push_back(next);
        }
    }
    std::vector<std::string> keys;
    if (!cameBy.count(to) || to == from) return keys;
    for (std::string at = to; at != from; at = cameBy[at].first) keys.insert(keys.begin(), cameBy[at].second);
    return keys;
}

void Monkey::learn(const std::string& before, const std::string& after) {
    if (gestureScreen_ != before || gestureKey_.empty()) return;
    leadsTo_[before][gestureKey_] = after;
    if (gestureKey_ != kBackKeyStep) opened_[before].insert(after);
    failedSteps_.erase(before + "\n" + gestureKey_);
    gestureKey_.clear();   // one gesture teaches one step
    gestureExpects_.clear();
}

void Monkey::planCleanTap(const Target& target) {
    gestureKey_ = target.key;
    tried_[gestureScreen_].insert(target.key);
    const engine::Vec2 at = pointIn(target.box);
    touch(0, 0, at);
    frame();
    touch(2, 0, at);
    frames(40);   // long enough for a scene change and its transition
}

bool Monkey::planSteering(const std::vector<Target>& all) {
    const std::string here = gestureScreen_;
    std::vector<const Target*> untried;
    for (const Target& t : all)
        if (!tried_[here].count(t.key)) untried.push_back(&t);

    // The least played screen known so far.
    std::string goal = here;
    for (const auto& [screen, count] : perScreen_)
        if (count < perScreen_[goal]) goal = screen;
    const bool wantsToLeave = goal != here && perScreen_[here] > perScreen_[goal] + kLead;

    if (!untried.empty() && (!wantsToLeave || chance() < 0.5) && chance() < 0.7) {
        planCleanTap(*untried[static_cast<std::size_t>(between(0, static_cast<int>(untried.size()) - 1))]);
        return true;
    }
    if (!wantsToLeave || chance() < 0.5) return false;
    std::vector<std::string> path = pathTo(here, goal);
    if (path.empty()) return false;
    const std::string& step = path.front();
    gestureExpects_ = leadsTo_[here][step];
    if (step == kBackKeyStep) {
        gestureKey_ = step;
        queue_.push_back({EventKind::Key, 0, 0, {}, BACK_KEY_CODE, 0});
        frames(40);
        return true;
    }
    for (const Target& t : all) {
        if (t.key != step) continue;
        planCleanTap(t);
        gestureExpects_ = leadsTo_[here][step];
        return true;
    }
    // The step's target is not on the screen now (it moved or went): counts as a failure.
    if (++failedSteps_[here + "\n" + step] >= kStepFailures) leadsTo_[here].erase(step);
    gestureExpects_.clear();
    return false;
}

// A carry: a finger down on one target, along to another, a scrub to and fro over it, then up;
// and time for what that set off. Nodes seen to follow the finger are carried more often, and
// to the targets where a carry changed what the screen shows (a piece dropped into place, a
// spot wiped away), so that the monkey gets on through a level's steps.
void Monkey::planCarry(const std::vector<Target>& all, std::uint64_t status) {
    const std::string here = gestureScreen_;
    auto pick = [&](const std::vector<const Target*>& from) {
        return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
    };
    std::vector<const Target*> everything, movable;
    for (const Target& t : all) {
        everything.push_back(&t);
        if (draggable_[here].count(t.key)) movable.push_back(&t);
    }
    const Target* from = !movable.empty() && chance() < 0.8 ? pick(movable) : pick(everything);
    // The destination that paid off most often, the ones not tried from here, any other.
    const Target* best = nullptr;
    int bestCount = 0;
    std::vector<const Target*> fresh, others;
    const auto& rewards = rewarding_[here];
    for (const Target* t : everything) {
        if (t->key == from->key) continue;
        others.push_back(t);
        auto paid = rewards.find(t->key);
        if (paid != rewards.end() && paid->second > bestCount) {
            best = t;
            bestCount = paid->second;
        } else if (paid == rewards.end() && !triedCarries_[here].count(from->key + "|" + t->key)) {
            fresh.push_back(t);
        }
    }
    if (others.empty()) return;
    const Target* to = best && chance() < 0.6 ? best : pick(fresh.empty() ? others : fresh);
    triedCarries_[here].insert(from->key + "|" + to->key);
    gestureKey_ = from->key;
    carry_ = {true, here, from->key, to->key, status, visit_, {}};

    const engine::Vec2 start = scenePointIn(from->box), end = scenePointIn(to->box);
    touch(0, 0, game_.sceneToScreen(start));
    frame();
    const int moves = between(6, 16);
    for (int i = 1; i <= moves; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        touch(1, 0, game_.sceneToScreen({start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f}));
        frame();
    }
    engine::Vec2 last = end;
    for (int i = between(0, 12); i > 0; --i) {
        last = scenePointIn(to->box);
        touch(1, 0, game_.sceneToScreen(last));
        frame();
    }
    carry_.finger = last;
    queue_.back().probe = true;   // the frame after the last move
    touch(2, 0, game_.sceneToScreen(last));
    frames(50);
}

void Monkey::probeCarry() {
    if (!carry_.active || carry_.visit != visit_) return;
    for (const Target& t : targets()) {
        if (t.key != carry_.from) continue;
        const float cx = t.box.minX() + t.box.size.width / 2, cy = t.box.minY() + t.box.size.height / 2;
        if (std::hypot(cx - carry_.finger.x, cy - carry_.finger.y) < 30) draggable_[carry_.screen].insert(t.key);
    }
}

void Monkey::endGesture() {
    if (!carry_.active) return;
    carry_.active = false;
    if (carry_.visit != visit_ || game_.inTransition()) return;
    std::uint64_t status = 0;
    targets(&status);
    // Something went away (a piece dropped in, a spot wiped off): the carry paid off.
    if (status < carry_.status) ++rewarding_[carry_.screen][carry_.to];
}

void Monkey::planRandom(const std::vector<Target>& all) {
    auto aimed = [&]() -> engine::Vec2 {
        if (all.empty() || chance() < 0.1) return anywhere();
        const Target& t = all[static_cast<std::size_t>(between(0, static_cast<int>(all.size()) - 1))];
        gestureKey_ = t.key;
        return pointIn(t.box);
    };
    // A finger still down from an earlier gesture.
    auto downFinger = [&]() -> int {
        if (fingersDown_.empty()) return -1;
        auto it = fingersDown_.begin();
        std::advance(it, between(0, static_cast<int>(fingersDown_.size()) - 1));
        return *it;
    };

    const int roll = between(0, 99);
    if (roll < 28) {   // a tap on something
        const engine::Vec2 at = aimed();
        touch(0, 0, at);
        frames(between(0, 2));
        touch(2, 0, at);
        frame();
    } else if (roll < 40) {   // a drag from something, released, cancelled or left down
        const engine::Vec2 from = aimed();
        const engine::Vec2 to = chance() < 0.5 ? aimed() : anywhere();
        const int id = between(0, 1);
        const int moves = between(1, 24);
        touch(0, id, from);
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            touch(1, id, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            if (chance() < 0.6) frame();
        }
        const double end = chance();
        if (end < 0.8)
            touch(2, id, to);
        else if (end < 0.9)
            touch(3, id, to);
        frame();
    } else if (roll < 45) {   // a long press
        const engine::Vec2 at = aimed();
        touch(0, 0, at);
        frames(between(10, 90));
        touch(2, 0, at);
    } else if (roll < 51) {   // two fingers
        const engine::Vec2 a = aimed(), b = aimed();
        touch(0, 0, a);
        if (chance() < 0.5) frame();
        touch(0, 1, b);
        for (int i = between(0, 6); i > 0; --i) {
            touch(1, between(0, 1), anywhere());
            frame();
        }
        const bool firstUp = chance() < 0.5;
        touch(2, firstUp ? 0 : 1, a);
        touch(2, firstUp ? 1 : 0, b);
        frame();
    } else if (roll < 54) {   // the same finger down twice
        const engine::Vec2 at = aimed();
        touch(0, 0, at);
        touch(0, 0, chance() < 0.5 ? at : aimed());
        frame();
        touch(2, 0, at);
    } else if (roll < 58) {   // the rest of a touch that never began, or of one still down
        const int finger = downFinger();
        const int id = finger >= 0 && chance() < 0.5 ? finger : between(2, 9);
        touch(between(1, 3), id, anywhere());
    } else if (roll < 61) {   // wild coordinates
        const int id = between(0, 1);
        touch(0, id, wild());
        if (chance() < 0.5) touch(1, id, wild());
        touch(chance() < 0.8 ? 2 : 3, id, wild());
    } else if (roll < 66 && played_ < stayUntil_) {   // a long visit goes on
        frames(between(1, 10));
    } else if (roll < 66) {   // the back key
        gestureKey_ = kBackKeyStep;
        queue_.push_back({EventKind::Key, 0, 0, {}, BACK_KEY_CODE, 0});
        if (chance() < 0.3) queue_.push_back({EventKind::Key, 0, 0, {}, BACK_KEY_CODE, 0});
        frame();
    } else if (roll < 67) {   // another key
        queue_.push_back({EventKind::Key, 0, 0, {}, kOtherKeys[between(0, 6)], 0});
    } else if (roll < 71) {   // background and foreground, maybe several times, maybe doubled
        for (int i = between(1, 4); i > 0; --i) {
            queue_.push_back({EventKind::Background, 0, 0, {}, 0, 0});
            if (chance() < 0.15) queue_.push_back({EventKind::Background, 0, 0, {}, 0, 0});
            if (chance() < 0.3) frames(between(1, 3));   // the host's loop may still tick
            queue_.push_back({EventKind::Foreground, 0, 0, {}, 0, 0});
        }
        frame();
    } else if (roll < 90) {   // frames
        frames(between(1, 60));
    } else if (roll < 95) {   // frames of no time
        for (int i = between(1, 3); i > 0; --i) frame(0);
    } else {   // a stall of 1 to 5 s
        frame(betweenF(1.0f, 5.0f));
    }
}

void Monkey::planGesture() {
    gestureScreen_ = currentScreen();
    gestureKey_.clear();
    gestureExpects_.clear();
    if (game_.inTransition()) {
        // Input does not reach a screen while a transition runs; mostly wait it out.
        if (chance() < 0.7) {
            frames(between(1, 10));
            return;
        }
        planRandom({});
        return;
    }
    std::uint64_t status = 0;
    const std::vector<Target> all = targets(&status);
    const bool staying = played_ < stayUntil_;
    if (!staying && chance() < 0.5 && planSteering(all)) return;
    if (all.size() >= 2 && chance() < 0.3) {
        planCarry(all, status);
        if (!queue_.empty()) return;
    }
    planRandom(all);
}

// Runs of the same event (frames, mostly) are kept as one line with a count.
void Monkey::remember(const std::string& line) {
    if (!recent_.empty() && recent_.back().first == line) {
        ++recent_.back().second;
        return;
    }
    recent_.emplace_back(line, 1);
    if (recent_.size() > 24) recent_.pop_front();
}

std::string Monkey::describe(const Event& e) const {
    static const char* phases[] = {"down", "move", "up", "cancel"};
    switch (e.kind) {
        case EventKind::Touch:
            return engine::format("%s #%d at (%.1f, %.1f)", phases[e.phase], e.id, static_cast<double>(e.at.x),
                                  static_cast<double>(e.at.y));
        case EventKind::Key:
            return engine::format("key %d", e.key);
        case EventKind::Background:
            return "background";
        case EventKind::Foreground:
            return "foreground";
        case EventKind::Frame:
            return engine::format("frame of %.4f s", static_cast<double>(e.dt));
    }
    return "?";
}

void Monkey::send(const Event& e) {
    using Phase = engine::InputRouter::TouchPhase;
    switch (e.kind) {
        case EventKind::Touch: {
            static const Phase phases[] = {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled};
            engine::platform::touch(phases[e.phase], e.id, e.at);
            if (e.phase == 0) fingersDown_.insert(e.id);
            if (e.phase >= 2) fingersDown_.erase(e.id);
            break;
        }
        case EventKind::Key:
            game_.keyUp(e.key);
            break;
        case EventKind::Background:
            game_.background();
            break;
        case EventKind::Foreground:
            game_.foreground();
            break;
        case EventKind::Frame:
            engine::platform::frame(e.dt);
            break;
    }
}

bool Monkey::play(long events) {
    for (long n = 0; n < events; ++n) {
        if (queue_.empty()) {
            endGesture();
            // A walk step that did not lead where it led before.
            if (!gestureExpects_.empty() && currentScreen() != gestureExpects_ &&
                ++failedSteps_[gestureScreen_ + "\n" + gestureKey_] >= kStepFailures)
                leadsTo_[gestureScreen_].erase(gestureKey_);
            planGesture();
        }
        const Event e = queue_.front();
        queue_.pop_front();

        const std::string before = currentScreen();
        ++perScreen_[before];
        const std::string text = describe(e);
        remember(engine::format("%s: %s", before.c_str(), text.c_str()));

        checks_.before(e.kind);
        send(e);
        const std::string fault = checks_.after(e.kind);
        const std::string after = currentScreen();
        if (after != before) learn(before, after);
        const bool inTransition = game_.inTransition();
        if (inTransition && !wasInTransition_) {
            ++visit_;
            stayUntil_ = chance() < kLongVisitChance ? played_ + between(kLongVisit / 2, kLongVisit * 2) : 0;
        }
        wasInTransition_ = inTransition;
        if (e.probe) probeCarry();
        digest_ = mix(digest_,
                      engine::format("%s|%s|%d|%d|%zu", text.c_str(), after.c_str(), MUSIC, SELECTED_CHAR,
                                     game_.audio().calls().size()));
        game_.audio().clearCalls();
        ++played_;

        if (!fault.empty()) {
            finding_ = {played_ - 1, before, fault, {}};
            for (const auto& [line, times] : recent_)
                finding_.lastEvents.push_back(times > 1 ? line + engine::format(" (%d times)", times) : line);
            return false;
        }
        if (played_ % kLogClearEvents == 0) {
            engine::Log::clear();
            game_.clearHostCalls();
        }
    }
    return true;
}

}   // namespace monkey
