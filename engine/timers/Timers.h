#pragma once
// One-shot timers and engine-internal per-frame updates.
//
// A timer belongs to a target node: it starts counting when the target enters the running
// scene graph (timers asked for before that wait) and dies with the target.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Timers {
public:
    void callLater(Node* target, const std::string& key, std::function<void(float)> call, float delay);
    bool isPending(const Node* target, const std::string& key) const;
    void cancelAll(Node* target);
    void updateEveryFrame(Node* target);
    void stopUpdatingEveryFrame(Node* target);
    // Target entered / left the running scene graph.
    void resume(Node* target);
    void pause(Node* target);
    // A new frame starts: timers asked for from now on wait for the next frame.
    void beginFrame() { ++frame_; }
    // Fires due timers, then runs the per-frame updates.
    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> call;
        float delay;
        double elapsed;   // counted only while the target runs
        bool paused;
        bool dead;
        unsigned long long asked;   // frame in which it was asked for: it neither counts nor fires then
    };
    struct Updater {
        Node* target;
        bool paused;
        bool dead;
    };
    std::vector<Timer> timers_;
    std::vector<Updater> updaters_;
    bool updating_ = false;
    unsigned long long frame_ = 0;
    void purge();
};

}   // namespace engine
