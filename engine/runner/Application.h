#pragma once
// The application object: the engine calls it before the view exists (GL attributes), once at
// launch, and each time the app goes to the background or comes back.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void enteringForeground() = 0;
    virtual void setFrameInterval(float interval);
    // Hands the GL context attributes to View before the context is made.
    virtual void chooseContextSettings() {}

    // The registered application (the last one made), or null.
    static Application* instance();
};

}   // namespace engine
