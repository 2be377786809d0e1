#pragma once
// Turns the desktop window's SDL events into what the device would send: the left mouse
// button as the finger (every motion while pressed delivered, none merged or dropped), Esc and
// Backspace as the back key (code 6), minimise and restore as background and foreground.
union SDL_Event;

namespace engine::sdl {

class SdlInput {
public:
    static constexpr int kBackKeyCode = 6;

    // Hands `event` to the engine; false when it asks the app to quit.
    bool handle(const SDL_Event& event);

    // The key code the game gets for an SDL key.
    static int keyCodeFor(int sdlKey);

private:
    bool pressed_ = false;
    bool background_ = false;
};

}   // namespace engine::sdl
