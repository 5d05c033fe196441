#pragma once
// Application-wide settings and the quit request, for the running engine. Without an engine the getters
// read their defaults and the setters do nothing.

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

    static AppPlatform platform();
    static const std::string& version();

    // The persistent data directory (saves, preferences, analytics); the storage facility owns it.
    static void setDataDirectory(const std::string& directory);
    static std::string dataDirectory();
};

}  // namespace platform
