#pragma once
// The whole game booted headless on the shipped content, with one bench level as the only level of the list,
// in a fresh data directory: the GameManager scene loaded and 600 frames stepped, so the level stands ready for
// its first tap. Everything is undone when it goes.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class ScriptedInput;
}  // namespace platform

class BenchGame {
public:
    // `name` keeps the work folders of different benchmarks apart; `level` is the bench level's template.
    BenchGame(std::string_view name, const std::string& level);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    platform::ScriptedInput& Input() { return *input; }

private:
    std::filesystem::path work;
    std::filesystem::path shipped;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::ScriptedInput> input;
};
