// The UI's components as content names them, each with its editor-set fields. A field is written as it is
// stored; the component settles what it implies (clamping, the drawing order, placing the Transform)
// when it comes alive.

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/WiredEvent.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::ui::detail {

// Befriended by the UI classes, so their stored members can be listed without public setters-in-name-only.
struct UiTypes {
    // In each entry the quoted string is the name content uses and the member pointer is where the
    // value lands. A member can be renamed freely as long as its string stays, but changing a
    // string breaks the match with content already stored under it.
    static void rectTransform(TypeBuilder<RectTransform>& type) {
        type.field("anchorMin", &RectTransform::anchorMin_);
        type.field("anchorMax", &RectTransform::anchorMax_);
        type.field("pivot", &RectTransform::pivot_);
        type.field("sizeDelta", &RectTransform::sizeDelta_);
        type.field("anchoredPosition", &RectTransform::anchoredPosition_);
    }
    // The values go straight into the members, so no setter runs and nothing here calls
    // UiSystem::markDirty. sortingOrder and overrideSorting therefore take effect on the drawing
    // order only once the canvas itself has come alive and reported to the UI system.
    static void canvas(TypeBuilder<Canvas>& type) {
        type.field("renderMode", &Canvas::renderMode_);
        type.field("worldCamera", &Canvas::worldCamera_);
        type.field("planeDistance", &Canvas::planeDistance_);
        type.field("sortingOrder", &Canvas::sortingOrder_);
        type.field("overrideSorting", &Canvas::overrideSorting_);
        type.field("scaleFactor", &Canvas::scaleFactor_);
        type.field("scaleMode", &Canvas::scaleMode_);
        type.field("referenceResolution", &Canvas::referenceResolution_);
        type.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
    }
    // This interactable belongs to the group and is separate from the Selectable field of the same
    // name; the two are stored on different components and neither write touches the other.
    static void canvasGroup(TypeBuilder<CanvasGroup>& type) {
        type.field("alpha", &CanvasGroup::alpha_);
        type.field("interactable", &CanvasGroup::interactable_);
        type.field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
        type.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }
    // These two fields are shared by Image, RawImage and Text, which pull them in through
    // inherits. A field added here reaches all three, so its name must not clash with one they
    // list themselves.
    static void graphic(TypeBuilder<Graphic>& type) {
        type.field("color", &Graphic::color_);
        type.field("raycastTarget", &Graphic::raycastTarget_);
    }
    // The base is named first and only the image's own members follow, so color and raycastTarget
    // are not listed a second time. The fill fields are stored whatever the type field says; no
    // combination is checked here.
    static void image(TypeBuilder<Image>& type) {
        type.inherits<Graphic>();
        type.field("sprite", &Image::sprite_);
        type.field("type", &Image::type_);
        type.field("fillMethod", &Image::fillMethod_);
        type.field("fillOrigin", &Image::fillOrigin_);
        type.field("fillAmount", &Image::fillAmount_);
        type.field("fillClockwise", &Image::fillClockwise_);
        type.field("preserveAspect", &Image::preserveAspect_);
    }
    static void rawImage(TypeBuilder<RawImage>& type) {
        type.inherits<Graphic>();
        type.field("texture", &RawImage::texture_);
        type.field("uvRect", &RawImage::uvRect_);
    }
    static void text(TypeBuilder<Text>& type) {
        type.inherits<Graphic>();
        type.field("text", &Text::text_);
        type.field("font", &Text::font_);
        type.field("fontSize", &Text::fontSize_);
        type.field("alignment", &Text::alignment_);
        // The one entry here whose content name differs from its member by more than the trailing
        // underscore: content says supportRichText, the class says richText_. Keep the string when
        // tidying the names.
        type.field("supportRichText", &Text::richText_);
        type.field("lineSpacing", &Text::lineSpacing_);
    }
    // Base list for Button, Toggle, Slider and Dropdown, so the interactable flag is stored the
    // same way for all four.
    static void selectable(TypeBuilder<Selectable>& type) {
        type.field("interactable", &Selectable::interactable_);
    }
    static void toggle(TypeBuilder<Toggle>& type) {
        type.inherits<Selectable>();
        type.field("isOn", &Toggle::isOn_);
        // A reference the toggle holds, not a base: Toggle inherits Selectable, so it has no color
        // or raycastTarget of its own in content.
        type.field("graphic", &Toggle::graphic_);
        // The event is a public member, hence no trailing underscore. It is listed like any other
        // field so that listeners wired in content are stored with the component.
        type.field("onValueChanged", &Toggle::onValueChanged);
    }
    static void slider(TypeBuilder<Slider>& type) {
        type.inherits<Selectable>();
        type.field("minValue", &Slider::minValue_);
        type.field("maxValue", &Slider::maxValue_);
        // Written through the member pointer, so the write neither clamps to the range nor raises
        // onValueChanged. With minValue 0, maxValue 1 and a stored value of 3, value_ holds 3
        // until the slider settles it, and the order in which the three fields arrive does not
        // matter.
        type.field("value", &Slider::value_);
        type.field("wholeNumbers", &Slider::wholeNumbers_);
        type.field("direction", &Slider::direction_);
        type.field("fillRect", &Slider::fillRect_);
        type.field("handleRect", &Slider::handleRect_);
        type.field("onValueChanged", &Slider::onValueChanged);
    }
    static void dropdown(TypeBuilder<Dropdown>& type) {
        type.inherits<Selectable>();
        // The elements are DropdownOption values, which have their own registration below; a new
        // member of an option must be listed there, not here.
        type.field("options", &Dropdown::options_);
        // Stored as given, with no check against the number of options, because this entry cannot
        // know whether the options have been read yet.
        type.field("value", &Dropdown::value_);
        type.field("captionText", &Dropdown::captionText_);
        type.field("captionImage", &Dropdown::captionImage_);
        type.field("onValueChanged", &Dropdown::onValueChanged);
    }
    // Only content_ and viewport_ need the friend access; the remaining members are public. They
    // are kept in one list so that the component's fields stay together.
    static void scrollRect(TypeBuilder<ScrollRect>& type) {
        type.field("content", &ScrollRect::content_);
        type.field("viewport", &ScrollRect::viewport_);
        type.field("horizontal", &ScrollRect::horizontal);
        type.field("vertical", &ScrollRect::vertical);
        type.field("movementType", &ScrollRect::movementType);
        type.field("elasticity", &ScrollRect::elasticity);
        type.field("inertia", &ScrollRect::inertia);
        type.field("decelerationRate", &ScrollRect::decelerationRate);
    }
};

}  // namespace platform::ui::detail

