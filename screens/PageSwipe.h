#pragma once
// Pages side by side in a strip that the player swipes, or steps through with a previous and a next
// button. Let go, the strip settles on the nearest page at `Speed` units per second; the buttons show
// only where there is a page to go to, and only the current page is shown.

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {
class Button;
class RectTransform;
}  // namespace platform::ui

namespace Kivo {

class PageSwipe : public platform::Behaviour,
                  public platform::ui::BeginDragHandler,
                  public platform::ui::DragHandler,
                  public platform::ui::EndDragHandler {
public:
    // Editor-set.
    int pageIndex = 0;
    int PageNumber = 2;
    float PageWidth = 400.0f;
    platform::Ref<platform::ui::RectTransform> content;  // the strip that moves
    float distance = 0.0f;
    float Speed = 10.0f;
    // How much further than the finger the strip moves.
    float SwipeScale = 2.0f;
    platform::Ref<platform::ui::Button> prevButton;
    platform::Ref<platform::ui::Button> nextButton;
    std::vector<platform::Ref<platform::Object>> pages;

    void onCreate() override;
    void onLateFrame() override;

    void onBeginDrag(platform::ui::PointerEventData& event) override;
    void onDrag(platform::ui::PointerEventData& event) override;
    void onEndDrag(platform::ui::PointerEventData& event) override;

    // Where the strip stands when page `index` is in view.
    platform::Vec2 GetPagePosition(int index) const;

private:
    void UpdateButtons();
    void GoTo(int index);

    platform::Vec2 startPagePosition;
    bool drag = false;
    platform::Vec2 pointerStart;
    platform::Vec2 contentDragPositionStart;
};

}  // namespace Kivo
