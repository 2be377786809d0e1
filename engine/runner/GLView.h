#pragma once
// The view: the screen's pixel size, the design resolution and its policy, and the GL context
// attributes asked for before any context is made. Hosts make views (a window, an off-screen
// surface) and hand them to the SceneRunner; the game makes one only when the host gave none.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy {
    // The visible height is the design height; the visible width follows the aspect ratio.
    FixedHeight,
};

class GLView : public Ref {
public:
    // Kept for the GL context that a host makes later.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // A view with a window title, made by the factory the host registered (default: a view
    // with no surface, 1024 × 768 pixels).
    static GLView* create(const std::string& title);
    using Factory = std::function<GLView*(const std::string& title)>;
    static void setFactory(Factory factory);

    static GLView* createWithFrameSize(const std::string& title, int pixelWidth, int pixelHeight);

    const std::string& getTitle() const { return title_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frame_; }

    // Fixed height: scale = screen height / design height on both axes; visible size =
    // (ceil(screen width × design height / screen height), design height).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {}; }
    // Pixels per scene unit.
    float getScaleX() const;
    float getScaleY() const;
    // View pixels (origin top left) → scene coordinates (origin bottom left).
    Vec2 viewToScene(const Vec2& viewPoint) const;

    // Backend hooks: present the drawn frame.
    virtual void swapBuffers() {}

protected:
    GLView() = default;

private:
    std::string title_;
    Size frame_{1024, 768};
    Size design_;
    bool hasDesign_ = false;
};

} // namespace engine
