/*
 * Scrolls a long list by reusing a few row objects. Init measures the viewport, listens to the
 * scroll view and builds the pool, then UpdateItemCount sizes the content and returns it to the
 * top. From then on OnScrolled turns the scroll position into a range of item indexes and either
 * lays out the whole window or lets Recycle move just the rows that changed. Both rely on the
 * order of the pool: shown rows from the head up to `last`, spares behind it.
 */
#include "core/ListWrapper.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"

namespace Kivo {

namespace ui = platform::ui;

// Rows are filled before this returns, so onItemVisible has to be set first.
void ListWrapper::Init(int itemCount) {
    ui::RectTransform* view = viewport.get();
    if (!view || !content) {
        platform::log::error("ListWrapper on \"" + object().name() + "\" needs a viewport and a content");
        return;
    }
    // Measured before MakePool, which works out maxVisible from it.
    viewportHeight = view->rect().height;
    // A non-zero id means the list already listens, so a repeated Init adds no second listener.
    if (ui::ScrollRect* scrollView = scroll.get(); scrollView && scrollListener == 0) {
        scrollListener =
            scrollView->onValueChanged.addListener([self = platform::refTo(this)](platform::Vec2) {
                if (ListWrapper* live = self.get()) live->OnScrolled();
            });
    }
    if (!MakePool()) return;
    initialized = true;
    nItems = itemCount;
    UpdateItemCount();
}

bool ListWrapper::MakePool() {
    platform::Transform& rows = content->transform();
    ui::RectTransform* model = itemTemplate.get();
    int copies = capacity;
    if (!model) {
        platform::Transform* first = rows.childCount() > 0 ? rows.child(0) : nullptr;
        model = first ? first->getComponent<ui::RectTransform>() : nullptr;
        if (!model) {
            platform::log::error("ListWrapper on \"" + object().name() + "\" has no row template and no row");
            return false;
        }
        // The content's own first row joins the pool and counts towards capacity, hence one copy
        // fewer.
        items.emplace_back(model);
        Hide(items.back());
        --copies;
    }
    for (int i = 0; i < copies; ++i) {
        platform::Object* copy = platform::instantiate(model->object(), &content->object());
        if (!copy) continue;
        copy->transform().setLocalPositionAndRotation(platform::Vec3::zero(), platform::Quat::identity());
        copy->setActive(false);
        items.emplace_back(&ui::RectTransform::of(*copy));
    }
    // Looked up after the copies are made, so the content has a row to measure even when the
    // template lies elsewhere.
    ui::RectTransform* firstRow =
        rows.childCount() > 0 ? rows.child(0)->getComponent<ui::RectTransform>() : nullptr;
    itemSize = (firstRow ? firstRow->rect().height : 0.0f) + static_cast<float>(spacing);
    // OnScrolled divides by this height, so zero or less cannot be accepted.
    if (itemSize <= 0.0f) {
        platform::log::error("ListWrapper on \"" + object().name() + "\" has rows without height");
        return false;
    }
    // With a viewport 450 high and rows of 100 this gives 5. Scrolled by 60, the viewport touches
    // items 0 to 5, which is six rows, so the pool needs maxVisible + 1.
    maxVisible = static_cast<int>(viewportHeight / itemSize + 1.0f);
    if (static_cast<int>(items.size()) < maxVisible + 1) {
        platform::log::warning("ListWrapper on \"" + object().name() + "\": " + std::to_string(items.size()) +
                               " rows cannot cover " + std::to_string(maxVisible + 1) +
                               "; the rows past them stay empty");
    }
    return true;
}

void ListWrapper::ItemCount(int value) {
    nItems = value;
    UpdateItemCount();
}

float ListWrapper::ContentPosition() const {
    const ui::RectTransform* rows = content.get();
    return rows ? rows->anchoredPosition().y : 0.0f;
}

void ListWrapper::UpdateItemCount() {
    ui::RectTransform* rows = content.get();
    if (!initialized || !rows) return;
    // nItems lies one past the last valid index, so no item counts as shown until the window is
    // laid out.
    iFirstVisible = iLastVisible = nItems;
    layoutDirty = true;
    rows->setAnchoredPosition(platform::Vec2(0.0f, 0.0f));
    // An empty list has no rows and so no spacing below the last one.
    const float height = std::max(0.0f, itemSize * static_cast<float>(nItems) - static_cast<float>(spacing));
    rows->setSizeDelta(platform::Vec2(0.0f, height));
    OnScrolled();
}

void ListWrapper::OnScrolled() {
    if (!initialized) return;
    // This also protects the clamps below, whose upper bound would otherwise be -1.
    if (nItems <= 0) {
        // The rows of the old items go with them.
        if (std::exchange(layoutDirty, false)) {
            for (const auto& row : items) Hide(row);
        }
        return;
    }
    const float y = ContentPosition();
    int first = static_cast<int>(y / itemSize);
    int last = static_cast<int>((y + viewportHeight) / itemSize);
    // The stored indexes are clamped and these are not, so beyond an end of the list they can
    // differ on each call; Recycle then moves nothing unless the clamped window changed.
    if (!layoutDirty && first == iFirstVisible && last == iLastVisible) return;
    first = std::clamp(first, 0, nItems - 1);
    last = std::clamp(last, 0, nItems - 1);
    const int oldFirst = std::exchange(iFirstVisible, first);
    const int oldLast = std::exchange(iLastVisible, last);
    // After a jump this long the old and new windows may share no row, leaving Recycle no
    // neighbour to place new rows against.
    if (layoutDirty || first - oldFirst >= maxVisible || oldLast - last >= maxVisible) {
        LayOutWindow();
    } else {
        Recycle(oldFirst, oldLast);
    }
}

// Hides the whole pool, then fills it from the head, one row per item. When the pool runs out
// first, `last` stays on its final row and the remaining items get none.
void ListWrapper::LayOutWindow() {
    layoutDirty = false;
    for (const auto& row : items) Hide(row);
    last = items.end();
    Node node = items.begin();
    for (int i = iFirstVisible; i <= iLastVisible && node != items.end(); ++i, ++node) {
        if (ui::RectTransform* row = node->get()) ShowItem(*row, -static_cast<float>(i) * itemSize, i);
        last = node;
    }
}

// Leaving rows are handled first so that they can serve the entering items. Take rows A to G, with
// A to E showing items 0 to 4, and scroll to items 2 to 6: A and B move to the tail, F and G take
// items 5 and 6, and `last` ends on G. Splicing keeps list iterators valid, so `last` still points
// to its row after the moves.
void ListWrapper::Recycle(int oldFirst, int oldLast) {
    // Rows that left at the top become spares at the tail.
    for (int i = oldFirst; i < iFirstVisible && items.begin() != last; ++i) {
        Hide(items.front());
        items.splice(items.end(), items, items.begin());
    }
    // Rows that left at the bottom become spares after the window.
    for (int i = oldLast; i > iLastVisible && last != items.begin(); --i) {
        Hide(*last);
        --last;
    }
    // Items entering at the bottom go on the spare after the last shown row.
    for (int i = std::max(oldLast + 1, iFirstVisible); i <= iLastVisible && std::next(last) != items.end();
         ++i) {
        const float y = RowY(*last) - itemSize;
        ++last;
        if (ui::RectTransform* row = last->get()) ShowItem(*row, y, i);
    }
    // Items entering at the top take the spare at the tail, nearest the window first.
    for (int i = std::min(oldFirst - 1, iLastVisible); i >= iFirstVisible && std::next(last) != items.end();
         --i) {
        // Placed relative to the neighbour: if the head row shows item 2 at -200, item 1 goes to
        // -100.
        const float y = RowY(items.front()) + itemSize;
        items.splice(items.begin(), items, std::prev(items.end()));
        if (ui::RectTransform* row = items.front().get()) ShowItem(*row, y, i);
    }
}

void ListWrapper::ShowItem(ui::RectTransform& row, float y, int index) {
    row.setAnchoredPosition(platform::Vec2(0.0f, y));
    // The row is filled before it is activated, so a spare does not appear with its previous
    // item's content.
    if (onItemVisible) onItemVisible(&row.object(), index);
    row.object().setActive(true);
}

void ListWrapper::Hide(const platform::Ref<ui::RectTransform>& row) {
    if (ui::RectTransform* live = row.get()) live->object().setActive(false);
}

float ListWrapper::RowY(const platform::Ref<ui::RectTransform>& row) {
    const ui::RectTransform* live = row.get();
    return live ? live->anchoredPosition().y : 0.0f;
}

// The scroll view may outlive this list, so the listener is taken off it here.
void ListWrapper::onDestroy() {
    if (ui::ScrollRect* scrollView = scroll.get()) scrollView->onValueChanged.removeListener(scrollListener);
}

}  // namespace Kivo

// onItemVisible is not registered, so the owner has to assign it in code.
MEADOWRAID_TYPE(Kivo::ListWrapper, "ListWrapper") {
    type.field("spacing", &Kivo::ListWrapper::spacing);
    type.field("scroll", &Kivo::ListWrapper::scroll);
    type.field("viewport", &Kivo::ListWrapper::viewport);
    type.field("content", &Kivo::ListWrapper::content);
    type.field("capacity", &Kivo::ListWrapper::capacity);
    type.field("itemTemplate", &Kivo::ListWrapper::itemTemplate);
    type.operation("Init", &Kivo::ListWrapper::Init);
    type.operation("OnScrolled", &Kivo::ListWrapper::OnScrolled);
}
