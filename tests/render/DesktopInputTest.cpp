// The desktop window's input as the game receives it: the mouse as the finger, Esc and Backspace
// as the back key, minimise and restore as background and foreground.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gl/sdl/SdlInput.h"
#include "engine/input/Events.h"
#include "engine/runner/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/harness/EngineHarness.h"

namespace {

// Everything the game side saw, in order, as short lines.
std::vector<std::string> g_seen;

class RecordingApplication : public engine::Application {
public:
    bool launchFinished() override { return true; }
    void enteredBackground() override { g_seen.push_back("background"); }
    void enteringForeground() override { g_seen.push_back("foreground"); }
};

class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* touches = engine::TouchHandler::create();
        const auto record = [](const char* phase) {
            return [phase](engine::Touch* t, engine::Event*) {
                const engine::Vec2 p = t->viewPoint();
                g_seen.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            };
        };
        touches->touchBegan = [record](engine::Touch* t, engine::Event* e) {
            record("began")(t, e);
            return true;
        };
        touches->touchMoved = record("moved");
        touches->touchEnded = record("ended");
        auto* keys = engine::KeyHandler::create();
        keys->keyReleased = [](int code, engine::Event*) { g_seen.push_back("key " + std::to_string(code)); };
        auto& dispatcher = engine_.runner().input();
        dispatcher.listen(touches, layer);
        dispatcher.listen(keys, layer);
        engine_.runner().start(scene);
        engine_.frames(1);
    }

    void send(const SDL_Event& event) { EXPECT_TRUE(input_.handle(event)); }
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

    harness::EngineHarness engine_;
    RecordingApplication application_;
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
    EXPECT_EQ(g_seen,
              (std::vector<std::string>{"began 100,200", "moved 110,200", "moved 110,200", "moved 130,190",
                                        "ended 140,180"}));
}

TEST_F(DesktopInput, EscAndBackspaceAreTheBackKeyAndOtherKeysKeepTheirCodes) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));   // only releases count
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_a));
    send(key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(g_seen,
              (std::vector<std::string>{"key 6", "key 6", "key " + std::to_string(SDLK_a),
                                        "key " + std::to_string(SDLK_RETURN)}));
}

TEST_F(DesktopInput, MinimiseAndRestoreAreBackgroundAndForeground) {
    send(window(SDL_WINDOWEVENT_RESTORED));   // restored from maximised: it never left
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_MINIMIZED));   // once in the background is enough
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(g_seen, (std::vector<std::string>{"background", "foreground"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input_.handle(quit));
}

}   // namespace
