#include "engine/runner/Application.h"

#include "engine/runner/SceneRunner.h"

namespace engine {
namespace {
// The one registered application: the last one made, until it dies.
Application* g_application = nullptr;
}   // namespace

Application::Application() { g_application = this; }

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

void Application::setFrameInterval(float interval) { SceneRunner::instance().setFrameInterval(interval); }

Application* Application::instance() { return g_application; }

}   // namespace engine
