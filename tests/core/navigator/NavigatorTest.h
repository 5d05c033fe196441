#pragma once
// A fresh engine per test whose first scene holds a navigator with both shields, and screen scenes built
// in C++: each has one root carrying a screen that journals what the navigator does to it
// ("Home.create", "Home.init:7", "Home.in", "Home.out", "Home.back"). A screen that holds its reports
// journals the call and waits until the test finishes the animation.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/LoadingShield.h"
#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "core/SceneShield.h"
#include "platform/event/Any.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace navigator_test {

using Kivo::SceneID;
using platform::test::Journal;

// "7" for an int, the text for a string, "-" for no data.
std::string Describe(const platform::Any& data);

template <class Base>
class Recorded : public Base {
public:
    Recorded(Journal& journal, std::string label, bool holdsReports)
        : journal_(journal), label_(std::move(label)), holdsReports_(holdsReports) {}

    void onCreate() override { Note("create"); }
    void Init(const platform::Any& data) override { Note("init:" + Describe(data)); }
    void OnBackButtonPressed() override { Note("back"); }
    void AnimateIn() override {
        Note("in");
        if (!holdsReports_) Base::AnimateIn();
    }
    void AnimateOut() override {
        Note("out");
        if (!holdsReports_) Base::AnimateOut();
    }

    // Ends an animation held back.
    void FinishIn() { Base::AnimateIn(); }
    void FinishOut() { Base::AnimateOut(); }

private:
    void Note(const std::string& what) { journal_.add(label_ + "." + what); }

    Journal& journal_;
    std::string label_;
    bool holdsReports_;
};

using RecordedScene = Recorded<Kivo::Scene>;
using RecordedPopup = Recorded<Kivo::Popup>;

struct ScreenOptions {
    bool aliveAfterClose = true;
    bool holdsReports = false;
};

class NavigatorTest : public ::testing::Test {
protected:
    NavigatorTest();

    // A scene named after the id whose root "<Name>Root" carries a recorded screen.
    void AddScene(SceneID id, ScreenOptions options = {});
    void AddPopup(SceneID id, ScreenOptions options = {});
    // A scene that loads fine but holds no screen.
    void AddSceneWithoutScreen(SceneID id);

    Kivo::SceneManager& Navigator() { return *navigator; }
    template <class T = Kivo::SceneBase>
    T* Screen(SceneID id) {
        return dynamic_cast<T*>(navigator->GetLoadedScene(id));
    }
    RecordedScene* SceneOf(SceneID id) { return Screen<RecordedScene>(id); }
    RecordedPopup* PopupOf(SceneID id) { return Screen<RecordedPopup>(id); }

    void Frames(int count);
    // Runs frames until no request is current or queued (a few hundred at most), then one more.
    void Settle();
    bool Idle() const { return !navigator->CurrentAction() && navigator->QueuedActions() == 0; }

    // The names of the screens listed as visible, bottom first.
    std::vector<std::string> VisibleSceneNames() const;
    std::vector<std::string> VisiblePopupNames() const;
    // The node of the navigator ("pool", "scenes", "popups") the screen is parented under.
    std::string NodeOf(const Kivo::SceneBase& screen) const;
    float ShieldAlpha() const { return shieldImage->color().a; }
    bool ShieldActive() const { return popupShield->object().activeSelf(); }

    Journal journal;
    platform::log::Capture log;
    // Filled while the first scene is built, inside the world's construction, so declared before it.
    Kivo::SceneManager* navigator = nullptr;
    Kivo::SceneShield* popupShield = nullptr;
    platform::ui::Image* shieldImage = nullptr;
    Kivo::LoadingShield* loadingShield = nullptr;
    platform::test::TestWorld world;

private:
    void BuildFirstScene();
    template <class Screen>
    void AddScreen(SceneID id, ScreenOptions options);
};

}  // namespace navigator_test
