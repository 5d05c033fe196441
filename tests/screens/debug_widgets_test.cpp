// The small widgets beside the settings popup: the page swiper, the sliding settings panel and the
// developer's level picker and coin button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Testing.h"
#include "screens/AddCoinButton.h"
#include "screens/LevelSelect.h"
#include "screens/PageSwipe.h"
#include "screens/SettingsUI.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

// Each test builds its widget as a small object tree under one canvas, wires the public fields by
// hand, then drives it with simulated clicks, pointer events or direct calls. The results are read
// back from the widget, the player's profile or the scene manager's queue. The swiper and the
// panel are wired while their root is inactive and then switched on, so they first become active
// with their fields in place. Time moves just through the world's run and step calls, so a check
// made between them sees the widget part of the way through its movement.
class DebugWidgetsTest : public core_test::CoreTest {
protected:
    // The name matters: the click paths in the tests start at "Canvas", so renaming it would make
    // them find nothing.
    DebugWidgetsTest() { canvas = Object::create("Canvas"); canvas->addComponent<ui::Canvas>(); }

    // A missing parent means the canvas, which keeps such objects reachable by a path that starts
    // with "Canvas/".
    Object* Make(const char* name, Object* parent = nullptr) { return Object::create(name, parent ? parent : canvas); }
    // The caller picks x so that buttons don't overlap: at 100 units wide, -300 and 300 leave a
    // clear gap between the two of the swiper.
    ui::Button* MakeButton(const char* name, Object* parent, float x) {
        Object* button = Make(name, parent);
        ui::RectTransform::of(*button).setSizeDelta({100.0f, 100.0f});
        ui::RectTransform::of(*button).setAnchoredPosition({x, 0.0f});
        button->addComponent<ui::Image>();
        return button->addComponent<ui::Button>();
    }
    static bool Shown(const platform::Ref<ui::Button>& button) { return button->object().activeSelf(); }
    static Kivo::Profile& Player() { return *Kivo::Profile::Instance(); }

    // The pages go in by index, Page0 first, and pageIndex and GetPagePosition count in that same
    // order.
    Kivo::PageSwipe& MakeSwiper() {
        Object* root = Make("Swiper");
        root->setActive(false);
        auto* swiper = root->addComponent<Kivo::PageSwipe>();
        swiper->content = &ui::RectTransform::of(*Make("Strip", root));
        swiper->prevButton = MakeButton("Prev", root, -300.0f);
        swiper->nextButton = MakeButton("Next", root, 300.0f);
        for (const char* page : {"Page0", "Page1"}) swiper->pages.emplace_back(Make(page, &swiper->content->object()));
        root->setActive(true);
        return *swiper;
    }

    Object* canvas = nullptr;
};

TEST_F(DebugWidgetsTest, ThePageSwiperShowsOneButtonAtATimeAndSettlesOnTheLastPagePastIt) {
    Kivo::PageSwipe& swiper = MakeSwiper();
    EXPECT_FALSE(Shown(swiper.prevButton));
    EXPECT_TRUE(Shown(swiper.nextButton));
    ASSERT_TRUE(ui::testing::click("Canvas/Swiper/Next"));
    EXPECT_EQ(swiper.pageIndex, 1);
    EXPECT_TRUE(Shown(swiper.prevButton));
    EXPECT_FALSE(Shown(swiper.nextButton));
    EXPECT_FALSE(swiper.pages[0]->activeSelf());
    EXPECT_TRUE(swiper.pages[1]->activeSelf());
    ASSERT_TRUE(ui::testing::click("Canvas/Swiper/Prev"));
    EXPECT_EQ(swiper.pageIndex, 0);
    // The second page lies at -400, so the way back takes 40 seconds at most; without this wait
    // the drag below would start from a strip still on the move.
    world.run(60.0);  // back on the first page at 10 units a second

    ui::PointerEventData pointer;
    pointer.position = {500.0f, 300.0f};
    swiper.onBeginDrag(pointer);
    pointer.position = {100.0f, 300.0f};  // three pages' worth to the left at the swipe scale of 2
    swiper.onDrag(pointer);
    // The pointer went from 500 to 100, which is -400, and doubled that is -800 from a strip
    // resting at 0.
    EXPECT_FLOAT_EQ(swiper.content->anchoredPosition().x, -800.0f);
    swiper.onEndDrag(pointer);
    EXPECT_EQ(swiper.pageIndex, 1) << "past the last page it stays on the last";
    // The strip has 400 units to come back, from -800 to -400, which is 40 seconds at 10 units a
    // second.
    world.run(60.0);
    EXPECT_FLOAT_EQ(swiper.content->anchoredPosition().x, swiper.GetPagePosition(1).x);
    EXPECT_FLOAT_EQ(swiper.GetPagePosition(1).x, -400.0f);
}

