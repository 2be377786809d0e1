#pragma once
// Boots the game library as the host app does: one JVM per test process with a recording
// HostActivity on its class path, the library's load hook (which runs the game's native entry),
// the GL attributes, launch with a view of the chosen screen size; then plays it through the
// EngineHarness input and frames.
#include <string>
#include <vector>

#include "tests/harness/EngineHarness.h"

namespace harness {

enum class HostVariant {
    Recording,        // all eight methods, each recorded
    LackingMethods,   // no "showInterstitial" and no "isInterstitialAvailable"
    Throwing,         // "showInterstitial" throws
};

class GameHarness : public EngineHarness {
public:
    explicit GameHarness(ScreenSize size = {}, HostVariant host = HostVariant::Recording);
    ~GameHarness() override;

    // Host methods the JVM received, in order, as "name" or "name(true)" / "name(false)".
    std::vector<std::string> hostCalls() const;
    void clearHostCalls();
    int countHostCalls(const std::string& call) const;

    // Frames until no transition runs (at most `maxSeconds`).
    void settle(float maxSeconds = 2.0f);
};

} // namespace harness
