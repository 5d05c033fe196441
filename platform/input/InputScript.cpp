/*
 * Script text is turned into a checked list of commands, which is later replayed as queued steps
 * on a ScriptedInput. Parsing goes line by line through one reader per command form, and the first
 * refused line discards the whole result. Scheduling plays nothing itself: it queues steps, and
 * the waiting ones are small callables that carry their own count or clock and hold the script
 * back until they return true. Problems in the text therefore surface before playing, while a
 * click's target is looked up during play.
 */
#include "platform/input/InputScript.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/input/Input.h"
#include "platform/text/Text.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

using Command = InputScript::Command;
using Kind = Command::Kind;

// What one line says: a command, nothing (a blank line or a comment), or why it is refused.
struct Line {
    // At most one of the two is set. Both empty means a line to skip.
    std::optional<Command> command;
    std::string refusal;
};

// The reason must not be empty, since parse recognises a refusal by its text.
Line refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// Fields other than the kind keep their defaults, and the caller fills in what the command needs.
Line accept(Kind kind) {
    Command command;
    command.kind = kind;
    return {command, {}};
}

std::string quoted(std::string_view text) {
    std::string out(1, '\'');
    out.append(text).push_back('\'');
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words are views into the line, so they are valid only as long as its text. clickOn relies on
// this to find its place in the line. No word is ever empty.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up, so "12px" and "1.5" fail, as does a number too large for int. A
// minus sign is accepted, and callers check the range themselves.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// `press X Y` and `move X Y`.
Line pointAt(Kind kind, std::string_view name, const std::vector<std::string_view>& words) {
    if (words.size() < 3) return refuse(std::string(name) + " needs X and Y");
    if (words.size() > 3) return refuse(std::string(name) + " takes X and Y only, not " + quoted(words[3]));
    std::optional<int> x = wholeNumber(words[1]);
    if (!x) return refuse("X must be a whole number of pixels, not " + quoted(words[1]));
    std::optional<int> y = wholeNumber(words[2]);
    if (!y) return refuse("Y must be a whole number of pixels, not " + quoted(words[2]));
    if (*x < 0 || *x >= InputScript::kScreenWidth || *y < 0 || *y >= InputScript::kScreenHeight) {
        return refuse(text::format("({0}, {1}) is off the {2}x{3} screen", *x, *y, InputScript::kScreenWidth,
                                   InputScript::kScreenHeight));
    }
    // The flip counts rows from the other edge: pixel (0, 0) becomes (0.5, 959.5), and row 959
    // becomes y 0.5.
    Line line = accept(kind);
    // Pixels from the top left become the engine's, from the bottom left, at the pixel's centre.
    line.command->position = {static_cast<float>(*x) + 0.5f,
                              static_cast<float>(InputScript::kScreenHeight - *y) - 0.5f};
    return line;
}

Line bare(Kind kind, std::string_view name, const std::vector<std::string_view>& words) {
    if (words.size() > 1) return refuse(std::string(name) + " takes no arguments, not " + quoted(words[1]));
    return accept(kind);
}

Line waitFor(const std::vector<std::string_view>& words) {
    if (words.size() < 2) return refuse("wait needs a number of frames");
    if (words.size() > 2) return refuse("wait takes one number of frames, not " + quoted(words[2]));
    std::optional<int> frames = wholeNumber(words[1]);
    if (!frames) return refuse("wait needs a whole number of frames, not " + quoted(words[1]));
    if (*frames < 0) return refuse("wait needs 0 frames or more, not " + std::to_string(*frames));
    Line line = accept(Kind::Wait);
    line.command->frames = *frames;
    return line;
}

// The path is the rest of the line after the command word, so object names may hold spaces.
Line clickOn(std::string_view line, std::string_view command) {
    // The command must be a view into this very line, since its offset comes from subtracting
    // pointers. In "  click A/B C" the command starts at 2 and ends at 7, and skipping the blank
    // leaves "A/B C".
    std::size_t start = static_cast<std::size_t>(command.data() - line.data()) + command.size();
    while (start < line.size() && isBlank(line[start])) ++start;
    std::size_t end = line.size();
    while (end > start && isBlank(line[end - 1])) --end;
    std::string_view path = line.substr(start, end - start);
    if (path.empty()) return refuse("click needs the path of an interface object");
    // Refuses "/A", "A/" and "A//B". The path is known not to be empty here, so front and back are
    // valid.
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        return refuse("click path " + quoted(path) + " has an empty name in it");
    Line click = accept(Kind::Click);
    click.command->path = std::string(path);
    return click;
}

// A comment must start the line: a # after "press 1 2" counts as an extra word and is refused, and
// after click it belongs to the path.
Line readLine(std::string_view line) {
    std::vector<std::string_view> words = wordsOf(line);
    if (words.empty() || words[0].front() == '#') return {};
    std::string_view name = words[0];
    if (name == "press") return pointAt(Kind::Press, name, words);
    if (name == "move") return pointAt(Kind::Move, name, words);
    if (name == "release") return bare(Kind::Release, name, words);
    if (name == "back") return bare(Kind::Back, name, words);
    if (name == "wait") return waitFor(words);
    if (name == "click") return clickOn(line, name);
    return refuse("unknown command " + quoted(name) + " (press, move, release, back, wait or click)");
}

InputScriptRead refusal(const std::string& file, int line, const std::string& reason) {
    return {std::nullopt, file + ":" + std::to_string(line) + ": " + reason};
}

// Declines `frames` times, so that many frames pass with nothing new.
std::function<bool()> quietFrames(int frames) {
    // For 2 frames the calls see 2, 1 and 0, answering false, false and true. With 0 the first
    // call already passes.
    return [left = frames]() mutable { return left-- <= 0; };
}

// Presses at the object once it takes clicks; gives the click up after kClickWaitSeconds of frames.
class ClickWhenReady {
public:
    ClickWhenReady(std::string path, std::string where, InputScript::ClickTarget target,
                   InputScript::ClickFailed failed)
        : path_(std::move(path)),
          where_(std::move(where)),
          target_(std::move(target)),
          failed_(std::move(failed)) {}

    // Called until it returns true, which means either pressed or given up. Both let the script go
    // on.
    bool operator()() {
        // The clock starts at the first call, not at scheduling, so time spent on earlier commands
        // does not count.
        if (!since_) since_ = Time::realTime();
        // An empty target function counts as nothing found and ends in the timeout. Asking before
        // checking the time still gives a late object its press.
        if (std::optional<Vec2> point = target_ ? target_(path_) : std::nullopt) {
            // The position goes first because a mouse press starts its touch wherever the pointer
            // is at that moment.
            Input::feedPointerPosition(*point);
            Input::feedPointerButton(0, true);
            return true;
        }
        if (Time::realTime() - *since_ < InputScript::kClickWaitSeconds) return false;
        if (failed_) failed_(where_ + ": nothing at '" + path_ + "' took a click within 10 s");
        return true;
    }

private:
    std::string path_;
    std::string where_;
    InputScript::ClickTarget target_;
    InputScript::ClickFailed failed_;
    std::optional<float> since_;
};

}  // namespace

