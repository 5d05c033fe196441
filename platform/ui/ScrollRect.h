#pragma once
// A viewport onto a larger content rectangle that the pointer drags. Content smaller than the viewport
// does not scroll. Elastic movement lets the content be pulled past its edge and springs it back;
// clamped movement stops it at the edge; inertia keeps a released drag gliding. Each frame after the
// late hooks, when the content, its size or the viewport changed, onValueChanged gets the normalised
// position: (0, 0) shows the content's bottom-left corner, (1, 1) its top-right.

#include <optional>

#include "platform/assets/EnumNames.h"
#include "platform/math/Rect.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };
MEADOWRAID_ENUM(MovementType, {"Unrestricted", MovementType::Unrestricted},
                {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped})

namespace detail {
struct UiTypes;
}

class ScrollRect final : public Behaviour,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    // Null: the scroll view's own rectangle.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the elastic spring takes to settle, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed a gliding content keeps per second.
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 velocity) { velocity_ = velocity; }
    void stopMovement() { velocity_ = Vec2::zero(); }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float position) { setNormalizedAxis(position, 0); }
    void setVerticalNormalizedPosition(float position) { setNormalizedAxis(position, 1); }

    void onInitializePotentialDrag(PointerEventData& event) override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
    void onLateFrame() override;
    void onDisable() override;

private:
    friend struct detail::UiTypes;

    struct Bounds {
        Rect view;
        Rect content;
    };
    // Both in the viewport's local space; content smaller than the view is padded out to it.
    Bounds bounds() const;
    // What moving the content by delta would leave it past the view's edges, as the move back.
    Vec2 offsetFor(const Bounds& b, Vec2 delta) const;
    std::optional<Vec2> cursorInView(Vec2 screenPoint) const;
    void setContentPosition(Vec2 position);
    void setNormalizedAxis(float position, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    bool havePrevious_ = false;
    Vec2 previousPosition_;
    Bounds previousBounds_;
};

}  // namespace platform::ui
