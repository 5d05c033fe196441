/*
 * Moves a strip of pages by finger or by buttons, with `pageIndex` as the record of where the
 * strip belongs. The buttons and the end of a drag write the index and refresh what is visible;
 * the late-frame step then walks the strip toward that page. During a drag that step stands aside
 * and the drag handlers place the strip themselves.
 */
#include "screens/PageSwipe.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Scalar.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Kivo {
namespace {

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void PageSwipe::onCreate() {
    // Every page position is measured from here, so the strip must stand at page 0 when it is
    // created.
    if (content) startPagePosition = content->anchoredPosition();
    UpdateButtons();
    if (prevButton) {
        prevButton->onClick.addListener([self = platform::refTo(this)] {
            if (PageSwipe* live = self.get()) live->GoTo(std::max(0, live->pageIndex - 1));
        });
    }
    if (nextButton) {
        nextButton->onClick.addListener([self = platform::refTo(this)] {
            if (PageSwipe* live = self.get()) live->GoTo(std::min(live->PageNumber - 1, live->pageIndex + 1));
        });
    }
}

void PageSwipe::GoTo(int index) {
    pageIndex = index;
    UpdateButtons();
}

void PageSwipe::UpdateButtons() {
    if (prevButton) setActive(&prevButton->object(), pageIndex > 0);
    if (nextButton) setActive(&nextButton->object(), pageIndex < PageNumber - 1);
    for (std::size_t i = 0; i < pages.size(); ++i)
        setActive(pages[i].get(), static_cast<int>(i) == pageIndex);
}

// Later pages lie to the right, so the strip moves left: from a start of x 0 and a width of 400,
// page 2 is at -800.
platform::Vec2 PageSwipe::GetPagePosition(int index) const {
    return startPagePosition - platform::Vec2(PageWidth * static_cast<float>(index), 0.0f);
}

void PageSwipe::onLateFrame() {
    platform::ui::RectTransform* strip = content.get();
    // Settling during a drag would pull the strip away from under the finger.
    if (drag || !strip) return;
    strip->setAnchoredPosition(platform::Vec2::moveTowards(strip->anchoredPosition(), GetPagePosition(pageIndex),
                                                           Speed * platform::Time::frameTime()));
}

void PageSwipe::onBeginDrag(platform::ui::PointerEventData& event) {
    pointerStart = event.position;
    if (content) contentDragPositionStart = content->anchoredPosition();
    drag = true;
}

void PageSwipe::onDrag(platform::ui::PointerEventData& event) {
    if (!content) return;
    // Measured from the drag's start, not from the last event, so nothing accumulates: at a scale
    // of 2, a finger 50 to the left puts the strip 100 to the left.
    content->setAnchoredPosition(contentDragPositionStart +
                                 platform::Vec2((event.position.x - pointerStart.x) * SwipeScale, 0.0f));
}

void PageSwipe::onEndDrag(platform::ui::PointerEventData& /*event*/) {
    drag = false;
    if (content && PageWidth != 0.0f) {
        const float pages = (startPagePosition.x - content->anchoredPosition().x) / PageWidth;
        // From a start of 0 and a width of 400, a strip let go at -620 is 1.55 pages along and
        // rounds to 2, which two pages clamp to 1. The inner max keeps the upper bound from
        // dropping below the lower one, which std::clamp does not allow.
        pageIndex = std::clamp(platform::mathf::roundToInt(pages), 0, std::max(0, PageNumber - 1));
    }
    UpdateButtons();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PageSwipe, "PageSwipe") {
    type.field("pageIndex", &Kivo::PageSwipe::pageIndex);
    type.field("PageNumber", &Kivo::PageSwipe::PageNumber);
    type.field("PageWidth", &Kivo::PageSwipe::PageWidth);
    type.field("content", &Kivo::PageSwipe::content);
    type.field("distance", &Kivo::PageSwipe::distance);
    type.field("Speed", &Kivo::PageSwipe::Speed);
    type.field("SwipeScale", &Kivo::PageSwipe::SwipeScale);
    type.field("prevButton", &Kivo::PageSwipe::prevButton);
    type.field("nextButton", &Kivo::PageSwipe::nextButton);
    type.field("pages", &Kivo::PageSwipe::pages);
}
