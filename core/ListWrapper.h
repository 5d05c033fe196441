#pragma once
// A long vertical list shown through a fixed pool of row objects: only the rows in the viewport's window
// exist as shown rows, and as the list scrolls the rows that leave at one edge are moved to the other and
// refilled through onItemVisible. Item i sits at anchored y = -i x itemSize inside the content.
//
// The pool holds `capacity` rows, made from itemTemplate or, without one, from the content's first child.
// It must cover the rows that fit the viewport plus one (maxVisible + 1); with fewer, the rows past the
// pool stay empty and Init warns. A new item count always lays the window out afresh.

#include <cstdint>
#include <functional>
#include <list>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Kivo {

class ListWrapper : public platform::Behaviour {
public:
    // The owner fills a row when it comes into view: the row's object and the item's index.
    using OnItemVisible = std::function<void(platform::Object* item, int index)>;

    // Editor-set.
    int spacing = 0;
    platform::Ref<platform::ui::ScrollRect> scroll;
    platform::Ref<platform::ui::RectTransform> viewport;
    platform::Ref<platform::ui::RectTransform> content;
    int capacity = 10;
    platform::Ref<platform::ui::RectTransform> itemTemplate;

    OnItemVisible onItemVisible;

    // Builds the pool, follows the scroll view and lays out `itemCount` items.
    void Init(int itemCount);
    // A new number of items, laid out from the top.
    void ItemCount(int value);
    // The content's anchored y: how far the list is scrolled.
    float ContentPosition() const;

    // Works out the window from the content's position and moves rows in and out of it.
    void OnScrolled();

    void onDestroy() override;

    // The pool, head first: the rows showing the window from iFirstVisible to iLastVisible, then the spares.
    const std::list<platform::Ref<platform::ui::RectTransform>>& Items() const { return items; }
    int FirstVisible() const { return iFirstVisible; }
    int LastVisible() const { return iLastVisible; }
    int MaxVisible() const { return maxVisible; }

private:
    using Node = std::list<platform::Ref<platform::ui::RectTransform>>::iterator;

    bool MakePool();
    void UpdateItemCount();
    void LayOutWindow();
    void Recycle(int oldFirst, int oldLast);
    void ShowItem(platform::ui::RectTransform& row, float y, int index);
    static void Hide(const platform::Ref<platform::ui::RectTransform>& row);
    static float RowY(const platform::Ref<platform::ui::RectTransform>& row);

    float itemSize = 0.0f;
    bool initialized = false;
    int nItems = 0;
    float viewportHeight = 0.0f;
    int iFirstVisible = 0;
    int iLastVisible = 0;
    std::list<platform::Ref<platform::ui::RectTransform>> items;
    Node last;
    int maxVisible = 0;
    // Set by Init and by a new item count: the next scroll lays the window out from the head of the pool.
    bool layoutDirty = true;
    std::uint64_t scrollListener = 0;
};

}  // namespace Kivo
