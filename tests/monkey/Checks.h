#pragma once
// What must hold after every event a host can send the game, whatever the player did:
// - exactly one scene runs, or one transition between two running scenes;
// - a replaced scene is freed (with its screen) by the end of the frame that replaced it, give
//   or take the frame that drains what its freeing let go of;
// - no sound effect starts while the sound is off;
// - after a foreground, the background track plays exactly when the sound is on;
// - the two globals keep their ranges (sound 0 or 1, character 0 to 4).
//
// To see a replaced scene being freed, every scene that was ever shown is held here once more
// until it is down to that one hold; it is then let go (and freed) right after the frame in
// which the game let go of it.
#include <string>
#include <vector>

#include "tests/harness/GameHarness.h"

namespace engine {
class Node;
class Scene;
}   // namespace engine

namespace monkey {

enum class EventKind { Touch, Key, Background, Foreground, Frame };

// The class of the scene's screen (its first child), or "(empty scene)".
std::string screenName(const engine::Scene* scene);

class Checks {
public:
    explicit Checks(harness::GameHarness& game);
    ~Checks();
    Checks(const Checks&) = delete;
    Checks& operator=(const Checks&) = delete;

    // Notes what the next event is checked against.
    void before(EventKind kind);
    // The first rule the event broke, or empty. Calls the audio recorded since before() are
    // read, so the caller may clear them after this.
    std::string after(EventKind kind);

    // Scenes watched now: those on show and those replaced but not yet freed.
    std::size_t watchedScenes() const { return watched_.size(); }

private:
    struct Watched {
        engine::Scene* scene;   // held
        engine::Node* screen;   // held (null for an empty scene)
        std::string name;
        int framesSinceReplaced;   // -1 while it is on show
    };
    std::string checkGlobals() const;
    std::string checkSound(EventKind kind) const;
    std::string checkScenes(EventKind kind);
    void watch(engine::Scene* scene);

    harness::GameHarness& game_;
    std::vector<Watched> watched_;
    int musicBefore_ = 1;
    std::size_t audioCallsBefore_ = 0;
    bool framesRunBefore_ = true;
};

}   // namespace monkey
