#pragma once
// Turns the desktop window's SDL events into what the device's window would report to the app:
// the left mouse button as the finger (every motion while pressed reported, none merged or
// dropped), Esc and Backspace as the back key (the platform's key code 4), minimise and restore,
// and the window's close.
#include <optional>

union SDL_Event;

namespace engine::sdl {

struct WindowEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyReleased, Minimised, Restored, Closed };
    Kind kind;
    float x = 0, y = 0;   // touches: window pixels, origin top left
    int key = 0;   // KeyReleased: the platform's key code
};

class SdlInput {
public:
    static constexpr int kBackKeyCode = 4;

    // What `event` means to the app; nothing for events it has no use for.
    std::optional<WindowEvent> translate(const SDL_Event& event);

private:
    bool pressed_ = false;
    bool minimised_ = false;
};

}   // namespace engine::sdl
