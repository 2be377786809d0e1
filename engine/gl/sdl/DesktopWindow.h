#pragma once
// The desktop host's window: SDL2 with a GLES 2 context, the mouse as the finger, Esc and
// Backspace as the device's back key (code 6), minimise and restore as background and
// foreground, frames at the interval the game sets.
#include <string>

namespace engine::sdl {

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    std::string resourceDir;   // the resource pack
    std::string writableDir;   // empty: the user's data folder for the app
    std::string appName = "household-chores";   // names the user's data folder for the app
    int maxFrames = 0;   // > 0: stop after this many frames (scripted runs)
    std::string screenshotPath;   // with maxFrames: save the last frame here
};

// Opens the window, launches the application (which must exist: the library's load hook made
// it) and runs the frame loop until the window closes. Without a display: one line, returns 1.
int runDesktopWindow(const DesktopOptions& options);

}   // namespace engine::sdl
