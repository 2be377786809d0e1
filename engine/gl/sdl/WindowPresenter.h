#pragma once
// Shows the game's frame in a window of any size. The game draws into a frame of its own fixed
// pixel size (the presenter's framebuffer, which the renderer takes for its window); after each
// frame the presenter scales it into the window's own framebuffer to fit, centred, with black
// bars. Render thread only, with the window's GL context current.
#include <memory>

namespace engine::sdl {

class WindowPresenter {
public:
    // Null when the GL objects cannot be made (one log line says why).
    static std::unique_ptr<WindowPresenter> create(int frameWidth, int frameHeight);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Binds the frame's framebuffer, so that the renderer made next takes it for its window.
    void bindFrame() const;
    // Draws the frame into the window's framebuffer of `windowWidth` x `windowHeight` pixels,
    // then binds the frame's framebuffer again for the next frame.
    void present(int windowWidth, int windowHeight) const;

private:
    WindowPresenter() = default;
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, colour_ = 0, depthStencil_ = 0;
    unsigned program_ = 0, corners_ = 0;
    int cornerAttribute_ = -1, frameUniform_ = -1;
};

}   // namespace engine::sdl
