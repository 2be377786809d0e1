#pragma once
// Values every level scene shares: steps of the intro, menu tags, draw orders, parking spots,
// timings and the files of the shared effects.
#include <cstdint>

#include "engine/base/Geometry.h"

// The step in force from the build until the intro ends.
constexpr int STEP_INTRO = 10;

// The intro character leaves at the first delay; the intro ends at the second.
constexpr float CHARACTER_EXIT_DELAY = 3.0f;
constexpr float INTRO_END_DELAY = 4.0f;
constexpr float CHARACTER_WALK_TIME = 1.0f;

// Tags of the four settings items (set at the build, read by nobody).
constexpr int TAG_SETTINGS = 1001;
constexpr int TAG_HOME = 1002;
constexpr int TAG_MUSIC = 1003;
constexpr int TAG_RESTART = 1004;

// The column's open places (y, design units from the window centre) and its folded place.
constexpr float SETTINGS_Y = 200.0f;
constexpr float HOME_Y = 100.0f;
constexpr float MUSIC_Y = 0.0f;
constexpr float RESTART_Y = -100.0f;
constexpr float SETTINGS_FOLD_TIME = 0.5f;

// Effects volume while the sound is on (the audio service treats 1.0 and more as full).
constexpr float EFFECTS_VOLUME_ON = 5.0f;

// Draw orders.
constexpr int Z_HIDDEN_MARKER = -1;
constexpr int Z_TARGET_SPARKLE = 2;
constexpr int Z_TOOL = 6;
constexpr int Z_HINT = 50;
constexpr int Z_CHARACTER = 100;
constexpr int Z_STARS = 100;
constexpr int Z_END_PANEL = 200;

// Off-screen design points where nodes not in use wait; only parking takes a node out of the
// hit tests, which ignore visibility.
constexpr engine::Vec2 PARKED_POSITION{5000.0f, 5000.0f};
constexpr engine::Vec2 TOOL_PARKED_POSITION{2000.0f, 2000.0f};

// Pulses.
constexpr float ATTENTION_PULSE_FACTOR = 1.1f;
constexpr float ATTENTION_PULSE_TIME = 0.5f;
constexpr float PRESS_PULSE_FACTOR = 1.1f;
constexpr float PRESS_PULSE_TIME = 0.2f;

// Opacity of a paging arrow that cannot page any further (one that can shows at 255).
constexpr std::uint8_t DIM_OPACITY = 100;

// The level-complete panel slides in over this time.
constexpr float PANEL_SLIDE_TIME = 1.0f;

// Sounds and shared effect files.
constexpr const char* COMPLETE_SOUND = "Complete.mp3";
constexpr const char* STEP_STARS_FILE = "port_BG_star_flow.plist";
constexpr const char* FINAL_STARS_FILE = "Unstop_BG_star_flow.plist";
constexpr const char* HAND_PICTURE = "hand.png";
constexpr const char* HINT_RING_PICTURE = "hint.png";