using namespace platform::ui;
using platform::ui::detail::UiTypes;

// The macro supplies the `type` builder that the body uses. These bodies stand outside the
// befriended struct and cannot name private members, so classes with such members forward to
// UiTypes.
MEADOWRAID_TYPE(RectTransform, "RectTransform") {
    UiTypes::rectTransform(type);
}
MEADOWRAID_TYPE(Canvas, "Canvas") {
    UiTypes::canvas(type);
}
MEADOWRAID_TYPE(CanvasGroup, "CanvasGroup") {
    UiTypes::canvasGroup(type);
}
// Registered under its own name as well, since the drawable types refer to it as their base.
MEADOWRAID_TYPE(Graphic, "Graphic") {
    UiTypes::graphic(type);
}
MEADOWRAID_TYPE(Image, "Image") {
    UiTypes::image(type);
}
MEADOWRAID_TYPE(RawImage, "RawImage") {
    UiTypes::rawImage(type);
}
MEADOWRAID_TYPE(Text, "Text") {
    UiTypes::text(type);
}
MEADOWRAID_TYPE(Selectable, "Selectable") {
    UiTypes::selectable(type);
}
// Button adds a single public event to Selectable, so its list can stand here without a helper in
// UiTypes.
MEADOWRAID_TYPE(Button, "Button") {
    type.inherits<Selectable>();
    type.field("onClick", &Button::onClick);
}
MEADOWRAID_TYPE(Toggle, "Toggle") {
    UiTypes::toggle(type);
}
MEADOWRAID_TYPE(Slider, "Slider") {
    UiTypes::slider(type);
}
// A plain value type with public members, registered so that a dropdown's list of options can be
// read element by element.
MEADOWRAID_TYPE(DropdownOption, "DropdownOption") {
    type.field("text", &DropdownOption::text);
    type.field("image", &DropdownOption::image);
}
MEADOWRAID_TYPE(Dropdown, "Dropdown") {
    UiTypes::dropdown(type);
}
MEADOWRAID_TYPE(ScrollRect, "ScrollRect") {
    UiTypes::scrollRect(type);
}
MEADOWRAID_TYPE(Padding, "Padding") {
    type.field("left", &Padding::left);
    type.field("right", &Padding::right);
    type.field("top", &Padding::top);
    type.field("bottom", &Padding::bottom);
}
// Sits on a child of a layout group rather than being a group, so it inherits nothing and has no
// padding or childAlignment.
MEADOWRAID_TYPE(LayoutElement, "LayoutElement") {
    type.field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.field("preferredWidth", &LayoutElement::preferredWidth);
    type.field("preferredHeight", &LayoutElement::preferredHeight);
}
MEADOWRAID_TYPE(LayoutGroup, "LayoutGroup") {
    type.field("padding", &LayoutGroup::padding);
    type.field("childAlignment", &LayoutGroup::childAlignment);
}
// Holds everything the horizontal and vertical groups have in common. With the two fields from
// LayoutGroup, each of them ends up with seven fields.
MEADOWRAID_TYPE(LinearLayoutGroup, "LinearLayoutGroup") {
    type.inherits<LayoutGroup>();
    type.field("spacing", &LinearLayoutGroup::spacing);
    type.field("childControlWidth", &LinearLayoutGroup::childControlWidth);
    type.field("childControlHeight", &LinearLayoutGroup::childControlHeight);
    type.field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
    type.field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}
// Adds no field of its own; the entry is still needed so that content can name this type. The same
// holds for the vertical group.
MEADOWRAID_TYPE(HorizontalLayoutGroup, "HorizontalLayoutGroup") {
    type.inherits<LinearLayoutGroup>();
}
MEADOWRAID_TYPE(VerticalLayoutGroup, "VerticalLayoutGroup") {
    type.inherits<LinearLayoutGroup>();
}
// Inherits LayoutGroup directly, not LinearLayoutGroup. Its spacing is therefore a separate member
// that merely shares the content name, and the childControl and childForceExpand fields do not
// exist for a grid.
MEADOWRAID_TYPE(GridLayoutGroup, "GridLayoutGroup") {
    type.inherits<LayoutGroup>();
    type.field("cellSize", &GridLayoutGroup::cellSize);
    type.field("spacing", &GridLayoutGroup::spacing);
    type.field("startCorner", &GridLayoutGroup::startCorner);
    type.field("startAxis", &GridLayoutGroup::startAxis);
    type.field("constraint", &GridLayoutGroup::constraint);
    type.field("constraintCount", &GridLayoutGroup::constraintCount);
}
