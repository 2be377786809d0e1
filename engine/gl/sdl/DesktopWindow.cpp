#include "engine/gl/sdl/DesktopWindow.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/gl/sdl/Letterbox.h"
#include "engine/gl/sdl/WindowPresenter.h"
#include "engine/image/Image.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Renderer.h"
#include "engine/runner/SceneRunner.h"

namespace engine::sdl {
namespace {

// With no display SDL falls back to its off-screen or dummy driver, where a window is never
// seen; those count only when asked for by name.
bool showsOnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

void setContextAttributes(const ContextSettings& attrs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool saveFrame(const std::string& path) {
    std::optional<Image> frame = SceneRunner::instance().renderer().readFramePixels();
    std::optional<std::vector<std::uint8_t>> png = frame ? Png::encodeRgba(*frame) : std::nullopt;
    if (png && Files::writeFileAtomically(path, *png)) return true;
    std::fprintf(stderr, "desktop window: cannot save the frame as %s\n", path.c_str());
    return false;
}

// The window manager's frame around the window, in pixels; all 0 without one (or before it has
// framed the window).
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool any() const { return top + left + bottom + right > 0; }
};

Borders bordersOf(SDL_Window* window) {
    Borders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

// Where the window stands for the frame around it: the game's frame, made smaller (keeping its
// shape) where the screen's usable area, less `borders`, cannot hold it, and centred in that area
// together with its borders. The rectangle is the window's own (inside its frame).
SDL_Rect placeFor(const SDL_Rect& usable, int frameWidth, int frameHeight, const Borders& borders) {
    const int roomWidth = std::max(1, usable.w - borders.left - borders.right);
    const int roomHeight = std::max(1, usable.h - borders.top - borders.bottom);
    int width = frameWidth, height = frameHeight;
    if (frameWidth > roomWidth || frameHeight > roomHeight) {
        const Letterbox box = Letterbox::fit(frameWidth, frameHeight, roomWidth, roomHeight);
        width = std::max(1, static_cast<int>(box.scale * static_cast<float>(frameWidth)));
        height = std::max(1, static_cast<int>(box.scale * static_cast<float>(frameHeight)));
    }
    return {usable.x + borders.left + (roomWidth - width) / 2, usable.y + borders.top + (roomHeight - height) / 2,
            width, height};
}

// The usable area of the display the window is on (of the first display before there is one).
std::optional<SDL_Rect> usableArea(SDL_Window* window) {
    SDL_Rect usable;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return std::nullopt;
    return usable;
}

void placeOnScreen(SDL_Window* window, int frameWidth, int frameHeight, const Borders& borders) {
    const std::optional<SDL_Rect> usable = usableArea(window);
    if (!usable) return;
    const SDL_Rect place = placeFor(*usable, frameWidth, frameHeight, borders);
    // Each change is asked for only when needed: the windowing system may wait a little for each.
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != place.w || height != place.h) SDL_SetWindowSize(window, place.w, place.h);
    SDL_GetWindowPosition(window, &x, &y);
    if (x != place.x || y != place.y) SDL_SetWindowPosition(window, place.x, place.y);
}

// The window is shown at once, placed as if it had no frame; a window manager frames it shortly
// after (often before it is first shown, sometimes later), and the window is placed once more
// for that frame when it is known. Nothing waits for a frame that may never come.
class ScreenPlacement {
public:
    ScreenPlacement(SDL_Window* window, int frameWidth, int frameHeight)
        : window_(window), frameWidth_(frameWidth), frameHeight_(frameHeight), since_(SDL_GetTicks64()) {
        const Borders borders = bordersOf(window);
        placeOnScreen(window, frameWidth, frameHeight, borders);
        framed_ = borders.any();
    }

    // Whether the event loop should still look out for the frame, and how often (milliseconds).
    bool watching() const { return !framed_ && SDL_GetTicks64() - since_ < kWatchMs; }
    static constexpr int kLookEveryMs = 20;

