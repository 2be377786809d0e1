// The desktop window's events as the host app receives them: the mouse as the finger, Esc and
// Backspace as the platform's back key, minimise and restore, the window's close.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gl/sdl/SdlInput.h"

namespace {

using engine::sdl::WindowEvent;
using Kind = WindowEvent::Kind;

class DesktopInput : public ::testing::Test {
protected:
    // Every event translated, as short lines; events with no meaning leave none.
    std::vector<std::string> seen;

    void send(const SDL_Event& event) {
        std::optional<WindowEvent> e = input_.translate(event);
        if (!e) return;
        const std::string at = " " + std::to_string(int(e->x)) + "," + std::to_string(int(e->y));
        switch (e->kind) {
            case Kind::TouchBegan:
                seen.push_back("began" + at);
                break;
            case Kind::TouchMoved:
                seen.push_back("moved" + at);
                break;
            case Kind::TouchEnded:
                seen.push_back("ended" + at);
                break;
            case Kind::KeyReleased:
                seen.push_back("key " + std::to_string(e->key));
                break;
            case Kind::Minimised:
                seen.push_back("minimised");
                break;
            case Kind::Restored:
                seen.push_back("restored");
                break;
            case Kind::Closed:
                seen.push_back("closed");
                break;
        }
    }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

private:
    engine::sdl::SdlInput input_;
};

TEST_F(DesktopInput, TheLeftButtonIsTheFingerAndEveryMotionWhilePressedCounts) {
    send(motion(5, 5));   // not pressed: no touch
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(motion(110, 200));
    send(motion(110, 200));   // no move, still delivered
    send(motion(130, 190));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 130, 190, SDL_BUTTON_RIGHT));   // other buttons are no finger
    send(mouseButton(SDL_MOUSEBUTTONUP, 140, 180));
    send(motion(150, 150));   // released: no touch
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 100,200", "moved 110,200", "moved 110,200", "moved 130,190",
                                        "ended 140,180"}));
}

TEST_F(DesktopInput, EscAndBackspaceAreThePlatformsBackKeyAndOtherKeysAreNotReported) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));   // only releases count
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_a));
    send(key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(seen, (std::vector<std::string>{"key 4", "key 4"}));
}

TEST_F(DesktopInput, MinimiseAndRestoreArePairedAndTheCloseIsReported) {
    send(window(SDL_WINDOWEVENT_RESTORED));   // restored from maximised: it never left
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_MINIMIZED));   // once in the background is enough
    send(window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_EQ(seen, (std::vector<std::string>{"minimised", "restored", "closed"}));
}

}   // namespace
