#pragma once
// The desktop host's window: an SDL2 window with a GLES 2 context, made the way an app's surface
// view makes its surface. It only makes the window and its context and reports what happens to
// the window; the host drives the library itself (frames on its render thread, input handed
// over to it).
#include <functional>
#include <string>

#include "engine/gl/sdl/SdlInput.h"
#include "engine/runner/View.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 1024;
    int height = 768;
    std::string title;
    ContextSettings attributes;   // the GL attributes the game asked for
    std::string screenshotPath;   // with screenshotFrame: where that frame is saved as a PNG
    int screenshotFrame = 0;   // > 0: the frame (counted from 1) to save
};

// Opens the window and makes its GLES 2 context current on the calling thread, the host's
// render thread. The game's frame keeps the size asked for; the window opens at that size where
// the screen's usable area holds it with the window manager's frame (smaller, of the same shape,
// where not), centred with that frame, can be resized and made full screen (F11 or Alt+Enter)
// and shows the frame scaled to fit, centred, with bars. It opens without waiting for the window
// manager, and is placed again for its frame once that is known. Touches are reported in the
// frame's pixels. The window's events are read on a thread of the window's own and handed to
// `onEvent` there, in order; Closed is the last. After every frame the library draws, the
// window shows it. One window per process. Without a display: one line "no display: ..." on
// stderr, and false.
bool openDesktopWindow(const WindowOptions& options, std::function<void(const WindowEvent&)> onEvent);

}   // namespace engine::sdl
