#pragma once
#include "engine/runner/Application.h"

// The game's application object: made by the native entry when the library is loaded, then
// called by the engine before the view exists, at launch, and on every trip to the background.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    bool launchFinished() override;
    void enteredBackground() override;
    void enteringForeground() override;
    void chooseContextSettings() override;
};
