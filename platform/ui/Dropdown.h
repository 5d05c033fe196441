#pragma once
// A choice among text options. A click opens a list of the options below it (a child "Dropdown List"
// drawn above everything, one "Item i: text" button per option); clicking an item selects it and closes
// the list, and clicking the dropdown again closes it too. The caption shows the selected option.
// value is kept inside the options; onValueChanged fires only when it really changes.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/WiredEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

namespace detail {
struct UiTypes;
}

class Dropdown final : public Selectable, public PointerClickHandler {
public:
    static constexpr int kListSortingOrder = 30000;

    WiredEvent<int> onValueChanged;

    const std::vector<DropdownOption>& options() const { return options_; }
    // Also selects the first option again, without notifying.
    void clearOptions();
    void addOptions(const std::vector<std::string>& texts);
    void addOptions(std::vector<DropdownOption> options);

    int value() const { return value_; }
    // Clamped to the options; nothing happens without options.
    void setValue(int value);
    void setValueWithoutNotify(int value);

    Text* captionText() const { return captionText_.get(); }
    void setCaptionText(Text* text);
    Image* captionImage() const { return captionImage_.get(); }
    void setCaptionImage(Image* image);
    void refreshShownValue();

    bool isExpanded() const { return static_cast<bool>(list_); }
    void show();
    void hide();

    void onPointerClick(PointerEventData& event) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::UiTypes;

    void set(int value, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<Object> list_;
};

}  // namespace platform::ui
