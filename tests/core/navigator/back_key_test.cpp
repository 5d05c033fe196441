// The back key goes to the top popup, else to the top scene, in every frame, whether or not a request is
// running.

#include "platform/input/ScriptedInput.h"
#include "tests/core/navigator/NavigatorTest.h"

namespace navigator_test {
namespace {

using Strings = std::vector<std::string>;

class BackKeyTest : public NavigatorTest {
protected:
    void PressBack() {
        input.back();
        Frames(2);
    }
    platform::ScriptedInput input;
};

TEST_F(BackKeyTest, OnlyTheTopPopupHearsIt) {
    AddScene(SceneID::Home);
    AddPopup(SceneID::LosePopup);
    AddPopup(SceneID::Settings, {.holdsReports = true});
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenPopup(SceneID::LosePopup);
    Navigator().OpenPopup(SceneID::Settings);
    Settle();
    journal.take();

    PressBack();
    EXPECT_EQ(journal.take(), Strings{"Settings.back"}) << "heard while Settings still animates in";
    EXPECT_NE(Navigator().CurrentAction(), nullptr);
}

TEST_F(BackKeyTest, WithoutPopupsTheTopSceneHearsItAndWithNothingNoOneDoes) {
    PressBack();
    EXPECT_TRUE(journal.take().empty());

    AddScene(SceneID::Home);
    AddScene(SceneID::Shop2);
    Navigator().OpenScene(SceneID::Home);
    Navigator().OpenScene(SceneID::Shop2);
    Settle();
    journal.take();
    PressBack();
    EXPECT_EQ(journal.take(), Strings{"Shop2.back"});
}

}  // namespace
}  // namespace navigator_test
