#pragma once
// The view: the screen's pixel size, the design resolution and its policy, and the GL context
// attributes asked for before any context is made. Hosts make views (a window, an off-screen
// surface) and hand them to the SceneRunner; the game makes one only when the host gave none.
#include <functional>
#include <string>

#include "engine/base/Counted.h"
#include "engine/base/Geometry.h"

namespace engine {

struct ContextSettings {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class DesignFit {
    // The visible height is the design height; the visible width follows the aspect ratio.
    FixedHeight,
};

class View : public Counted {
public:
    // Kept for the GL context that a host makes later.
    static void setContextSettings(const ContextSettings& attrs);
    static ContextSettings contextSettings();

    // A view with a window title, made by the factory the host registered (default: a view
    // with no surface, 1024 × 768 pixels).
    static View* create(const std::string& title);
    using Factory = std::function<View*(const std::string& title)>;
    static void setFactory(Factory factory);

    static View* withPixelSize(const std::string& title, int pixelWidth, int pixelHeight);

    const std::string& title() const { return title_; }
    void setPixelSize(float width, float height);
    const Size& pixelSize() const { return frame_; }

    // Fixed height: scale = screen height / design height on both axes; visible size =
    // (ceil(screen width × design height / screen height), design height).
    void setDesignResolution(float width, float height, DesignFit policy);
    const Size& designResolution() const { return design_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const { return {}; }
    // Pixels per scene unit.
    float scaleX() const;
    float scaleY() const;
    // View pixels (origin top left) → scene coordinates (origin bottom left).
    Vec2 viewToScene(const Vec2& viewPoint) const;

    // Backend hooks: present the drawn frame.
    virtual void present() {}

protected:
    View() = default;

private:
    std::string title_;
    Size frame_{1024, 768};
    Size design_;
    bool hasDesign_ = false;
};

}   // namespace engine