TEST_F(DebugWidgetsTest, TheSlidingPanelTakesInputOnlyOnceFullyOpen) {
    Object* root = Make("Panel");
    root->setActive(false);
    auto* panel = root->addComponent<Kivo::SettingsUI>();
    Object* slider = Make("Slider", root);
    ui::RectTransform::of(*slider).setSizeDelta({600.0f, 300.0f});
    panel->slider = &ui::RectTransform::of(*slider);
    auto* control = Make("Sound", slider)->addComponent<ui::Button>();
    panel->items.emplace_back(&ui::RectTransform::of(control->object()));
    root->setActive(true);
    // Half a second is enough for a slide in either direction, so what is read next is the panel
    // at rest.
    world.run(0.5);
    EXPECT_FALSE(control->interactable()) << "shown shut";

    panel->Toggle();
    // The slide has begun but not ended at 0.3 seconds; the further 0.2 below completes it.
    world.run(0.3);
    EXPECT_FALSE(control->interactable()) << "still sliding";
    world.run(0.2);
    EXPECT_TRUE(control->interactable());
    // Open means shifted down by the slider's own height, the 300 set above; shut is 0.
    EXPECT_FLOAT_EQ(panel->slider->anchoredPosition().y, -300.0f);
    panel->Toggle();
    world.run(0.5);
    EXPECT_FALSE(control->interactable());
    EXPECT_FLOAT_EQ(panel->slider->anchoredPosition().y, 0.0f);
}

TEST_F(DebugWidgetsTest, TheLevelPickerReloadsOnlyForAnotherLevel) {
    Player().SetLevel(3);
    Object* root = Make("Picker");
    auto* dropdown = root->addComponent<ui::Dropdown>();
    auto* picker = root->addComponent<Kivo::LevelSelect>();
    // This root is active from the start, so the field has to be set before the first step runs
    // the picker.
    picker->dropdown = dropdown;
    world.step();
    EXPECT_EQ(dropdown->options().size(), Kivo::AssetManager::LevelList().size());
    // Levels count from 1 and options from 0, so level 3 is option 2.
    EXPECT_EQ(dropdown->value(), 2);

    Kivo::SceneManager& navigator = *Kivo::SceneManager::Instance();
    // The count is taken as a base because opening work may already be queued; the checks look
    // just at what the picks add.
    const int queued = navigator.QueuedActions();
    picker->OnValueChange(2);
    EXPECT_EQ(navigator.QueuedActions(), queued) << "the level being played";
    // This goes through the dropdown and not straight to the picker, so it also proves that the
    // picker listens to it: option 4 becomes level 5.
    dropdown->setValue(4);
    EXPECT_EQ(Player().Level(), 5);
    EXPECT_EQ(navigator.QueuedActions(), queued + 1) << "the gameplay scene reloads";
}

TEST_F(DebugWidgetsTest, TheCoinButtonGivesTenThousandCoinsATap) {
    // Starting from 25 shows that a tap adds to the balance and doesn't replace it: 25 + 2 * 10000
    // = 20025.
    Player().SetCoinAmount(25);
    MakeButton("AddCoins", canvas, 0.0f)->object().addComponent<Kivo::AddCoinButton>();
    world.step();
    ASSERT_TRUE(ui::testing::click("Canvas/AddCoins"));
    ASSERT_TRUE(ui::testing::click("Canvas/AddCoins"));
    EXPECT_EQ(Player().CoinAmount(), 20025);
}

}  // namespace
