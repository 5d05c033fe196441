#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, made current on the thread that opens
// it (the renderer takes it over to its render thread, and gives it back when it ends). Opening fails with
// a message the player can act on when there is no display or the driver offers no OpenGL 3.3 core
// context; nothing is left initialised then.

#include <memory>
#include <string>

struct SDL_Window;

namespace platform::desktop {

struct WindowSettings {
    std::string title = "Meadow Raid";
    // In screen points; shrunk to fit the display. Half the 1080 x 1920 reference screen by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Off-screen windows for tests: never shown, still drawable.
    bool hidden = false;
    bool vsync = true;
};

class DesktopWindow {
public:
    struct Opened {
        std::unique_ptr<DesktopWindow> window;  // null on failure
        std::string message;                    // then: what is missing and how to run without a window
    };
    static Opened open(const WindowSettings& settings);

    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // The size of the GL drawable in pixels (larger than the window's points on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels per window point, for mapping mouse positions.
    float pixelScaleX() const;
    float pixelScaleY() const;
    // "llvmpipe (LLVM 15...)": which driver draws, for the start-up log.
    const std::string& renderer() const { return renderer_; }

    void swap();
    SDL_Window* handle() const { return window_; }

private:
    DesktopWindow(SDL_Window* window, void* context, std::string renderer);

    SDL_Window* window_;
    void* context_;
    std::string renderer_;
};

}  // namespace platform::desktop
