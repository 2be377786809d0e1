"""Faults in the desktop host: its window's keys and its pause when minimised."""

TESTS = "Desktop"   # the desktop window's, input's and host's checks

FAULTS = [
    {"name": "Alt+Enter's modifier is Ctrl",
     "file": "engine/gl/sdl/DesktopWindow.cpp",
     "old": "(event.key.keysym.mod & KMOD_ALT)",
     "new": "(event.key.keysym.mod & KMOD_CTRL)"},
    {"name": "the full-screen key acts on its press and its release",
     "file": "engine/gl/sdl/DesktopWindow.cpp",
     "old": "    if (event.type != SDL_KEYUP) return false;",
     "new": "    if (event.type != SDL_KEYUP && event.type != SDL_KEYDOWN) return false;"},
    {"name": "minimising the window no longer pauses the game",
     "file": "hosts/java/org/chores/game/Main.java",
     "old": "                paused = true;\n                GameView.nativePause();",
     "new": "                paused = true;"},
    {"name": "restoring the window does not resume the game",
     "file": "hosts/java/org/chores/game/Main.java",
     "old": "                paused = false;\n                GameView.nativeResume();",
     "new": "                paused = false;"},
    {"name": "Esc is no back key",
     "file": "engine/gl/sdl/SdlInput.cpp",
     "old": "if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) return std::nullopt;",
     "new": "if (key != SDLK_BACKSPACE && key != SDLK_AC_BACK) return std::nullopt;"},
]
