/*
 * Tests how pointer and touch input finds its target and which events that target receives. Input
 * is queued in a script or sent through the click and drag helpers, frames are stepped, and the
 * results are read from two records: the names of clicked buttons and the event lines written by
 * listener components. Both records keep order, so the tests check the sequence of events and not
 * just their presence. Other tests ask the event system directly what lies under a point, to check
 * stacking between and inside canvases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/scene/Search.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Testing.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using test::kScreenMiddle;
using test::UiTest;

// Writes the press events it gets as "name.event@x,y".
class PressListener : public Behaviour,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    // Keeps a reference, so the log must outlive the events this component can still receive.
    explicit PressListener(std::vector<std::string>& log) : log_(log) {}
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }

protected:
    // Positions are cut to whole pixels so that the lines can be compared as text.
    void note(const char* what, const PointerEventData& e) {
        log_.push_back(object().name() + "." + what + "@" + std::to_string(static_cast<int>(e.position.x)) +
                       "," + std::to_string(static_cast<int>(e.position.y)));
    }

private:
    std::vector<std::string>& log_;
};

// And the drag events.
class DragListener : public PressListener,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    using PressListener::PressListener;
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("end", e); }
};

using Lines = std::vector<std::string>;

class PointerTest : public UiTest {
protected:
    Button* button(const std::string& name, Vec2 position = Vec2::zero(), Object* parent = nullptr) {
        auto* image = add<Image>(name, position, {100, 100}, parent);
        auto* b = image->object().addComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click arrives.
        b->onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Lines clicks;
};

TEST_F(PointerTest, OverTheInterfaceFollowsWhatTakesThePointer) {
    struct Case {
        const char* name;
        void (*setUp)(Image& image, CanvasGroup& group);
        bool over;
    };
    // Being seen is not what counts: a transparent image or group still takes the pointer. A group
    // that is not interactable also blocks, and only letting rays through opens it.
    const Case cases[] = {
        {"a plain image", [](Image&, CanvasGroup&) {}, true},
        {"fully transparent", [](Image& i, CanvasGroup&) { i.setColor(Color::clear()); }, true},
        {"not a raycast target", [](Image& i, CanvasGroup&) { i.setRaycastTarget(false); }, false},
        {"disabled", [](Image& i, CanvasGroup&) { i.setEnabled(false); }, false},
        {"inactive", [](Image& i, CanvasGroup&) { i.object().setActive(false); }, false},
        {"group not interactable", [](Image&, CanvasGroup& g) { g.setInteractable(false); }, true},
        {"group lets rays through", [](Image&, CanvasGroup& g) { g.setBlocksRaycasts(false); }, false},
        {"group at alpha 0", [](Image&, CanvasGroup& g) { g.setAlpha(0.0f); }, true},
    };
    ScriptedInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* group = panel(std::string("Group ") + c.name);
        auto* g = group->addComponent<CanvasGroup>();
        auto* image = add<Image>("Image", Vec2::zero(), {100, 100}, group);
        c.setUp(*image, *g);
        input.press(kScreenMiddle);
        world.step();
        EXPECT_EQ(EventSystem::isPointerOverUI(), c.over);
        EXPECT_EQ(EventSystem::isPointerOverUI(0), c.over);
        // No pointer with id 1 is down, so the answer is false whatever the case.
        EXPECT_FALSE(EventSystem::isPointerOverUI(1));
        input.release();
        world.step();
        // Destruction is deferred, so the group is switched off first to keep it from taking the
        // next case's press.
        group->setActive(false);
        destroy(group);
    }
}

TEST_F(PointerTest, TheAnswerIsReadyForThisFramesPerFrameHooks) {
    add<Image>("Panel");
    struct Tapper : Behaviour {
        std::vector<bool> overOnBegan;
        // Asks during the same frame in which the touch begins, so the answer is right only if the
        // interface handled the pointer before this hook ran.
        void onFrame() override {
            if (Input::touchCount() > 0 && Input::touch(0).phase == TouchPhase::Began) {
                overOnBegan.push_back(EventSystem::isPointerOverUI(Input::touch(0).fingerId));
            }
        }
    };
    auto* tapper = Object::create("Tapper")->addComponent<Tapper>();
    world.step();
    ScriptedInput input;
    // The first finger lands on the panel and the second near the screen's corner, away from it,
    // hence true and then false.
    input.touchBegin(4, kScreenMiddle).nextFrame().touchEnd(4, kScreenMiddle).nextFrame();
    input.touchBegin(5, {10, 10}).nextFrame().touchEnd(5, {10, 10});
    steps(4);
    EXPECT_EQ(tapper->overOnBegan, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, AClickFiresOnReleaseOverTheSameButton) {
    button("Ok");
    ScriptedInput input;
    input.press(kScreenMiddle).nextFrame().release();
    world.step();
    // The press by itself does nothing; the click comes with the release in the next frame.
    EXPECT_TRUE(clicks.empty());
    world.step();
    EXPECT_EQ(clicks, Lines{"Ok"});

    input.press(kScreenMiddle).nextFrame().moveTo({900, 100}).release();  // released elsewhere
    steps(2);
    EXPECT_EQ(clicks, Lines{"Ok"});
}

// The drawing order is kept while only objects outside the canvas change (grass coming and going beside
// it in the level's hierarchy), and follows a change inside it.
TEST_F(PointerTest, TheOrderFollowsTheCanvasWhileTheHierarchyAroundItChurns) {
    Object* level = Object::create("Level");
    canvasObject->transform().setParent(&level->transform(), false);
    button("Behind");
    Object* shelf = Object::create("Shelf", level);
    Object& front = button("Front", Vec2::zero(), shelf)->object();
    Object* grass = Object::create("Grass", level);
    // Creates an object and moves it to the shelf, so each call changes the hierarchy around the
    // canvas twice without touching the canvas itself.
    auto churn = [&] { Object::create("Tuft", grass)->transform().setParent(&shelf->transform()); };
    churn();
    EXPECT_TRUE(testing::click("Level/Canvas/Behind"));
    churn();
    // Moved in after Behind, Front becomes the later sibling and covers it.
    front.transform().setParent(&canvasObject->transform(), false);
    EXPECT_FALSE(testing::click("Level/Canvas/Behind"));  // the press lands on Front
    churn();
    EXPECT_TRUE(testing::click("Level/Canvas/Front"));
    front.transform().setParent(&shelf->transform(), false);
    churn();
    EXPECT_TRUE(testing::click("Level/Canvas/Behind"));
    // The second entry comes from the click aimed at Behind: the helper reports failure, but the
    // press still lands on Front and clicks it.
    EXPECT_EQ(clicks, (Lines{"Behind", "Front", "Front", "Behind"}));
}

TEST_F(PointerTest, ControlsThatTakeNoInputStillHideWhatIsBehindThem) {
    button("Behind");
    Button* front = button("Front");
    front->setInteractable(false);
    EXPECT_FALSE(testing::click("Canvas/Behind"));
    // The helper returns true when the press reaches the control, even if the control then ignores
    // it. That is why no clicks are recorded.
    EXPECT_TRUE(testing::click("Canvas/Front"));
    front->setInteractable(true);
    front->object().addComponent<CanvasGroup>()->setInteractable(false);
    EXPECT_TRUE(testing::click("Canvas/Front"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, AnActiveShieldAtAnyAlphaBlocksAndAHiddenOneDoesNot) {
    button("Play");
    Object* shieldCanvas = Object::create("ShieldCanvas");
    shieldCanvas->addComponent<Canvas>()->setSortingOrder(100);
    auto* shield = add<Image>("Shield", Vec2::zero(), Vec2::zero(), shieldCanvas);
    // Zero size with anchors from corner to corner makes the shield fill its whole canvas.
    RectTransform::of(shield->object()).setAnchors(Vec2::zero(), Vec2::one());
    shield->setColor(Color::clear());

    EXPECT_FALSE(testing::click("Canvas/Play"));
    EXPECT_TRUE(clicks.empty());
    shield->object().setActive(false);
    EXPECT_TRUE(testing::click("Canvas/Play"));
    EXPECT_EQ(clicks, Lines{"Play"});
}

TEST_F(PointerTest, CanvasesStackBySortingOrderThenHierarchy) {
    // Creates a root canvas with one button in the middle, so the canvases compete for the same
    // point.
    auto makeCanvas = [&](const char* name, int order) {
        Object* root = Object::create(name);
        root->addComponent<Canvas>()->setSortingOrder(order);
        button(std::string(name) + "Button", Vec2::zero(), root);
        return root;
    };
    Object* popups = makeCanvas("Popups", 110);
    makeCanvas("Splash", 300);
    makeCanvas("Hud", 10);
    makeCanvas("Home", 20);
    button("Ok");  // in the fixture's canvas, at order 0

    auto topmost = [] { return EventSystem::raycast(kScreenMiddle)->name(); };
    EXPECT_EQ(topmost(), "SplashButton");
    findByName("Splash")->setActive(false);
    EXPECT_EQ(topmost(), "PopupsButton");
    popups->getComponent<Canvas>()->setSortingOrder(20);  // ties with Home: later in the hierarchy wins
    EXPECT_EQ(topmost(), "HomeButton");
    // With equal orders the place among the root objects decides, so moving Popups last puts it
    // above Home.
    popups->transform().setAsLastSibling();
    EXPECT_EQ(topmost(), "PopupsButton");
}

TEST_F(PointerTest, InsideACanvasLaterSiblingsAreOnTopAndANestedCanvasCanRiseAbove) {
    Object* list = panel("List");
    button("First", Vec2::zero(), list);
    button("Second", Vec2::zero(), list);
    EXPECT_EQ(EventSystem::raycast(kScreenMiddle)->name(), "Second");
    // Child 0 is First, and as last sibling it now covers Second.
    list->transform().child(0)->setAsLastSibling();
    EXPECT_EQ(EventSystem::raycast(kScreenMiddle)->name(), "First");

    Object* raised = panel("Raised");
    raised->transform().setAsFirstSibling();
    auto* nested = raised->addComponent<Canvas>();
    button("Tip", Vec2::zero(), raised);
    // A nested canvas that does not override sorting stays at its place in the hierarchy. Raised
    // is the first sibling, so its button lies under the list.
    EXPECT_EQ(EventSystem::raycast(kScreenMiddle)->name(), "First");
    nested->setOverrideSorting(true);
    nested->setSortingOrder(5);
    EXPECT_EQ(EventSystem::raycast(kScreenMiddle)->name(), "Tip");
}

TEST_F(PointerTest, DragEventsFollowThePointerPastTheThreshold) {
    Lines log;
    add<Image>("Pager")->object().addComponent<DragListener>(log);
    ScriptedInput input;
    // The 5 pixel move stays within the threshold and produces no event. At 20 pixels the drag
    // begins, and the same frame also sends the first drag event.
    input.press({540, 960}).nextFrame().moveTo({545, 960}).nextFrame().moveTo({560, 960}).nextFrame();
    input.moveTo({580, 970}).nextFrame().release();
    steps(5);
    // Dragged and released over what it pressed: that is still a click.
    EXPECT_EQ(log,
              (Lines{"Pager.down@540,960", "Pager.begin@560,960", "Pager.drag@560,960", "Pager.drag@580,970",
                     "Pager.up@580,970", "Pager.click@580,970", "Pager.end@580,970"}));
}

TEST_F(PointerTest, DraggingAScrollViewLetsGoOfTheButtonUnderThePointer) {
    Lines log;
    auto* view = add<Image>("View", Vec2::zero(), {400, 400});
    auto* scroll = view->object().addComponent<ScrollRect>();
    auto* content = add<Image>("Content", Vec2::zero(), {400, 1000}, &view->object());
    scroll->setContent(&content->rectTransform());
    scroll->horizontal = false;
    button("Item", Vec2::zero(), &content->object())->object().addComponent<PressListener>(log);

    // The 120 units are split into four moves of 30, and the first already begins the drag, so the
    // item's release is reported at 960 + 30. Having been let go, it gets no click at the end.
    EXPECT_TRUE(testing::drag("Canvas/View/Content/Item", {0, 120}, 4));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(log, (Lines{"Item.down@540,960", "Item.up@540,990"}));  // let go when the drag began
    EXPECT_GT(content->rectTransform().anchoredPosition().y, 0.0f);

    EXPECT_TRUE(testing::click("Canvas/View/Content/Item"));
    EXPECT_EQ(clicks, Lines{"Item"});
}

TEST_F(PointerTest, ACancelledTouchLetsGoWithoutAClick) {
    Lines log;
    button("Ok")->object().addComponent<PressListener>(log);
    ScriptedInput input;
    input.touchBegin(2, kScreenMiddle).nextFrame().touchCancel(2, kScreenMiddle);
    steps(2);
    // The cancelled touch still sends an up event, so a pressed control is not left pressed, but
    // no click follows.
    EXPECT_EQ(log, (Lines{"Ok.down@540,960", "Ok.up@540,960"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, TwoFingersPressTwoButtons) {
    button("Left", {-300, 0});
    button("Right", {300, 0});
    ScriptedInput input;
    input.touchBegin(0, {240, 960}).touchBegin(1, {840, 960}).nextFrame();
    input.touchEnd(1, {840, 960}).nextFrame().touchEnd(0, {240, 960});
    steps(3);
    // The right finger lifts a frame earlier, so its click comes first. Each finger keeps its own
    // pressed button.
    EXPECT_EQ(clicks, (Lines{"Right", "Left"}));
}

TEST_F(PointerTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    // The helper's recording listener was added first and runs before this one throws, so Broken
    // still appears in the clicks.
    button("Broken")->onClick.addListener([] { throw std::runtime_error("handler broke"); });
    button("Fine", {300, 0});
    log::Capture capture;
    testing::click("Canvas/Broken");
    EXPECT_EQ(capture.count(LogSeverity::Exception, "onPointerClick on 'Broken' threw: handler broke"), 1);
    EXPECT_TRUE(testing::click("Canvas/Fine"));
    EXPECT_EQ(clicks, (Lines{"Broken", "Fine"}));
}

TEST_F(PointerTest, AWidgetDestroyedMidPressGetsNothingMore) {
    Lines log;
    Button* ok = button("Ok");
    ok->object().addComponent<PressListener>(log);
    ScriptedInput input;
    // The release is queued for the third frame, leaving the second for the object to be freed.
    input.press(kScreenMiddle).nextFrame(2).release();
    world.step();
    destroy(&ok->object());  // freed at the end of the next frame, the release comes after
    steps(2);
    // Neither an up nor a click follows once the pressed object is gone.
    EXPECT_EQ(log, Lines{"Ok.down@540,960"});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, ClickByPathReportsWhatItCouldNotReach) {
    log::Capture capture;
    EXPECT_FALSE(testing::click("Canvas/Missing"));
    EXPECT_FALSE(testing::click("Nowhere"));
    Object::create("Loose");
    EXPECT_FALSE(testing::click("Loose"));
    // The missing child and the missing root give the same warning; an object that exists outside
    // a canvas gets its own.
    EXPECT_EQ(capture.count(LogSeverity::Warning, "nothing at"), 2);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not in a canvas"), 1);
}

TEST_F(PointerTest, AClickablePointIsWhereAPressWouldReachTheControlNow) {
    struct Case {
        const char* name;
        // Changes the button, the cover over it or their group before the point is asked for.
        void (*setUp)(Button& button, Object& cover, CanvasGroup& group);
        bool clickable;
    };
    const Case cases[] = {
        {"in plain sight", [](Button&, Object&, CanvasGroup&) {}, true},
        {"not interactable", [](Button& b, Object&, CanvasGroup&) { b.setInteractable(false); }, false},
        {"inactive", [](Button& b, Object&, CanvasGroup&) { b.object().setActive(false); }, false},
        {"under another image", [](Button&, Object& c, CanvasGroup&) { c.setActive(true); }, false},
        {"in a group that forbids it", [](Button&, Object&, CanvasGroup& g) { g.setInteractable(false); },
         false},
    };
    log::Capture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* group = panel("Group");
        auto* groupRules = group->addComponent<CanvasGroup>();
        // Button, then cover: the cover is the later sibling at the same place, so it hides the
        // button as soon as a case activates it.
        Button* ok = button("Ok", {200, 0}, group);
        add<Image>("Label", Vec2::zero(), {40, 20},
                   &ok->object());  // a press on the label reaches the button
        Image* cover = add<Image>("Cover", {200, 0}, {100, 100}, group);
        cover->object().setActive(false);
        c.setUp(*ok, cover->object(), *groupRules);
        std::optional<Vec2> point = testing::clickablePoint("Canvas/Group/Ok");
        // The expected point is the button's centre, (740, 960), or nothing when a press would not
        // work there.
        EXPECT_EQ(point, c.clickable ? std::optional<Vec2>(kScreenMiddle + Vec2(200, 0)) : std::nullopt);
        group->setActive(false);
        destroy(group);
        // Lets the destroyed group go before the next case, which builds its objects under the
        // same path.
        world.step();
    }
    Object::create("Loose");
    EXPECT_FALSE(testing::clickablePoint("Canvas/Missing"));
    EXPECT_FALSE(testing::clickablePoint("Loose"));
    EXPECT_TRUE(capture.entries().empty()) << "asked every frame, so it says nothing";
}

TEST_F(PointerTest, AScriptedClickWaitsForTheButtonToAppearAndClicksIt) {
    Button* ok = button("Ok");
    ok->object().setActive(false);
    InputScriptRead read = InputScript::parse("click Canvas/Ok", "s.input");
    ASSERT_TRUE(read.script) << read.error;
    ScriptedInput input;
    Lines failures;
    // The script gets clickablePoint as its way of finding the target, so an empty answer means
    // waiting and not failing.
    read.script->schedule(input, testing::clickablePoint,
                          [&](const std::string& m) { failures.push_back(m); });
    steps(5);
    EXPECT_TRUE(clicks.empty());
    ok->object().setActive(true);
    // Two frames are enough once the button is active, for the press and the release that make the
    // click.
    steps(2);
    EXPECT_EQ(clicks, Lines{"Ok"});
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(input.finished());
}

}  // namespace
}  // namespace platform::ui
