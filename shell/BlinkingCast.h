#pragma once
// The blinking characters of the title and of character selection: each eye shuts for 0.1 s once
// every 1.6 s, on a rhythm of its own, driven by a closing and an opening one-shot timer of the
// screen.
#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace shell {

constexpr float EYE_SHUT_TIME = 0.1f;
constexpr float EYE_OPEN_TIME = 1.5f;

template <class Screen>
struct CastMember {
    const char* body;
    engine::Vec2 bodyAt;
    const char* eye;
    engine::Vec2 eyeAt;
    void (Screen::*close)(float);   // the blink's closing timer
    void (Screen::*open)(float);   // and its opening timer
    float firstBlink;   // seconds after the screen's entry
};

// Shows the shared closed-eye picture and asks for the member's opening timer.
template <class Screen>
void closeEye(Screen* screen, engine::Sprite* eye, const CastMember<Screen>& member, const char* closedPicture) {
    eye->setTexture(closedPicture);
    screen->callLater(member.open, EYE_SHUT_TIME);
}

// Shows the member's own open eye again and asks for its next closing.
template <class Screen>
void openEye(Screen* screen, engine::Sprite* eye, const CastMember<Screen>& member) {
    eye->setTexture(member.eye);
    screen->callLater(member.close, EYE_OPEN_TIME);
}

}   // namespace shell
