/*
 * Holds a list of options and a selected index, and mirrors the selection into an optional caption
 * text and image. The methods here that change options_, value_ or a caption reference finish with
 * refreshShownValue(), so the caption follows them. A click toggles between show(), which builds
 * the list objects from the current options, and hide(), which destroys them; list_ is the sole
 * record of being open. An item's click goes through setValue() and so notifies listeners.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Dropdown::clearOptions() {
    options_.clear();
    // The index goes back to 0 before the refresh, which then finds no option and blanks the
    // caption.
    value_ = 0;
    refreshShownValue();
}

// value_ is left alone, so adding to an empty dropdown makes option 0 appear in the caption
// without notifying. A list that is already open is not rebuilt.
void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back({text, nullptr});
    refreshShownValue();
}

void Dropdown::addOptions(std::vector<DropdownOption> options) {
    for (DropdownOption& option : options) options_.push_back(std::move(option));
    refreshShownValue();
}

void Dropdown::setValue(int value) {
    set(value, true);
}

void Dropdown::setValueWithoutNotify(int value) {
    set(value, false);
}

void Dropdown::set(int value, bool notify) {
    // Without options the upper bound below would be -1, and std::clamp needs its low bound not to
    // exceed its high one.
    if (options_.empty()) return;
    int v = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (v == value_) return;
    // The value and caption are updated before the event, so a listener that reads the dropdown
    // sees the new selection.
    value_ = v;
    refreshShownValue();
    if (notify) onValueChanged.raise(v);
}

void Dropdown::setCaptionText(Text* text) {
    captionText_ = text;
    refreshShownValue();
}

void Dropdown::setCaptionImage(Image* image) {
    captionImage_ = image;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    // An index outside the options counts as nothing shown: the text is emptied and the image
    // loses its sprite and is disabled.
    const DropdownOption* shown = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                      ? &options_[static_cast<std::size_t>(value_)]
                                      : nullptr;
    if (Text* caption = captionText_.get()) caption->setText(shown ? shown->text : std::string());
    if (Image* image = captionImage_.get()) {
        image->setSprite(shown ? shown->image : nullptr);
        image->setEnabled(shown && shown->image);
    }
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable() || options_.empty()) return;
    float itemHeight = std::max(1.0f, RectTransform::of(object()).size().y);
    Object* list = Object::create("Dropdown List", &object());
    list_ = list;
    auto* canvas = list->addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kListSortingOrder);
    // The list's top edge sits on the dropdown's bottom edge and spans its width. With 3 options
    // and a height of 30 it is 90 tall, and items start at 0, -30 and -60.
    RectTransform& listRect = RectTransform::of(*list);
    listRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    listRect.setPivot({0.5f, 1.0f});
    listRect.setSizeDelta({0.0f, itemHeight * static_cast<float>(options_.size())});
    listRect.setAnchoredPosition(Vec2::zero());
    list->addComponent<Image>();

    // The listeners hold a Ref rather than a bare this, and check it on each click before using
    // the dropdown.
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Object* item = Object::create("Item " + std::to_string(i) + ": " + options_[i].text, list);
        RectTransform& itemRect = RectTransform::of(*item);
        itemRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemRect.setPivot({0.5f, 1.0f});
        itemRect.setSizeDelta({0.0f, itemHeight});
        itemRect.setAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
        item->addComponent<Image>();
        auto index = static_cast<int>(i);
        item->addComponent<Button>()->onClick.addListener([self, index] {
            if (Dropdown* dropdown = self.get()) {
                dropdown->setValue(index);
                dropdown->hide();
            }
        });
        Object* label = Object::create("Item Label", item);
        RectTransform& labelRect = RectTransform::of(*label);
        labelRect.setAnchors(Vec2::zero(), Vec2::one());
        labelRect.setSizeDelta(Vec2::zero());
        auto* text = label->addComponent<Text>();
        text->setText(options_[i].text);
        // The label covers its whole item, so it gives up the pointer and leaves the item's own
        // image to be hit.
        text->setRaycastTarget(false);
        if (Text* caption = captionText_.get()) {
            text->setFont(caption->font());
            text->setFontSize(caption->fontSize());
            text->setColor(caption->color());
        }
    }
}

void Dropdown::hide() {
    if (Object* list = list_.get()) destroy(list);
    list_ = nullptr;
}

void Dropdown::onPointerClick(PointerEventData& /*event*/) {
    if (!isInteractable()) return;
    if (isExpanded()) {
        hide();
    } else {
        show();
    }
}

void Dropdown::onEnable() {
    // Brings a stored index back into range without notifying: with 3 options, 7 becomes 2.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    refreshShownValue();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

}  // namespace platform::ui
