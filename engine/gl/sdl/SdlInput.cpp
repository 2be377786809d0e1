#include "engine/gl/sdl/SdlInput.h"

#include <SDL.h>

namespace engine::sdl {
namespace {

WindowEvent touch(WindowEvent::Kind kind, int x, int y) { return {kind, static_cast<float>(x), static_cast<float>(y)}; }

}   // namespace

std::optional<WindowEvent> SdlInput::translate(const SDL_Event& event) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            return WindowEvent{Kind::Closed};
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || pressed_) return std::nullopt;
            pressed_ = true;
            return touch(Kind::TouchBegan, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            // Also a motion that does not move: the game counts them.
            if (!pressed_) return std::nullopt;
            return touch(Kind::TouchMoved, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) return std::nullopt;
            pressed_ = false;
            return touch(Kind::TouchEnded, event.button.x, event.button.y);
        case SDL_KEYUP: {
            // The device has one key the game reads, the back key; the keyboard's others have no
            // counterpart on it.
            const SDL_Keycode key = event.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) return std::nullopt;
            WindowEvent back{Kind::KeyReleased};
            back.key = kBackKeyCode;
            return back;
        }
        case SDL_WINDOWEVENT:
            // Restoring from maximised is no return from the background: only a minimised window
            // comes back.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                minimised_ = true;
                return WindowEvent{Kind::Minimised};
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                minimised_ = false;
                return WindowEvent{Kind::Restored};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}   // namespace engine::sdl
