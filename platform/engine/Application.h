#pragma once
// Application-wide settings and the quit request, for the running engine. Without an engine the getters
// read their defaults and the setters do nothing.

#include <functional>
#include <string>

namespace platform {

enum class AppPlatform { Desktop, Android };

class Application {
public:
    // Takes effect at the end of the current frame (see Engine::shutdown for the order).
    static void quit();
    // True from the moment the quit hooks have run, through the teardown.
    static bool isQuitting();

    // Paces frames on the desktop; headless runs ignore it for pacing. -1: as fast as the display allows.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    // Opens an address (a web page, a store link) with the desktop's handler, xdg-open, given the address
    // as its one argument. Tests and other back-ends replace the opener; null restores the default.
    static void openUrl(const std::string& url);
    static void setUrlOpener(std::function<void(const std::string& url)> opener);

    static AppPlatform platform();
    static const std::string& version();

    // The persistent data directory (saves, preferences, analytics); the storage facility owns it.
    static void setDataDirectory(const std::string& directory);
    static std::string dataDirectory();
};

}  // namespace platform