    // Called from the event loop while watching: places the window for its frame once it has one.
    void look() {
        if (framed_) return;
        const Borders borders = bordersOf(window_);
        if (!borders.any()) return;
        framed_ = true;
        placeOnScreen(window_, frameWidth_, frameHeight_, borders);
    }

private:
    // A window manager frames a new window within a few frames' time; after this long none will.
    static constexpr Uint64 kWatchMs = 3000;
    SDL_Window* window_;
    int frameWidth_, frameHeight_;
    Uint64 since_;
    bool framed_ = false;
};

// Touches arrive in window pixels; the game's view is its frame, wherever the window shows it.
void toFramePixels(WindowEvent& event, SDL_Window* window, int frameWidth, int frameHeight) {
    if (event.kind != WindowEvent::Kind::TouchBegan && event.kind != WindowEvent::Kind::TouchMoved &&
        event.kind != WindowEvent::Kind::TouchEnded)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Letterbox box = Letterbox::fit(frameWidth, frameHeight, width, height);
    event.x = box.frameX(event.x);
    event.y = box.frameY(event.y);
}

// F11 (or Alt+Enter) switches between the window and the whole screen.
bool isFullScreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

// The display went away (the X server ended, the session closed): nothing can be shown any more,
// and unwinding through the Java VM from this thread could hang, so the app ends here.
int displayLost(Display*) {
    std::fprintf(stderr, "desktop window: the display went away; the app ends\n");
    std::_Exit(1);
}

// The window's event thread and the render thread meet here once, when the window exists.
struct Opening {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    SDL_Window* window = nullptr;   // null: failed (the line is written)
};

// The event thread: SDL's video belongs to the thread that starts it, so the window is made
// here and its events are read here for as long as it is open.
void runEvents(const WindowOptions& options, Opening& opening, const std::function<void(const WindowEvent&)>& onEvent) {
    // With no Wayland display named, SDL would still probe Wayland's default socket (which
    // complains on its own) and then settle for its off-screen driver: try real displays only.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    SDL_Window* window = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    } else if (!showsOnADisplay()) {
        std::fprintf(stderr, "no display: no X11 or Wayland display to open a window on\n");
    } else {
        XSetIOErrorHandler(displayLost);
        setContextAttributes(options.attributes);
        // First placed as if it had no frame (none is known before it is shown).
        SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                       options.width, options.height};
        if (std::optional<SDL_Rect> usable = usableArea(nullptr))
            place = placeFor(*usable, options.width, options.height, Borders{});
        window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window) std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        if (window) SDL_SetWindowMinimumSize(window, 160, 120);
    }
    {
        std::lock_guard<std::mutex> lock(opening.mutex);
        opening.window = window;
        opening.done = true;
    }
    opening.changed.notify_all();
    if (!window) return;

    ScreenPlacement placement(window, options.width, options.height);
    SdlInput input;
    SDL_Event event;
    for (;;) {
        if (placement.watching()) {
            const bool got = SDL_WaitEventTimeout(&event, ScreenPlacement::kLookEveryMs) != 0;
            placement.look();
            if (!got) continue;
        } else if (!SDL_WaitEvent(&event)) {
            break;
        }
        if (isFullScreenToggle(event)) {
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            continue;
        }
        std::optional<WindowEvent> happened = input.translate(event);
        if (!happened) continue;
        toFramePixels(*happened, window, options.width, options.height);
        onEvent(*happened);
        if (happened->kind == WindowEvent::Kind::Closed) return;
    }
}

}   // namespace

bool openDesktopWindow(const WindowOptions& options, std::function<void(const WindowEvent&)> onEvent) {
    // The render thread draws and swaps while the event thread reads the window's events, both
    // on one X connection.
    XInitThreads();
    auto opening = std::make_shared<Opening>();
    std::thread events([options, opening, onEvent = std::move(onEvent)] { runEvents(options, *opening, onEvent); });
    SDL_Window* window = nullptr;
    {
        std::unique_lock<std::mutex> lock(opening->mutex);
        opening->changed.wait(lock, [&] { return opening->done; });
        window = opening->window;
    }
    if (!window) {
        events.join();
        return false;
    }
    // The window lives until the process ends; its thread ends after reporting Closed.
    events.detach();

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        std::fprintf(stderr, "no GLES 2 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(0);   // the host's clock paces the frames, not the display
    // The game draws into a frame of the size it was given; the window shows it scaled to fit.
    std::shared_ptr<WindowPresenter> presenter = WindowPresenter::create(options.width, options.height);
    if (!presenter) return false;
    presenter->bindFrame();

    int frames = 0;
    platform::setAfterFrame([window, options, frames, presenter]() mutable {
        if (++frames == options.screenshotFrame && !options.screenshotPath.empty()) saveFrame(options.screenshotPath);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        presenter->present(width, height);
        SDL_GL_SwapWindow(window);
    });
    return true;
}

}   // namespace engine::sdl
