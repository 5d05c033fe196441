/*
 * Brings up SDL video, a window and a GL context in that order, and undoes the finished steps in
 * reverse when a later one fails, so a caller gets either a window or a message. A finished
 * DesktopWindow owns the window, the context and one reference on the video subsystem, and its
 * destructor releases them in the same reverse order. Sizes are asked of SDL on each call instead
 * of being stored, so they follow a resize without any event handling here.
 */
#include "platform/backend/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/backend/desktop/Gl.h"

namespace platform::desktop {
namespace {

constexpr const char* kHeadlessHint = "; run with --headless to play without a window";

// Leaves the window pointer null, which is how a caller recognises failure.
DesktopWindow::Opened failure(const std::string& what) {
    DesktopWindow::Opened opened;
    opened.message = what + kHeadlessHint;
    return opened;
}

// Reads SDL's last error at the moment of the call, so it has to run before clean-up calls that
// could replace that text.
std::string withSdlError(const std::string& what) {
    return what + " (SDL: " + SDL_GetError() + ")";
}

// A portrait window taller than the screen would put the bottom of the UI out of reach.
void fitToDisplay(int& width, int& height) {
    // Both sides share one scale, capped at 1, so the shape is kept and a window is never
    // enlarged. For 540 x 960 on a usable area of 1280 x 720 the scale is min(1, 2.37, 0.75) =
    // 0.75, giving 405 x 720.
    SDL_Rect usable;
    // Without usable bounds the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float scale = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                                  static_cast<float>(usable.h) / static_cast<float>(height)});
    // The cast truncates, so a very thin window could reach 0 without the lower limit.
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

// SDL reads these attributes while creating the window and the context, so they must be set before
// createWindow.
void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn off screen (see the renderer), so the window itself needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// SDL falls back to a window-less driver when it finds no display; that is no display to the player,
// unless someone asked for it by name. Nothing when the display will do.
std::optional<std::string> displayProblem() {
    // Null until the video subsystem is initialised, so this check belongs after
    // SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((name != "offscreen" && name != "dummy") || (asked && name == asked)) return std::nullopt;
    const char* display = SDL_getenv("DISPLAY");
    if (display && *display)
        return "No display to open a window on (cannot reach DISPLAY=" + std::string(display) + ")";
    return "No display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

SDL_Window* createWindow(const WindowSettings& settings) {
    // Raised to at least 1 first, because fitToDisplay divides by both.
    int width = std::max(1, settings.width);
    int height = std::max(1, settings.height);
    fitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
}

// Needs a current context. The zeros stay if a driver does not know the queries, which counts as
// too old; 3.2 fails, while 3.3 and 4.0 pass.
bool hasCoreVersion() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3);
}

}  // namespace

DesktopWindow::Opened DesktopWindow::open(const WindowSettings& settings) {
    // SDL counts these initialisations, so each later failure path gives back exactly the one
    // taken here.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return failure(withSdlError("No display to open a window on"));
    if (auto problem = displayProblem()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure(*problem);
    }
    requestCoreContext();
    SDL_Window* window = createWindow(settings);
    if (!window) {
        Opened opened = failure(withSdlError("Cannot open an OpenGL window"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return opened;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // The context is tested first because the version can only be queried once one is current.
    if (!context || !hasCoreVersion()) {
        Opened opened = failure(withSdlError("The graphics driver offers no OpenGL 3.3 core context"));
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return opened;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // glGetString may return null, from which a std::string cannot be built.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Opened opened;
    // The constructor is private, so std::make_unique could not call it.
    opened.window.reset(new DesktopWindow(window, context, name ? name : "unknown"));
    return opened;
}

DesktopWindow::DesktopWindow(SDL_Window* window, void* context, std::string renderer)
    : window_(window), context_(context), renderer_(std::move(renderer)) {}

DesktopWindow::~DesktopWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DesktopWindow::pixelWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return std::max(w, 1);
}

int DesktopWindow::pixelHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return std::max(h, 1);
}

// A 540 point wide window with a 1080 pixel drawable gives 2.0; a window reporting no width gives
// 1.0 instead of dividing by zero.
float DesktopWindow::pixelScaleX() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(w) : 1.0f;
}

float DesktopWindow::pixelScaleY() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h > 0 ? static_cast<float>(pixelHeight()) / static_cast<float>(h) : 1.0f;
}

void DesktopWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform::desktop
