#pragma once
// An app, as far as the library can tell: a JVM with its JNI checks on, the app's classes
// (GameView, the recording HostActivity) behind a class loader of their own, the real shared
// library loaded from inside that loader, and a render thread that owns a headless GL context
// made from the attributes the library asked for, as a surface view makes its surface. Only
// GameView's natives are called; what the library writes on stderr (its log) is captured.
//
// The library starts once per process: one AppHost, and so one test, per process (ctest runs
// every test in a process of its own).
#include <jni.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace contract {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;   // top row first
    Rgba at(int x, int y) const;
};

// How the app hands the surface's size over: with nativeSurfaceCreated, or as a surface view's
// renderer does, 0 x 0 there and the size in a nativeSurfaceChanged right after.
enum class SizeOrder { WithCreation, AfterCreation };
inline void PrintTo(SizeOrder order, std::ostream* out) {
    *out << (order == SizeOrder::WithCreation ? "size with creation" : "size after creation");
}

// A thread attached to the VM under `name` that runs the work handed to it, one item at a time.
class RenderThread {
public:
    RenderThread(JavaVM* vm, const char* name);
    ~RenderThread();
    // Runs `work` on the render thread and waits for it.
    void run(const std::function<void(JNIEnv*)>& work);

private:
    void loop(JavaVM* vm, std::string name);
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void(JNIEnv*)>> work_;
    bool stopping_ = false;
    std::thread thread_;
};

class AppHost {
public:
    // Starts the VM, makes the class loader, captures stderr and plays sound into a file; the
    // screen is `width` x `height` pixels. Nothing of the library runs yet.
    AppHost(int width, int height);
    ~AppHost();

    // False when this process already has one (the library starts once per process).
    static bool firstInProcess();
    bool ok() const { return ok_; }

    // The app's start: load the library, ask for the GL attributes (on the render thread,
    // where a config chooser runs), hand over the folders, make the surface.
    void start(SizeOrder order = SizeOrder::WithCreation);
    void loadLibrary();
    std::array<int, 6> contextAttributes();
    void setFolders(const std::string& resources, const std::string& save);
    // A new GL context of the asked-for attributes and a window frame buffer on the render
    // thread, then nativeSurfaceCreated. Called again, the old context is destroyed first, with
    // everything in it, as when the device takes it away.
    void makeSurface(SizeOrder order = SizeOrder::WithCreation);
    // The same context's window takes a new size (its frame buffer is sized again in place, as a
    // window surface is), then nativeSurfaceChanged.
    void resizeSurface(int width, int height);

    // The view attached again: the render thread's context is destroyed, and a new render thread,
    // attached to the VM as `threadName`, asks for the GL attributes and makes a new context and
    // the surface, as a surface view does. The former render thread stays, idle.
    void attachViewAgain(const char* threadName);
    // Runs `calls` with every native they make (frames, touches, keys, pause, resume) coming from
    // a new thread attached to the VM as `threadName`, or from the former render thread.
    void fromThread(const char* threadName, const std::function<void()>& calls);
    void fromFormerRenderThread(const std::function<void()>& calls);

    // Render thread natives.
    void frames(int count, float dt = 1.0f / 60.0f);
    void touchBegan(float x, float y, int id = 0);
    void touchMoved(float x, float y, int id = 0);
    void touchEnded(float x, float y, int id = 0);
    void touchCancelled(float x, float y, int id = 0);
    void tap(float x, float y);   // began, a frame, ended, a frame
    void keyReleased(int platformKeyCode);
    void pause();
    void resume();

    // The window frame buffer's pixels, read on the render thread.
    Picture picture();
    // Screen pixel of a point in the game's 1024 x 768 design space (origin bottom left,
    // stretched across the visible width, fixed height).
    std::array<float, 2> designToPixel(float x, float y) const;

    // What the recording HostActivity received, in order.
    std::vector<std::string> hostCalls();
    int countHostCalls(const std::string& call);
    // The names of the VM's live threads.
    std::vector<std::string> liveThreadNames();
    // Everything written on stderr since the host started (the library's log lines, the VM's
    // JNI check warnings), and how often `text` occurs in it.
    std::string capturedStderr() const;
    int countInStderr(const std::string& text) const;
    // The sound played so far, as 16-bit stereo samples at 44.1 kHz.
    std::vector<std::int16_t> soundSoFar() const;

    JavaVM* vm() const { return vm_; }
    const std::string& libraryPath() const { return libraryPath_; }
    int width() const { return width_; }
    int height() const { return height_; }

    struct Gl;   // the render thread's context and window frame buffer

private:
    bool makeLoader(JNIEnv* env);
    jclass appClass(JNIEnv* env, const char* dottedName);
    std::vector<std::string> staticStrings(const char* dottedClass, const char* method);
    void callView(const char* name, const char* signature, ...);
    void destroySurface();

    int width_, height_;
    bool ok_ = false;
    JavaVM* vm_ = nullptr;
    jobject loader_ = nullptr;   // global: the app's class loader
    jclass gameView_ = nullptr;   // global
    std::string libraryPath_;
    std::string folder_;   // this host's temporary folder
    std::string stderrPath_, soundPath_;
    int savedStderr_ = -1;
    std::array<int, 6> attributes_{8, 8, 8, 8, 24, 8};
    bool surfaceMade_ = false;
    RenderThread* render_ = nullptr;
    RenderThread* former_ = nullptr;   // the render thread before attachViewAgain
    RenderThread* caller_ = nullptr;   // where callView's natives come from: render_ unless fromThread says
    Gl* gl_ = nullptr;   // render thread only
};

// Power of `frequency` in the samples (both channels mixed), by the Goertzel filter, per sample.
double tonePower(const std::vector<std::int16_t>& stereo, std::size_t fromFrame, std::size_t frames, double frequency);
// Root mean square of the samples in the range, on the 16-bit scale.
double loudness(const std::vector<std::int16_t>& stereo, std::size_t fromFrame, std::size_t frames);

}   // namespace contract
