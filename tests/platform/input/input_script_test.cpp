/*
 * Checks that script text becomes commands and that those commands reach the engine in the right
 * frame. The first group only parses text and compares the commands, or the error with its file
 * and line. The play group runs a parsed script in a live test world: schedule() queues the
 * commands on a ScriptedInput, each world step plays one frame of them, and what Input reports
 * after the step is noted. The expected lists therefore hold one entry per frame, in order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "tests/platform/storage/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using Kind = InputScript::Command::Kind;
using test::EngineTest;

// A failed read or a wrong number of commands is recorded as a failure and gives a default
// command, so a loop over cases can go on.
InputScript::Command only(std::string_view line) {
    InputScriptRead read = InputScript::parse(line, "s.input");
    EXPECT_TRUE(read.script) << read.error;
    if (!read.script || read.script->commands().size() != 1) {
        ADD_FAILURE() << "'" << line << "' is not one command";
        return {};
    }
    return read.script->commands().front();
}

TEST(InputScriptRead, ReadsEveryCommandWithScreenPixelsFromTheTopLeft) {
    // Y is flipped on a screen 960 pixels high: row 480 from the top becomes 960 - 480 - 0.5 =
    // 479.5, and the last row, 959, becomes 0.5. X only gains the half pixel, so 270 becomes
    // 270.5.
    const struct {
        const char* line;
        Kind kind;
        Vec2 position;
        int frames;
        const char* path;
    } cases[] = {
        // The engine counts from the bottom left, at the pixel's centre.
        {"press 0 0", Kind::Press, {0.5f, 959.5f}, 0, ""},
        {"move 539 959", Kind::Move, {539.5f, 0.5f}, 0, ""},
        {"press 270 480", Kind::Press, {270.5f, 479.5f}, 0, ""},
        {"release", Kind::Release, {}, 0, ""},
        {"back", Kind::Back, {}, 0, ""},
        {"wait 0", Kind::Wait, {}, 0, ""},
        {"wait 2000000000", Kind::Wait, {}, 2000000000, ""},
        {"click Canvas/Panel/OkButton", Kind::Click, {}, 0, "Canvas/Panel/OkButton"},
        {"click  Home/Play Button \t", Kind::Click, {}, 0, "Home/Play Button"},
        {"\t press\t10  20 \r", Kind::Press, {10.5f, 939.5f}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        InputScript::Command command = only(c.line);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.position, c.position);
        EXPECT_EQ(command.frames, c.frames);
        // Only the blanks around a click path are dropped; the one inside 'Home/Play Button'
        // belongs to the name and stays.
        EXPECT_EQ(command.path, c.path);
    }
}

TEST(InputScriptRead, SkipsCommentsAndBlankLinesButCountsThem) {
    InputScriptRead read =
        InputScript::parse("# tap the field\n\npress 1 2\r\n   # then let go\nrelease", "s");
    ASSERT_TRUE(read.script) << read.error;
    const auto& commands = read.script->commands();
    ASSERT_EQ(commands.size(), 2u);
    // Counting starts at 1 and includes the comment and the blank line, so press is on 3 and
    // release on 5. The \r that ends the press line must not spoil its second number.
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_TRUE(InputScript::parse("", "s").script);
}

TEST(InputScriptRead, RefusesABadLineWithItsFileAndLine) {
    // A '#' opens a comment only at the start of a line, so in 'press # 2' it is a bad number.
    // Coordinates run from 0 to 539 and 0 to 959, which makes 540 and 960 the first ones refused.
    // -1 does read as a number and fails at the screen check instead.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump", "unknown command 'jump' (press, move, release, back, wait or click)"},
        {"Press 1 2", "unknown command 'Press' (press, move, release, back, wait or click)"},
        {"press", "press needs X and Y"},
        {"move 10", "move needs X and Y"},
        {"press 1 2 3", "press takes X and Y only, not '3'"},
        {"press # 2", "X must be a whole number of pixels, not '#'"},
        {"press ten 20", "X must be a whole number of pixels, not 'ten'"},
        {"move 10 20.5", "Y must be a whole number of pixels, not '20.5'"},
        {"press 99999999999 1", "X must be a whole number of pixels, not '99999999999'"},
        {"press 540 10", "(540, 10) is off the 540x960 screen"},
        {"move -1 10", "(-1, 10) is off the 540x960 screen"},
        {"press 10 960", "(10, 960) is off the 540x960 screen"},
        {"release now", "release takes no arguments, not 'now'"},
        {"back 2", "back takes no arguments, not '2'"},
        {"wait", "wait needs a number of frames"},
        {"wait 1 2", "wait takes one number of frames, not '2'"},
        {"wait soon", "wait needs a whole number of frames, not 'soon'"},
        {"wait -3", "wait needs 0 frames or more, not -3"},
        {"click", "click needs the path of an interface object"},
        {"click   ", "click needs the path of an interface object"},
        {"click Canvas//Ok", "click path 'Canvas//Ok' has an empty name in it"},
        {"click /Canvas", "click path '/Canvas' has an empty name in it"},
        {"click Canvas/", "click path 'Canvas/' has an empty name in it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The good line before it and the bad one after it show that the first bad line is the one told.
        InputScriptRead read =
            InputScript::parse(std::string("wait 1\n") + c.line + "\njump", "levels/a.input");
        EXPECT_FALSE(read.script);
        EXPECT_EQ(read.error, std::string("levels/a.input:2: ") + c.error);
    }
}

TEST(InputScriptRead, ReadsAFileAndRefusesOneItCannotRead) {
    TempDirectory dir;
    const std::string good = (dir / "good.input").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // readFile opens it.
    std::ofstream(good) << "press 5 5\nrelease\n";
    InputScriptRead read = InputScript::readFile(good);
    ASSERT_TRUE(read.script) << read.error;
    EXPECT_EQ(read.script->commands().size(), 2u);
    EXPECT_EQ(read.script->file(), good);

    const std::string missing = (dir / "missing.input").string();
    EXPECT_EQ(InputScript::readFile(missing).error,
              missing + ":0: cannot be read: No such file or directory");
    EXPECT_EQ(InputScript::readFile(dir.path().string()).error,
              dir.path().string() + ":0: cannot be read: Is a directory");
}

// What the pointer did in one frame.
struct Seen {
    bool down = false;
    bool up = false;
    bool held = false;
    bool back = false;
    Vec2 at;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << (s.down ? "down " : "") << (s.up ? "up " : "") << (s.held ? "held " : "")
               << (s.back ? "back " : "") << "@" << s.at.x << "," << s.at.y;
}

class InputScriptPlay : public EngineTest {
protected:
    // Schedules the script and plays `frames` frames, noting the pointer in each.
    std::vector<Seen> play(std::string_view text, int frames, InputScript::ClickTarget target = {}) {
        InputScriptRead read = InputScript::parse(text, "s.input");
        EXPECT_TRUE(read.script) << read.error;
        if (read.script) {
            // After a failed read nothing is scheduled, but the frames are still played, so the
            // result has `frames` entries either way and a caller may use back().
            read.script->schedule(input, std::move(target),
                                  [this](const std::string& message) { failures.push_back(message); });
        }
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            world.step();
            seen.push_back({Input::pointerDown(0), Input::pointerUp(0), Input::pointerHeld(0),
                            Input::backPressed(), Input::pointerPosition()});
        }
        return seen;
    }

    // Kept in the fixture, not in play(), so that a test can ask finished() once the frames have
    // run.
    ScriptedInput input;
    std::vector<std::string> failures;
};

TEST_F(InputScriptPlay, EachLineIsOneFrameAndAWaitItsCountOfQuietFrames) {
    const Vec2 a{100.5f, 759.5f};
    const Vec2 b{110.5f, 759.5f};
    // Seven frames: press, move, two for the wait, release, back, and one after the end. The
    // comment takes no frame. The pointer stays at b through the wait and after the release.
    const std::vector<Seen> seen = play("press 100 200\nmove 110 200\nwait 2\n# quiet\nrelease\nback\n", 7);
    const std::vector<Seen> expected = {
        {true, false, true, false, a},   {false, false, true, false, b}, {false, false, true, false, b},
        {false, false, true, false, b},  {false, true, false, false, b}, {false, false, false, true, b},
        {false, false, false, false, b},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(input.finished());
}

TEST_F(InputScriptPlay, AClickWaitsForItsTargetThenPressesThereAndReleasesTheFrameAfter) {
    const Vec2 target{300.0f, 400.0f};
    int asked = 0;
    const std::vector<Seen> seen = play("click Canvas/Ok\npress 0 0", 6, [&](std::string_view path) {
        EXPECT_EQ(path, "Canvas/Ok");
        // Asked once a frame: three empty answers give three quiet frames, and the fourth gives
        // the point that is pressed in that same frame. The release takes frame five, and the next
        // command starts in frame six.
        return ++asked < 4 ? std::nullopt : std::optional<Vec2>(target);
    });
    const Seen quiet{};
    const std::vector<Seen> expected = {
        quiet,
        quiet,
        quiet,
        {true, false, true, false, target},
        {false, true, false, false, target},
        {true, false, true, false, {0.5f, 959.5f}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(failures.empty());
}

TEST_F(InputScriptPlay, AClickThatNeverBecomesPossibleIsGivenUpAfterTenSecondsOfFrames) {
    // Ten seconds become a number of frames at the clock's default step. The 6 extra frames leave
    // room for the wait before the click and the move after it.
    const int tenSeconds = static_cast<int>(InputScript::kClickWaitSeconds / TestClock::kDefaultDelta);
    const std::vector<Seen> seen = play("wait 1\nclick Canvas/Gone\nmove 1 1", tenSeconds + 6,
                                        [](std::string_view) { return std::nullopt; });
    ASSERT_EQ(failures,
              std::vector<std::string>{"s.input:2: nothing at 'Canvas/Gone' took a click within 10 s"});
    // Nothing was pressed; the script went on after the click it gave up.
    for (const Seen& s : seen) EXPECT_FALSE(s.down || s.held);
    EXPECT_EQ(seen.back().at, Vec2(1.5f, 958.5f));
    EXPECT_TRUE(input.finished());
}

}  // namespace
}  // namespace platform
