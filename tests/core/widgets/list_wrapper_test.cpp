/*
 * Checks a scrolling list that shows many items with a small pool of reused rows. The fixture
 * builds a scroll view with one template row, and its callback records which item each row was
 * last filled with. A test moves the content, lets the scroll view report the move during a world
 * step, and compares the active rows with the window worked out from the position. Further cases
 * cover long jumps, a changed item count, a pool that is too small and an incomplete setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ListWrapper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::ListWrapper;
using platform::Object;
using platform::Vec2;
namespace ui = platform::ui;

constexpr float kViewHeight = 400.0f;
constexpr float kRowHeight = 50.0f;

// A 300 x 400 scroll view whose content column starts at the view's top and holds one 50-high row.
class ListWrapperTest : public core_test::CoreTest {
protected:
    ListWrapperTest() {
        Object* canvas = Object::create("Canvas");
        canvas->addComponent<ui::Canvas>();
        Object* view = Object::create("View", canvas);
        ui::RectTransform::of(*view).setSizeDelta({300.0f, kViewHeight});
        scroll = view->addComponent<ui::ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stays where a test puts it and does not drift on in later
        // steps.
        scroll->inertia = false;
        Object* column = Object::create("Content", view);
        content = &ui::RectTransform::of(*column);
        // Anchors and pivot at the top make an anchored y of 0 the start of the list; the
        // content's y grows as the list scrolls down, while the rows inside take negative y
        // values.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 0});
        scroll->setContent(content);
        Object* row = Object::create("Row", column);
        ui::RectTransform& rowRect = ui::RectTransform::of(*row);
        rowRect.setAnchors({0, 1}, {1, 1});
        rowRect.setPivot({0.5f, 1});
        rowRect.setSizeDelta({0, kRowHeight});
    }

    // Fills in the fields first and calls Init last, since Init already fills the first rows
    // through onItemVisible. The callback keeps the order of the fills in filled and the latest
    // item of each row in shownIndex, where reuse of a row overwrites its old item.
    ListWrapper& MakeList(int items, int capacity = 10, int spacing = 0) {
        list = scroll->object().addComponent<ListWrapper>();
        list->scroll = scroll;
        list->viewport = &ui::RectTransform::of(scroll->object());
        list->content = content;
        list->capacity = capacity;
        list->spacing = spacing;
        list->onItemVisible = [this](Object* row, int index) {
            filled.push_back(index);
            shownIndex[row] = index;
        };
        list->Init(items);
        world.step();  // the scroll view's first look, which it never reports as a move
        return *list;
    }

    // Scrolls through the scroll view itself: it reports the move after the frame's late hooks.
    void ScrollTo(float y) {
        content->setAnchoredPosition({0, y});
        world.step();
    }

    // Every shown row carries one index of the window, placed at -index x row height, and the window is
    // the one the content's position asks for.
    void ExpectWindow(float y, int items, const std::string& what) {
        const float size = kRowHeight;
        // At y = 60 the first item is 60 / 50 = 1 and the last is 460 / 50 = 9. Near the end the
        // clamp matters: at 4600 the last would be 100, which is held to 99.
        const int first = std::clamp(static_cast<int>(y / size), 0, items - 1);
        const int last = std::clamp(static_cast<int>((y + kViewHeight) / size), 0, items - 1);
        std::set<int> shown;
        for (const auto& row : list->Items()) {
            // A row outside the window still has its old entry in shownIndex, so inactive rows
            // must be skipped.
            if (!row->object().activeSelf()) continue;
            const int index = shownIndex.at(&row->object());
            EXPECT_FLOAT_EQ(row->anchoredPosition().y, -index * size) << what << ", item " << index;
            // Inserting into a set fails for an item already there, which is how two rows showing
            // the same item are caught.
            EXPECT_TRUE(shown.insert(index).second) << what << ": item " << index << " shown twice";
        }
        std::set<int> wanted;
        for (int i = first; i <= last; ++i) wanted.insert(i);
        EXPECT_EQ(shown, wanted) << what;
        EXPECT_EQ(list->FirstVisible(), first) << what;
        EXPECT_EQ(list->LastVisible(), last) << what;
    }

    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* content = nullptr;
    ListWrapper* list = nullptr;
    std::vector<int> filled;
    std::map<Object*, int> shownIndex;
};

TEST_F(ListWrapperTest, TenRowsShowAHundredItemsScrolledEitherWay) {
    MakeList(100);
    EXPECT_EQ(list->Items().size(), 10u);
    // A view of 400 over rows of 50 touches up to nine rows, one of them partly, so a pool of ten
    // leaves one spare.
    EXPECT_EQ(list->MaxVisible(), 9);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 100 * kRowHeight);
    ExpectWindow(0, 100, "at the top");
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // The content is 5000 high and the view 400, so 4600 is the furthest scroll position.
    const float bottom = 100 * kRowHeight - kViewHeight;
    for (float y = 30; y <= bottom; y += 30) {
        filled.clear();
        ScrollTo(y);
        ExpectWindow(y, 100, "down at " + std::to_string(y));
        EXPECT_LE(filled.size(), 1u) << "a step of 30 brings at most one item in";
    }
    for (float y = bottom; y >= 0; y -= 45) {
        ScrollTo(y);
        ExpectWindow(y, 100, "up at " + std::to_string(y));
    }
    EXPECT_EQ(content->transform().childCount(), 10) << "no row is ever made past the pool";
}

TEST_F(ListWrapperTest, AJumpOfAWholeWindowLaysTheRowsOutAfresh) {
    MakeList(100);
    // From 0 to 2000 the window goes from items 0-8 to 40-48 with no row in common, so shifting
    // rows one at a time does not fit. The step to 2010 keeps the same window, and 4600 tests a
    // jump to the very end.
    for (float y : {2000.0f, 2010.0f, 100.0f, 4600.0f, 0.0f}) {
        ScrollTo(y);
        ExpectWindow(y, 100, "jumped to " + std::to_string(y));
    }
}

TEST_F(ListWrapperTest, ANewItemCountStartsAgainFromTheTop) {
    MakeList(100, 10, 10);
    // With a spacing of 10 each row takes 60, so y is 320: the first item is 320 / 60 = 5 and the
    // last is 720 / 60 = 12.
    content->setAnchoredPosition({0, 5 * 60.0f + 20});
    list->OnScrolled();  // rows 5 to 12 shown
    filled.clear();

    // Three items: a window near the old one, which must not be taken for a scroll from it.
    list->ItemCount(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    // Spacing lies between rows but not after the last one, so three items need 180 - 10 = 170.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 3 * 60.0f - 10);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    int shown = 0;
    for (const auto& row : list->Items()) {
        if (!row->object().activeSelf()) continue;
        const int index = shownIndex.at(&row->object());
        EXPECT_FLOAT_EQ(row->anchoredPosition().y, -index * 60.0f);
        ++shown;
    }
    EXPECT_EQ(shown, 3);

    // The same sum would give -10 for no items, so the height has to be held at 0.
    list->ItemCount(0);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 0) << "an empty list is never taller than nothing";
    for (const auto& row : list->Items()) EXPECT_FALSE(row->object().activeSelf()) << "no item, no row";
}

TEST_F(ListWrapperTest, APoolSmallerThanTheViewFillsWhatItCanAndSaysSo) {
    MakeList(100, 5);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "cannot cover"), 1);
    // Nine rows would be needed but only five exist. Only the number of active rows is checked,
    // not which items they show; at least one must remain, also after jumps in both directions.
    for (float y : {0.0f, 30.0f, 60.0f, 700.0f, 20.0f}) {
        ScrollTo(y);
        int shown = 0;
        for (const auto& row : list->Items()) shown += row->object().activeSelf() ? 1 : 0;
        EXPECT_LE(shown, 5) << y;
        EXPECT_GT(shown, 0) << y;
    }
}

TEST_F(ListWrapperTest, WithoutAContentItLogsAndStaysEmpty) {
    list = scroll->object().addComponent<ListWrapper>();
    list->viewport = &ui::RectTransform::of(scroll->object());
    list->Init(10);
    // Scrolling after the failed Init must return quietly: the single error counted below covers
    // both calls, and no rows are made.
    list->OnScrolled();
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "needs a viewport and a content"), 1);
}

}  // namespace
