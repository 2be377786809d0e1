/*
 * Checks the state of the game around one event of a run and returns the first fault as text, or
 * an empty string. before() notes the sound setting, the length of the audio log and whether
 * frames run, and after() compares against these notes, so the two must enclose the same event.
 * The globals come first, then the sound, then the scenes. Scenes are followed across events: each
 * one seen is held together with its screen, and once it is replaced its hold count shows whether
 * anything else still keeps it.
 */
#include "tests/monkey/Checks.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Scene.h"
#include "shell/GameGlobals.h"

namespace monkey {

namespace {

// A replaced scene that still has holds after the frame that replaced it gets this many more
// frames: objects let go while the frame's pool drains wait for the next drain.
constexpr int kGraceFrames = 2;

// The demangled name comes in a buffer from malloc, so it is released with std::free and not
// delete. If demangling fails, the mangled name is returned instead.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

}   // namespace

std::string screenName(const engine::Scene* scene) {
    if (!scene) return "(no scene)";
    if (scene->children().empty()) return "(empty scene)";
    return className(*scene->children().front());
}

Checks::Checks(harness::GameHarness& game) : game_(game) {}

// Gives back the holds that watch() took for the scenes still in the list.
Checks::~Checks() {
    for (Watched& w : watched_) {
        w.scene->letGo();
        if (w.screen) w.screen->letGo();
    }
}

void Checks::before(EventKind) {
    musicBefore_ = MUSIC;
    audioCallsBefore_ = game_.audio().calls().size();
    framesRunBefore_ = game_.runner().framesRunning();
}

// Later checks are skipped once a fault is found, so after a fault in the globals or the sound the
// list of watched scenes is not brought up to date.
std::string Checks::after(EventKind kind) {
    std::string fault = checkGlobals();
    if (fault.empty()) fault = checkSound(kind);
    if (fault.empty()) fault = checkScenes(kind);
    return fault;
}

std::string Checks::checkGlobals() const {
    if (MUSIC != 0 && MUSIC != 1) return engine::format("MUSIC is %d (0 or 1 expected)", MUSIC);
    if (SELECTED_CHAR < 0 || SELECTED_CHAR > 4)
        return engine::format("SELECTED_CHAR is %d (0 to 4 expected)", SELECTED_CHAR);
    return {};
}

std::string Checks::checkSound(EventKind kind) const {
    const auto& calls = game_.audio().calls();
    // The sound switch plays its pop before it turns the sound off, so only an event that began
    // with the sound off must stay silent.
    if (musicBefore_ == 0) {
        // Looks only at calls added by this event: with 12 before and 14 now, at indexes 12 and
        // 13. The minimum keeps the start within the log if it has become shorter.
        for (std::size_t i = std::min(audioCallsBefore_, calls.size()); i < calls.size(); ++i)
            if (calls[i].op == "playEffect") return "effect '" + calls[i].file + "' played with the sound off";
    }
    if (kind == EventKind::Foreground) {
        const bool playing = game_.audio().isTrackPlaying();
        if (playing != (MUSIC == 1))
            return engine::format("after a foreground the track %s while MUSIC is %d",
                                  playing ? "plays" : "does not play", MUSIC);
    }
    return {};
}

void Checks::watch(engine::Scene* scene) {
    // Comparing addresses is enough, because a held scene cannot be freed and its address cannot
    // be reused while it is listed.
    for (const Watched& w : watched_)
        if (w.scene == scene) return;
    engine::Node* screen = scene->children().empty() ? nullptr : scene->children().front();
    scene->hold();
    if (screen) screen->hold();
    auto* transition = dynamic_cast<engine::SceneTransition*>(scene);
    std::string name = transition ? "transition to " + screenName(transition->incoming()) : screenName(scene);
    watched_.push_back({scene, screen, std::move(name), -1});
}

std::string Checks::checkScenes(EventKind kind) {
    engine::Scene* shown = game_.runner().shownScene();
    if (!shown) return "no scene runs";
    std::vector<engine::Scene*> current{shown};
    if (auto* t = dynamic_cast<engine::SceneTransition*>(shown)) {
        engine::Scene* in = t->incoming();
        engine::Scene* out = t->outgoing();
        if (!in || !out)
            return std::string("a transition runs without ") + (in ? "an outgoing" : "an incoming") + " scene";
        if (in == out) return "a transition runs from a scene to itself";
        if (dynamic_cast<engine::SceneTransition*>(in) || dynamic_cast<engine::SceneTransition*>(out))
            return "a transition runs between transitions";
        if (t->isFinished()) return "a finished transition is still on show";
        if (!in->isInScene() || !out->isInScene())
            return "a transition runs while its " + std::string(in->isInScene() ? "outgoing" : "incoming") + " scene " +
                screenName(in->isInScene() ? out : in) + " does not";
        // Both ends of a running transition count as current, so neither is treated as replaced
        // yet.
        current.push_back(in);
        current.push_back(out);
    }
    if (!shown->isInScene()) return "the scene on show (" + screenName(shown) + ") is not running";
    for (engine::Scene* s : current) watch(s);

    // A frame event while the runner was stopped adds nothing to a scene's age.
    const bool frameRan = kind == EventKind::Frame && framesRunBefore_;
    for (std::size_t i = 0; i < watched_.size();) {
        Watched& w = watched_[i];
        if (std::find(current.begin(), current.end(), w.scene) != current.end()) {
            w.framesSinceReplaced = -1;
            ++i;
            continue;
        }
        if (w.scene->isInScene()) return "a replaced scene (" + w.name + ") still runs";
        // The first check after the replacement sets 0 and later frames add 1. With two grace
        // frames, 0, 1 and 2 pass and 3 is reported.
        if (w.framesSinceReplaced < 0)
            w.framesSinceReplaced = 0;
        else if (frameRan)
            ++w.framesSinceReplaced;
        if (w.scene->holdCount() > 1) {
            if (w.framesSinceReplaced > kGraceFrames)
                return engine::format("a replaced scene (%s) is not freed %d frames later (%u other holds)",
                                      w.name.c_str(), w.framesSinceReplaced, w.scene->holdCount() - 1);
            ++i;
            continue;
        }
        // Ours is the last hold: the scene goes now, and with it the scene's hold on its screen.
        engine::Node* screen = w.screen;
        // The screen and the name are copied first, since erase() invalidates `w`. The index
        // stays, because the next entry moves into this place.
        std::string name = w.name;
        w.scene->letGo();
        watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
        if (screen) {
            // Counted before letGo(), which may free the screen.
            const unsigned others = screen->holdCount() - 1;
            screen->letGo();
            if (others > 0)
                return engine::format("the screen %s outlives its freed scene (%u other holds)", name.c_str(), others);
        }
    }
    return {};
}

}   // namespace monkey
