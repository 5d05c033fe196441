// A screen's animated-in report ends the current request, and its animated-out report carries the request
// on as its type says, whichever screen sends it and whatever the request waits for. A scene still loading
// for a request ended that way is unloaded with its screen, so nothing unmanaged stays behind.

#include <ostream>

#include "platform/scene/SceneLoader.h"
#include "platform/scene/Search.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using Strings = std::vector<std::string>;

class ReportTest : public NavigatorTest {
protected:
    ReportTest() {
        AddScene(SceneID::Home, {.holdsReports = true});
        AddScene(SceneID::Shop2, {.holdsReports = true});
        AddScene(SceneID::Reward);
        Navigator().OpenScene(SceneID::Home);
        Frames(2);
        SceneOf(SceneID::Home)->FinishIn();
        Navigator().OpenScene(SceneID::Shop2);
        Frames(2);
        SceneOf(SceneID::Shop2)->FinishIn();
        Frames(1);
        journal.take();
    }
};

struct StrayReport {
    const char* name;
    void (*send)(RecordedScene&);
    const char* homeNode;
    Strings visibleAfter;
    friend void PrintTo(const StrayReport& c, std::ostream* os) { *os << c.name; }
};

class StrayReportTest : public ReportTest, public testing::WithParamInterface<StrayReport> {};

// Home reports while closing Shop2 waits for Shop2's animation out.
TEST_P(StrayReportTest, EndsARequestWaitingForAnotherScreen) {
    Navigator().CloseScene(SceneID::Shop2);
    Frames(1);
    EXPECT_EQ(journal.take(), Strings{"Shop2.out"});
    ASSERT_NE(Navigator().CurrentAction(), nullptr);

    GetParam().send(*SceneOf(SceneID::Home));
    EXPECT_EQ(Navigator().CurrentAction(), nullptr);
    EXPECT_EQ(NodeOf(*Screen(SceneID::Home)), GetParam().homeNode);
    EXPECT_EQ(VisibleSceneNames(), GetParam().visibleAfter);

    Navigator().OpenScene(SceneID::Reward);
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"Reward.create", "Reward.init:-", "Reward.in"}));
}

INSTANTIATE_TEST_SUITE_P(
    Report, StrayReportTest,
    testing::Values(
        StrayReport{"AnimatedIn", [](RecordedScene& home) { home.FinishIn(); }, "scenes", {"Home"}},
        // Closing puts away the screen that went out: here the one that sent the report.
        StrayReport{"AnimatedOut", [](RecordedScene& home) { home.FinishOut(); }, "pool", {}}),
    [](const testing::TestParamInfo<StrayReport>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, AReportWhileASceneLoadsEndsTheRequestAndTheSceneGoesWhenItComes) {
    Navigator().OpenScene(SceneID::Reward, 1);
    Frames(1);  // Reward is asked for
    SceneOf(SceneID::Home)->FinishIn();
    EXPECT_EQ(Navigator().CurrentAction(), nullptr);

    Frames(3);
    EXPECT_EQ(journal.take(), Strings{"Reward.create"}) << "loaded, but never taken in";
    EXPECT_EQ(Navigator().GetLoadedScene(SceneID::Reward), nullptr);
    EXPECT_FALSE(platform::SceneLoader::sceneByName("Reward").isLoaded());
    EXPECT_EQ(platform::findByName("RewardRoot"), nullptr);
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Shop2"}));

    Navigator().OpenScene(SceneID::Reward, 2);
    Settle();
    EXPECT_EQ(journal.take(), (Strings{"Reward.create", "Reward.init:2", "Reward.in"}));
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Shop2", "Reward"}));
}

TEST_F(ReportTest, AReportWithNoRequestChangesNothing) {
    SceneOf(SceneID::Shop2)->FinishIn();
    SceneOf(SceneID::Shop2)->FinishOut();
    Frames(2);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(VisibleSceneNames(), (Strings{"Home", "Shop2"}));
    EXPECT_EQ(NodeOf(*Screen(SceneID::Shop2)), "scenes");
}

}  // namespace
}  // namespace navigator_test
