#include "engine/gl/sdl/DesktopWindow.h"
#include "engine/gl/sdl/SdlInput.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/audio/recording/RecordingAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Counted.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/image/Image.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/gles2/Gles2Renderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runner/SceneRunner.h"
#include "engine/runner/View.h"

namespace engine::sdl {
namespace {

// The view the game gets from View::create: the SDL window, titled as the game asks.
class DesktopView : public View {
public:
    DesktopView(SDL_Window* window, const std::string& title) : window_(window) {
        SDL_SetWindowTitle(window, title.c_str());
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        setPixelSize(static_cast<float>(w), static_cast<float>(h));
    }
    void present() override { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_;
};

void installAudio() { AudioService::install(std::make_unique<SdlAudio>()); }

// options.writableDir, else $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string writableFolder(const DesktopOptions& options) {
    if (!options.writableDir.empty()) return options.writableDir;
    namespace fs = std::filesystem;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts, as the base directory rules say.
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / options.appName).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / ".local" / "share" / options.appName).string();
    std::error_code error;
    return (fs::temp_directory_path(error) / options.appName).string();
}

bool setUpFiles(const DesktopOptions& options) {
    if (!options.resourceDir.empty()) Files::instance().setFolders({options.resourceDir});
    std::string writable = writableFolder(options);
    while (writable.size() > 1 && writable.back() == '/') writable.pop_back();
    std::error_code error;
    std::filesystem::create_directories(writable, error);
    if (error) {
        log("desktop: cannot make the writable folder %s: %s", writable.c_str(), error.message().c_str());
        return false;
    }
    Files::instance().setSaveFolder(writable);
    return true;
}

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

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

bool saveScreenshot(const std::string& path) {
    std::optional<Image> frame = SceneRunner::instance().renderer().readFramePixels();
    if (!frame) {
        log("desktop: no frame to save as %s", path.c_str());
        return false;
    }
    std::optional<std::vector<std::uint8_t>> png = Png::encodeRgba(*frame);
    if (!png || !Files::writeFileAtomically(path, *png)) {
        log("desktop: cannot save the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

}   // namespace

int runDesktopWindow(const DesktopOptions& options) {
    // With no Wayland display named, SDL would still probe Wayland's default socket (which
    // complains on its own) and then settle for its off-screen driver: try real displays only.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    Window win;
    if (!showsOnADisplay()) {
        std::fprintf(stderr, "no display: no X11 or Wayland display to open a window on\n");
        return 1;
    }
    const ContextSettings attrs = platform::requestContextSettings();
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

    // Hidden until the game has named it through View::create.
    win.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!win.window) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    win.context = SDL_GL_CreateContext(win.window);
    if (!win.context) {
        std::fprintf(stderr, "no GLES 2 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(win.window, win.context);
    SDL_GL_SetSwapInterval(0);   // frames are paced by the game's interval, not the display

    if (!setUpFiles(options)) return 1;
    installAudio();
    SceneRunner& runner = SceneRunner::instance();
    runner.setRenderer(std::make_unique<gles2::Gles2Renderer>(0));
    SDL_Window* window = win.window;
    View::setFactory([window](const std::string& title) -> View* {
        auto* view = new DesktopView(window, title);
        view->letGoAtFrameEnd();
        return view;
    });

    int exitCode = 0;
    if (!platform::launch(nullptr)) {
        log("desktop: the application did not finish launching");
        exitCode = 1;
    }
    if (exitCode == 0 && !runner.view()) {
        // The game made no view: give it the window anyway, so its frames are seen.
        auto* view = new DesktopView(window, "");
        runner.setView(view);
        view->letGo();
    }
    SDL_ShowWindow(window);

    SdlInput input;
    int framesDrawn = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = exitCode == 0;
    while (running) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event)) running = input.handle(event);
        if (!running) break;

        const double interval = runner.frameInterval();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
        if (elapsed < interval) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>((interval - elapsed) * 1000.0));
            continue;
        }
        last = now;
        if (!runner.framesRunning()) continue;   // in the background: nothing is drawn
        platform::frame(static_cast<float>(elapsed));
        ++framesDrawn;
        const bool lastFrame = options.maxFrames > 0 && framesDrawn >= options.maxFrames;
        // The back buffer's content is undefined after the swap, so the picture is read first.
        if (lastFrame && !options.screenshotPath.empty() && !saveScreenshot(options.screenshotPath)) exitCode = 1;
        if (View* view = runner.view()) view->present();
        if (lastFrame) running = false;
    }

    runner.shutdown();
    // GL objects go while the context still exists.
    runner.setRenderer(std::make_unique<null::NullRenderer>());
    AudioService::install(std::make_unique<recording::RecordingAudio>());
    View::setFactory({});   // the default view again: the window is about to go
    return exitCode;
}

}   // namespace engine::sdl
