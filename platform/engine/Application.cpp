#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Process.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// Follows the project version in the top-level CMakeLists.txt.
const std::string kVersion = "0.1";

Engine* engineFor(const char* operation) {
    Engine* engine = Engine::current();
    if (!engine) log::warning(std::string(operation) + ": no engine is running");
    return engine;
}

std::function<void(const std::string&)>& urlOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

}  // namespace

void Application::openUrl(const std::string& url) {
    if (const auto& opener = urlOpener()) {
        opener(url);
        return;
    }
    if (!Process::spawnDetached({"xdg-open", url})) log::warning("Application::openUrl: not opened: " + url);
}

void Application::setUrlOpener(std::function<void(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

void Application::quit() {
    if (Engine* e = engineFor("Application::quit")) e->requestQuit();
}

bool Application::isQuitting() {
    const Engine* e = Engine::current();
    return e && e->isQuitting();
}

void Application::setTargetFrameRate(int fps) {
    if (Engine* e = engineFor("Application::setTargetFrameRate")) e->setTargetFrameRate(fps);
}

int Application::targetFrameRate() {
    const Engine* e = Engine::current();
    return e ? e->targetFrameRate() : -1;
}

AppPlatform Application::platform() {
#ifdef __ANDROID__
    return AppPlatform::Android;
#else
    return AppPlatform::Desktop;
#endif
}

const std::string& Application::version() {
    return kVersion;
}

void Application::setDataDirectory(const std::string& directory) {
    Files::setDataDirectory(directory);
}

std::string Application::dataDirectory() {
    return Files::dataDirectory().string();
}

}  // namespace platform