// The file is read as raw bytes, and parse removes the carriage returns. The smart pointer closes
// it on every way out.
InputScriptRead InputScript::readFile(const std::string& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return refusal(file, 0, std::string("cannot be read: ") + std::strerror(errno));
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) text.append(buffer, got);
    // A read of zero bytes means either the end or an error, and only this check tells them apart.
    if (std::ferror(in.get()))
        return refusal(file, 0, std::string("cannot be read: ") + std::strerror(errno));
    return parse(text, file);
}

InputScriptRead InputScript::parse(std::string_view text, const std::string& file) {
    std::vector<Command> commands;
    int number = 0;
    std::size_t start = 0;
    // A final newline adds no extra line, and a last line without one is still read. Empty text
    // gives a script with no commands.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // Skipped lines are counted too, so messages match the file's own numbering.
        ++number;
        Line read = readLine(line);
        if (!read.refusal.empty()) return refusal(file, number, read.refusal);
        if (!read.command) continue;
        read.command->line = number;
        commands.push_back(std::move(*read.command));
    }
    return {InputScript(file, std::move(commands)), {}};
}

// Each click step gets its own copies of both functions, so whatever they refer to must last until
// the script has played out.
void InputScript::schedule(ScriptedInput& input, ClickTarget target, ClickFailed failed) const {
    for (const Command& command : commands_) {
        switch (command.kind) {
            case Kind::Press:
                input.press(command.position).nextFrame();
                break;
            case Kind::Move:
                input.moveTo(command.position).nextFrame();
                break;
            case Kind::Release:
                input.release().nextFrame();
                break;
            case Kind::Back:
                input.back().nextFrame();
                break;
            case Kind::Wait:
                // At the head of the next command's frame, holding it back.
                input.waitUntil(quietFrames(command.frames));
                break;
            case Kind::Click:
                // The press happens inside the callable in the frame it succeeds. The first
                // nextFrame then puts the release one frame later.
                input
                    .waitUntil(ClickWhenReady(command.path, file_ + ":" + std::to_string(command.line),
                                              target, failed))
                    .nextFrame()
                    .release()
                    .nextFrame();
                break;
        }
    }
}

}  // namespace platform
