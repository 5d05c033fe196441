#pragma once
// Scripted play from a text file, for tests and bots. One command a line, each line one frame of the mouse
// (pointer 0 and touch 0), positions in whole pixels of the 540 x 960 screen (headless, and the window as it
// opens) counted from its top left:
//
//     press X Y    the button goes down at (X, Y)
//     move X Y     the pointer moves to (X, Y)
//     release      the button comes up where the pointer is
//     back         the back key
//     wait N       N frames with no new input (N >= 0)
//     click PATH   a press and, a frame later, a release at the centre of the interface object at PATH
//                  ("Canvas/Panel/OkButton", the first name a root of a loaded scene); the script waits
//                  here, up to 10 s of frames, for the object to be there and take clicks
//     # ...        a comment; blank lines are skipped as well
//
// The whole file is read and checked first, so a bad line stops a run before it starts; where PATH leads
// is only known while playing. Reading needs no engine; schedule() needs the running one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/math/Vec2.h"

namespace platform {

struct InputScriptRead;

class InputScript {
public:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;
    static constexpr float kClickWaitSeconds = 10.0f;

    struct Command {
        enum class Kind { Press, Move, Release, Back, Wait, Click };
        Kind kind = Kind::Wait;
        // Of the file, from 1.
        int line = 0;
        // Press and move: the engine's screen pixels, from the bottom left (the pixel's centre).
        Vec2 position;
        // Wait.
        int frames = 0;
        // Click.
        std::string path;
    };

    static InputScriptRead readFile(const std::string& file);
    // The same for text in hand; `file` names it in messages.
    static InputScriptRead parse(std::string_view text, const std::string& file);

    // Where a click on PATH presses now (the engine's screen pixels), or nothing while the object is
    // missing or cannot take the click; asked once a frame while the script waits.
    using ClickTarget = std::function<std::optional<Vec2>(std::string_view path)>;
    // Told "FILE:LINE: reason" when a click did not become possible in time; the script goes on without it.
    using ClickFailed = std::function<void(const std::string& message)>;

    // Queues the script's frames on `input`, after whatever it already holds.
    void schedule(ScriptedInput& input, ClickTarget target, ClickFailed failed) const;

    const std::string& file() const { return file_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    InputScript(std::string file, std::vector<Command> commands)
        : file_(std::move(file)), commands_(std::move(commands)) {}

    std::string file_;
    std::vector<Command> commands_;
};

// The script, or the first bad line as "FILE:LINE: reason" (line 0 when the file cannot be read).
struct InputScriptRead {
    std::optional<InputScript> script;
    std::string error;
};

}  // namespace platform
