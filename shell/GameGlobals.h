#pragma once
// The two program-wide values and the constants every screen shares.

// 1 = sound on, 0 = off. Starts at 1 whenever the library is loaded; written only by the
// levels' sound switch.
extern int MUSIC;
// 0 until a character is chosen, then 1 to 4 (left to right). Written only by character
// selection.
extern int SELECTED_CHAR;

// The design space of every screen (fixed height: the visible width follows the aspect ratio).
constexpr float DESIGN_WIDTH = 1024.0f;
constexpr float DESIGN_HEIGHT = 768.0f;

// Duration of every scene transition (fades and slides alike).
constexpr float SCENE_FADE_TIME = 0.5f;
// Key code of the device's back key.
constexpr int BACK_KEY_CODE = 6;

// Draw orders of the shell's screens.
constexpr int Z_TITLE = 1;
constexpr int Z_CORNER_BUTTON = 5;
constexpr int Z_BACK_BUTTON = 100;

// Sound effects shared by the screens.
constexpr const char* BUTTON_SOUND = "Button.mp3";
constexpr const char* POPUP_BUTTON_SOUND = "Popup_Button.mp3";
