/*
 * Passes host events on to two singletons: the Application takes context settings, launch,
 * background and foreground, while the SceneRunner takes the view, frames and input. The
 * Application pointer is tested before each use, so without one its part of a call is skipped. The
 * after-frame hook is the one piece of state kept here.
 */
#include "engine/platform/AppLifecycle.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/runner/Application.h"
#include "engine/runner/SceneRunner.h"

namespace engine::platform {
namespace {

// Made on first use and never deleted, so the reference stays valid even while other statics are
// destroyed at exit.
std::function<void()>& afterFrame() {
    static auto* hook = new std::function<void()>;
    return *hook;
}

}   // namespace

// Device key 4 becomes 6, while device key 6 becomes 1006 and so cannot pass for back.
int keyFromDevice(int deviceKeyCode) {
    return deviceKeyCode == kDeviceBackKey ? kBackKey : kDeviceKeyBase + deviceKeyCode;
}

ContextSettings requestContextSettings() {
    if (Application* app = Application::instance()) app->chooseContextSettings();
    return View::contextSettings();
}

bool setFolders(const std::string& resourceFolder, const std::string& saveFolder) {
    Files& files = Files::instance();
    if (!resourceFolder.empty()) files.setFolders({resourceFolder});
    if (saveFolder.empty()) return true;
    // "/data/save//" becomes "/data/save"; the size test keeps a lone "/" from being trimmed to
    // nothing.
    std::string writable = saveFolder;
    while (writable.size() > 1 && writable.back() == '/') writable.pop_back();
    std::error_code error;
    std::filesystem::create_directories(writable, error);
    if (error) {
        log("platform: cannot make the writable folder %s: %s", writable.c_str(), error.message().c_str());
        return false;
    }
    files.setSaveFolder(writable);
    return true;
}

bool launch(View* view) {
    // The view goes in first, so that it is in place when the application's launch code runs; null
    // leaves the runner's view as it was.
    if (view) SceneRunner::instance().setView(view);
    Application* app = Application::instance();
    return app ? app->launchFinished() : false;
}

void frame(float dt) {
    SceneRunner::instance().frame(dt);
    if (afterFrame()) afterFrame()();
}

void setAfterFrame(std::function<void()> hook) { afterFrame() = std::move(hook); }

void touch(InputRouter::TouchPhase phase, int id, Vec2 viewPixels) {
    SceneRunner::instance().input().routeTouch(phase, id, viewPixels);
}

void keyReleased(int keyCode) { SceneRunner::instance().input().routeKey(keyCode, false); }

void enterBackground() {
    if (Application* app = Application::instance()) app->enteredBackground();
}

void enterForeground() {
    if (Application* app = Application::instance()) app->enteringForeground();
}

}   // namespace engine::platform
