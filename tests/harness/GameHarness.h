#pragma once
// Boots the game library as the host app does: one JVM per test process with a recording
// HostActivity on its class path, the library's load hook (which runs the game's native entry),
// the GL attributes, launch with a view of the chosen screen size; then plays it through the
// EngineHarness input and frames.
#include <string>
#include <vector>

#include "engine/runner/View.h"
#include "tests/harness/EngineHarness.h"

namespace harness {

enum class HostVariant {
    Recording,   // all eight methods, each recorded
    LackingMethods,   // no "showInterstitial" and no "isInterstitialAvailable"
    Throwing,   // "showInterstitial" throws; "isInterstitialAvailable" answers false
};

enum class Boot {
    Full,   // the constructor runs the whole start-up
    Manual,   // the test runs loadLibrary, requestContextSettings and launch itself
};

class GameHarness : public EngineHarness {
public:
    explicit GameHarness(ScreenSize size = {}, HostVariant host = HostVariant::Recording, Boot boot = Boot::Full);
    ~GameHarness() override;

    // The start-up steps, in the host app's order.
    // The Java VM loads the library: its load hook runs (and with it the game's native entry).
    void loadLibrary();
    // Asks the application for its GL attributes, as a host does before it makes a context. The
    // view's attributes are cleared first, so that what is seen afterwards is the game's answer.
    engine::ContextSettings requestContextSettings();
    // Hands a view of the screen size to the engine and calls launch finished; returns its result.
    bool launch();

    // What requestContextSettings returned.
    const engine::ContextSettings& glContextAttrs() const { return glAttrs_; }

    // Host methods the JVM received, in order, as "name" or "name(true)" / "name(false)".
    std::vector<std::string> hostCalls() const;
    void clearHostCalls();
    int countHostCalls(const std::string& call) const;

    // One frame (a pending scene replacement starts there), then frames until no transition
    // runs (at most `maxSeconds` in all).
    void settle(float maxSeconds = 2.0f);

private:
    engine::ContextSettings glAttrs_{};
};

}   // namespace harness
