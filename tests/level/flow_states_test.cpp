// The level's flow machine on its own: a change to the current state does nothing, and a change made
// inside a state's Enter is the one that stands.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "level/GameStateManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::GameState;
using Kivo::GameStateManager;
using platform::test::Journal;

// Writes each call into a shared journal, so a test can compare the exact order of calls across
// several states.
class Noted : public GameState {
public:
    Noted(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Enter() override {
        journal_.add(name_ + ".enter");
        // The hook runs after the entry is written, so a state change made inside it is journalled
        // after this state's own enter.
        if (onEnter) onEnter();
    }
    void Exit() override { journal_.add(name_ + ".exit"); }
    void Execute() override { journal_.add(name_ + ".execute"); }

    std::function<void()> onEnter;

private:
    Journal& journal_;
    std::string name_;
};

class FlowMachine : public testing::Test {
protected:
    // Declared before the states because they keep a reference to it; members are built in this
    // order and destroyed in reverse.
    Journal journal;
    GameStateManager manager;
    Noted init{journal, "init"};
    Noted play{journal, "play"};
};

TEST_F(FlowMachine, ChangingToTheCurrentStateRunsNeitherExitNorEnter) {
    EXPECT_EQ(manager.CurrentState(), nullptr);
    // With no current state Execute does nothing, which is why the journal below begins with
    // play.enter.
    manager.Execute();
    EXPECT_TRUE(manager.ChangeState(&play));
    EXPECT_FALSE(manager.ChangeState(&play));
    manager.Execute();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"play.enter", "play.execute"}));
}

TEST_F(FlowMachine, AChangeInsideEnterLeavesTheInnerStateCurrent) {
    // The inner change exits init while its Enter is still running, and the outer call must not
    // put init back when it returns.
    init.onEnter = [&] { manager.ChangeState(&play); };
    EXPECT_TRUE(manager.ChangeState(&init));
    EXPECT_EQ(manager.CurrentState(), &play);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"init.enter", "init.exit", "play.enter"}));
    // Changing to null exits the current state and enters nothing. The earlier take emptied the
    // journal, so play.exit stands alone.
    EXPECT_TRUE(manager.ChangeState(nullptr));
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"play.exit"}));
}

}  // namespace
