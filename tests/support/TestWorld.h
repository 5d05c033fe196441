#pragma once
// A fresh engine per test: TestWorld starts one with an empty first scene and tears it down (quit hooks,
// destroy hooks, facilities) when it goes, so no object or clock state outlives the test. EngineTest is
// the same as a GoogleTest fixture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"

namespace platform::test {

class TestWorld {
public:
    static constexpr const char* kFirstScene = "TestFirst";

    explicit TestWorld(SceneBuilder firstSceneBuilder = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    SceneRef firstScene() const { return first_; }
    void step(double delta = TestClock::kDefaultDelta) { TestClock::step(delta); }
    int run(double seconds, double delta = TestClock::kDefaultDelta) {
        return TestClock::run(seconds, delta);
    }
    // Shuts the engine down now (quit hooks, teardown); the destructor then has nothing left to do.
    void shutdown() { engine_->shutdown(); }

private:
    std::unique_ptr<Engine> engine_;
    SceneRef first_;
};

// An ordered record of what happened, shared by the behaviours of one test.
class Journal {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // Everything recorded since the last take.
    std::vector<std::string> take() { return std::exchange(lines_, {}); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Records every lifecycle and application hook as "label.hook".
class Recorder : public Behaviour {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onPhysicsStep() override { note("physics"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

    const std::string& label() const { return label_; }

private:
    void note(const char* hook) { journal_.add(label_ + "." + hook); }
    Journal& journal_;
    std::string label_;
};

// The journal is declared first so that it outlives the teardown hooks that write to it.
class EngineTest : public ::testing::Test {
protected:
    Journal journal;
    TestWorld world;
};

// A root object of the first scene (or a child of parent) with one Recorder.
Recorder* addRecorded(Journal& journal, const std::string& label, Object* parent = nullptr);

}  // namespace platform::test
