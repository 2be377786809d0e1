#include "engine/gl/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/platform/AppLifecycle.h"

namespace engine::sdl {
namespace {

Vec2 pointOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}   // namespace

// Every other key keeps its own SDL code; no SDL key has code 6.
int SdlInput::keyCodeFor(int sdlKey) {
    if (sdlKey == SDLK_ESCAPE || sdlKey == SDLK_BACKSPACE || sdlKey == SDLK_AC_BACK) return kBackKeyCode;
    return sdlKey;
}

bool SdlInput::handle(const SDL_Event& event) {
    using Phase = InputRouter::TouchPhase;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                platform::touch(Phase::Began, 0, pointOf(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Also a motion that does not move: the game counts them.
            if (pressed_) platform::touch(Phase::Moved, 0, pointOf(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                platform::touch(Phase::Ended, 0, pointOf(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYUP:
            platform::keyReleased(keyCodeFor(event.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            // Restoring from maximised is no return from the background: only a minimised window
            // comes back.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
                background_ = true;
                platform::enterBackground();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && background_) {
                background_ = false;
                platform::enterForeground();
            }
            break;
        default:
            break;
    }
    return true;
}

}   // namespace engine::sdl
