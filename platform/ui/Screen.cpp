/*
 * Keeps one output size per engine, fetched through the engine's facility. Without a current
 * engine, reads fall back to the default size and a write is refused with a warning.
 */
#include "platform/ui/Screen.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

ScreenState* state() {
    Engine* engine = Engine::current();
    return engine ? &engine->facility<ScreenState>() : nullptr;
}

}  // namespace

int Screen::width() {
    ScreenState* s = state();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    ScreenState* s = state();
    return s ? s->height : kDefaultHeight;
}

void Screen::setSize(int width, int height) {
    // The pair is refused as a whole: 0 x 1920 leaves both the width and the height as they were.
    if (width < 1 || height < 1) {
        log::warning("Screen::setSize: " + std::to_string(width) + " x " + std::to_string(height) +
                     " is not a size; it stays " + std::to_string(Screen::width()) + " x " +
                     std::to_string(Screen::height()));
        return;
    }
    ScreenState* s = state();
    if (!s) {
        log::warning("Screen::setSize: no engine is running");
        return;
    }
    s->width = width;
    s->height = height;
}

}  // namespace platform
