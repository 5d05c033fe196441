#pragma once
// Engine-internal: the UI facility of one engine. It knows every canvas, keeps the drawing order of the
// graphics (rebuilt only when something inside a canvas or on the way from one to its root changed, so a
// pointer event costs one pass over the graphics and grass or coins coming and going elsewhere cost nothing),
// runs the pointer pipeline in the frame's UI-event step and the layout groups after the late hooks. Game
// code goes through EventSystem, the widgets and the canvases instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace platform::ui {
class Canvas;
class Graphic;
class LayoutGroup;
}  // namespace platform::ui

namespace platform::ui::detail {

class UiSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit UiSystem(Engine& engine);

    // The running engine's, made on first use; null without an engine.
    static UiSystem* current();

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Sorting or canvas settings changed: the order is rebuilt before its next use.
    void markDirty() { dirty_ = true; }

    // One sorting layer: a root canvas, or a nested one that overrides the sorting, with its graphics
    // (nested canvases that do not override included) in drawing order, and its layout groups.
    struct Entry {
        Graphic* graphic;
        Canvas* canvas;  // the nearest canvas above the graphic
    };
    struct Layer {
        Canvas* canvas;
        std::vector<Entry> graphics;
        std::vector<LayoutGroup*> layouts;
    };
    // Rebuilds the order if a canvas's subtree or place changed and lets root canvases follow the screen.
    // The layers are bottom first.
    const std::vector<Layer>& refresh();

    // The topmost graphic that takes the pointer at this screen point, or null.
    Graphic* raycast(Vec2 screenPoint);
    // As of this frame's UI-event step; -1 is the pointer, anything else a finger id.
    bool isPointerOverUI(int fingerId) const;

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    struct Pointer {
        PointerEventData data;
        bool eligibleForClick = false;
        bool seen = false;
    };

    void processEvents();
    void runLayout();
    void rebuild();
    // Whether what the last rebuild read has changed since: a canvas's subtree, or where a canvas stands.
    bool canvasesMoved() const;

    void press(Pointer& p, Object* hit);
    void move(Pointer& p);
    void release(Pointer& p, Object* hit, bool mayClick);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Layer> layers_;
    std::vector<Canvas*> rootCanvases_;
    // The last rebuild's lists, emptied and refilled by the next one: the hierarchy changes in most frames
    // of play (grass, coins, effects come and go), and a rebuild should not allocate its layers anew.
    std::vector<Layer> spareLayers_;
    std::vector<std::pair<std::vector<int>, Layer>> sorted_;
    Layer spareLayer(Canvas* canvas);
    // Every canvas as the last rebuild read it. Only a change inside a canvas or on the way from one up to
    // its root can change the order: anything else moves no canvas and no graphic relative to another.
    struct ReadCanvas {
        Ref<Transform> transform;
        std::uint64_t subtreeVersion = 0;
        std::vector<int> place;  // sibling indices from the canvas up to its root, then the scene's id
    };
    std::vector<ReadCanvas> readCanvases_;
    std::size_t readCount_ = 0;  // entries past it are left from earlier rebuilds for their room
    bool dirty_ = true;

    std::vector<Pointer> pointers_;
    std::vector<int> fingersOverUi_;
    bool pointerOverUi_ = false;
    float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace platform::ui::detail
