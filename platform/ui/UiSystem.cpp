/*
 * Keeps canvases sorted into layers, finds the topmost graphic under a screen point, turns touches
 * into pointer events and arranges layout groups. Raycasts and layout both go through refresh,
 * which rebuilds the cached layers only when canvases were added, removed or moved, or their
 * subtrees changed. Each touch has a Pointer record that carries what it pressed and what it drags
 * from press through move to release. Exceptions from event handlers are logged there, so one
 * failing handler does not stop the others.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSpace.h"

namespace platform::ui::detail {
namespace {

// Call this only inside a catch block: the bare throw rethrows the exception being handled, and
// without one it ends the program.
std::string exceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Sends an event to every enabled handler of type H on the object; true if there was one.
template <class H, class F>
bool send(Object& object, const char* event, F&& f) {
    bool handled = false;
    for (int i = 1; i < object.componentCount(); ++i) {  // 0 is the Transform
        Component* c = object.componentAt(i);
        auto* handler = dynamic_cast<H*>(c);
        if (!handler) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as having taken the event.
        handled = true;
        try {
            f(*handler);
        } catch (...) {
            log::exception(std::string("UI: ") + event + " on '" + object.name() +
                           "' threw: " + exceptionText());
        }
    }
    return handled;
}

// Applies the same enabled test as send but calls nothing, so an object found this way has a
// handler that send would reach.
template <class H>
bool hasHandler(const Object& object) {
    for (int i = 1; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (!dynamic_cast<H*>(c)) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of type H.
template <class H>
Object* findHandler(Object* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (hasHandler<H>(t->object())) return &t->object();
    }
    return nullptr;
}

// The nearest canvas strictly above the object, active or not.
Canvas* canvasAbove(const Object& object) {
    Transform* parent = object.transform().parent();
    return parent ? parent->object().getComponentInParent<Canvas>(true) : nullptr;
}

// Scene position in search order, then sibling indices from the root: hierarchy order as a sort key.
// Refills `key` (keeping its room): the scene's place in `scenes`, then the sibling indices from the root.
void hierarchyKey(const Object& object, std::span<platform::detail::SceneData* const> scenes,
                  std::vector<int>& key) {
    key.clear();
    // Collected from the object upwards and reversed at the end. Child 2 of root 0 in scene 1
    // gives 2, 0, 1 and then the key 1, 0, 2. A parent's key is a prefix of its child's, so the
    // parent sorts first.
    for (const Transform* t = &object.transform(); t; t = t->parent()) key.push_back(t->siblingIndex());
    int scene = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i]->id == object.scene().id()) scene = static_cast<int>(i);
    }
    key.push_back(scene);
    std::reverse(key.begin(), key.end());
}

// Where a transform stands in its scene: its sibling index, its ancestors' up to the root, then the scene's
// id. The draw order of canvases reads nothing else of the hierarchy above them.
void placeOf(const Transform& transform, std::vector<int>& place) {
    place.clear();
    for (const Transform* t = &transform; t; t = t->parent()) place.push_back(t->siblingIndex());
    place.push_back(static_cast<int>(transform.object().scene().id()));
}

// Compares against a list from placeOf while climbing, without building a second one. The final
// test requires exactly the scene id to be left over, so a canvas that moved to a shallower parent
// does not pass.
bool standsAt(const Transform& transform, const std::vector<int>& place) {
    std::size_t i = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
        if (i >= place.size() || place[i] != t->siblingIndex()) return false;
    }
    return i + 1 == place.size() && place[i] == static_cast<int>(transform.object().scene().id());
}

// Walks a canvas's subtree in hierarchy order, parents before children. A nested canvas without
// its own sorting adds its graphics to this layer but is noted as their nearest canvas, so that a
// raycast can skip them while it is disabled. Inactive objects are collected too; whoever reads
// the layer must test for activity.
void collect(UiSystem::Layer& layer, Object& object, Canvas* nearest, bool isLayerRoot) {
    if (!isLayerRoot) {
        if (auto* canvas = object.getComponent<Canvas>()) {
            if (canvas->overrideSorting()) return;  // a layer of its own
            nearest = canvas;
        }
    }
    for (int i = 1; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        // Pre-order: each parent is in place before its children.
        if (auto* rect = dynamic_cast<RectTransform*>(c)) rect->place();
        if (auto* graphic = dynamic_cast<Graphic*>(c)) layer.graphics.push_back({graphic, nearest});
        if (auto* layout = dynamic_cast<LayoutGroup*>(c)) layer.layouts.push_back(layout);
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) collect(layer, t.child(i)->object(), nearest, false);
}

bool hits(const Graphic& g, const Camera* camera, Vec2 screenPoint) {
    std::optional<Vec2> local = screenToLocal(g.transform(), camera, screenPoint);
    // The graphic's own test is asked only about points inside its rectangle.
    return local && g.rectTransform().rect().contains(*local) && g.hitsLocalPoint(*local);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) {
    // Both callbacks capture this, so the object must keep its address for as long as the engine
    // may call them.
    engine.addSystem(FramePhase::UiEvents, "ui.events", [this] { processEvents(); });
    engine.addSystem(FramePhase::LateFrame, "ui.layout", [this] { runLayout(); });
}

UiSystem* UiSystem::current() {
    Engine* engine = Engine::current();
    return engine && engine->isRunning() ? &engine->facility<UiSystem>() : nullptr;
}

void UiSystem::addCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
    // Only marks the layers stale; the next refresh rebuilds them, so a batch of added canvases
    // costs one rebuild.
    dirty_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    // Also drops references whose canvas is already gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c; });
    dirty_ = true;
}

// ---- order ----

const std::vector<UiSystem::Layer>& UiSystem::refresh() {
    // The flag covers canvases that came or went, the second test covers changes in the hierarchy.
    // The list returned below is valid only until a later refresh rebuilds it.
    if (dirty_ || canvasesMoved()) {
        rebuild();
        dirty_ = false;
    }
    for (Canvas* canvas : rootCanvases_) {
        // Done on every refresh, even when the cached layers are kept.
        if (canvas->isActiveAndEnabled()) canvas->followScreen();
    }
    return layers_;
}

bool UiSystem::canvasesMoved() const {
    for (std::size_t i = 0; i < readCount_; ++i) {
        const ReadCanvas& read = readCanvases_[i];
        const Transform* canvas = read.transform.get();
        // The subtree version tells of changes at or below the canvas, the stored place of changes
        // in its position above. A canvas that no longer exists counts as moved.
        if (!canvas || canvas->subtreeVersion() != read.subtreeVersion || !standsAt(*canvas, read.place))
            return true;
    }
    return false;
}

void UiSystem::rebuild() {
    // Dead references must go first, because the loops below use each canvas without a null test.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // The list of read canvases never shrinks here; this count says how many entries are current,
    // and older ones keep their storage for reuse.
    readCount_ = 0;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (readCount_ == readCanvases_.size()) readCanvases_.emplace_back();
        ReadCanvas& read = readCanvases_[readCount_++];
        read.transform = &canvas->transform();
        // Read before the layers are collected, so a change made during collection is noticed by
        // the next refresh.
        read.subtreeVersion = canvas->transform().subtreeVersion();
        placeOf(canvas->transform(), read.place);
    }
    // Old layers are set aside so that spareLayer can reuse the storage of their vectors.
    for (Layer& old : layers_) spareLayers_.push_back(std::move(old));
    layers_.clear();
    rootCanvases_.clear();
    platform::detail::World* world = platform::detail::World::current();
    const std::vector<platform::detail::SceneData*> scenes =
        world ? world->searchOrder() : std::vector<platform::detail::SceneData*>();
    // Entries past `used` are left from the last rebuild; their keys keep their room.
    std::vector<std::pair<std::vector<int>, Layer>>& sorted = sorted_;
    std::size_t used = 0;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.get();
        bool root = canvasAbove(canvas->object()) == nullptr;
        if (root) rootCanvases_.push_back(canvas);
        // A nested canvas that does not override sorting is gathered by the layer around it. With
        // A holding B, which overrides, and C, which does not, the layers are A and B, and the
        // graphics of C are in A.
        if (!root && !canvas->overrideSorting()) continue;
        if (used == sorted.size()) sorted.emplace_back();
        auto& [key, layer] = sorted[used++];
        hierarchyKey(canvas->object(), scenes, key);
        layer = spareLayer(canvas);
        collect(layer, canvas->object(), canvas, true);
    }
    // Leftover entries must go before the sort, or they would be ordered among the current layers.
    sorted.resize(used);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        int orderA = a.second.canvas->sortingOrder();
        int orderB = b.second.canvas->sortingOrder();
        // Sorting order decides first and hierarchy position breaks ties, so a canvas with order 5
        // comes after all those with order 0, wherever it stands.
        return orderA != orderB ? orderA < orderB : a.first < b.first;
    });
    // Only the layers are moved out; the keys stay behind for the next rebuild.
    for (auto& [key, layer] : sorted) layers_.push_back(std::move(layer));
}

UiSystem::Layer UiSystem::spareLayer(Canvas* canvas) {
    if (spareLayers_.empty()) return Layer{canvas, {}, {}};
    Layer layer = std::move(spareLayers_.back());
    spareLayers_.pop_back();
    layer.canvas = canvas;
    layer.graphics.clear();
    layer.layouts.clear();
    return layer;
}

Graphic* UiSystem::raycast(Vec2 screenPoint) {
    const std::vector<Layer>& layers = refresh();
    // Layers and their graphics are stored from back to front, so walking both in reverse makes
    // the first accepted hit the topmost one.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!layer->canvas->isActiveAndEnabled()) continue;
        Canvas* root = layer->canvas->rootCanvas();
        const Camera* camera = root->eventCamera();
        if (!camera && root->renderMode() == RenderMode::WorldSpace) continue;  // nothing sees it
        for (auto entry = layer->graphics.rbegin(); entry != layer->graphics.rend(); ++entry) {
            Graphic& g = *entry->graphic;
            if (!g.raycastTarget() || !g.isActiveAndEnabled()) continue;
            // The layer's own canvas was tested above; this is for graphics under a nested canvas
            // that shares the layer.
            if (entry->canvas != layer->canvas && !entry->canvas->isActiveAndEnabled()) continue;
            if (!hits(g, camera, screenPoint)) continue;
            // A graphic whose group lets raycasts through does not end the search, so something
            // beneath it can still be hit.
            if (!CanvasGroup::blocksRaycastsAt(g.object())) continue;
            return &g;
        }
    }
    return nullptr;
}

bool UiSystem::isPointerOverUI(int fingerId) const {
    // A negative id asks about the pointer position rather than a finger. Both answers date from
    // the last processEvents; no new raycast is made.
    if (fingerId < 0) return pointerOverUi_;
    return std::find(fingersOverUi_.begin(), fingersOverUi_.end(), fingerId) != fingersOverUi_.end();
}

// ---- the pointer pipeline ----

void UiSystem::processEvents() {
    fingersOverUi_.clear();
    for (Pointer& p : pointers_) p.seen = false;
    Vec2 pointer = Input::pointerPosition();
    // Stays empty when no touch lies exactly at the pointer position; the pointer then gets its
    // own raycast at the end.
    std::optional<bool> pointerOver;
    for (const Touch& touch : Input::touches()) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.data.pointerId == touch.fingerId; });
        if (it == pointers_.end()) {
            pointers_.push_back({});
            it = std::prev(pointers_.end());
            it->data.pointerId = touch.fingerId;
            // Starts at the touch itself, so the first delta is zero rather than a jump from the
            // origin.
            it->data.position = touch.position;
        }
        Pointer& p = *it;
        p.seen = true;
        Graphic* hit = raycast(touch.position);
        Object* hitObject = hit ? &hit->object() : nullptr;
        if (hit) fingersOverUi_.push_back(touch.fingerId);
        if (touch.position == pointer) pointerOver = hit != nullptr;
        // Must come before the position is overwritten: moving from x 100 to 104 gives 4.
        p.data.delta = touch.position - p.data.position;
        p.data.position = touch.position;
        p.data.currentRaycast = hitObject;
        switch (touch.phase) {
            case TouchPhase::Began:
                press(p, hitObject);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                move(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                release(p, hitObject, touch.phase == TouchPhase::Ended);
                // Marks the record for removal below. Release has already cleared what it held, so
                // the pass for lost touches does not release it twice.
                p.seen = false;
                break;
        }
    }
    // A pointer whose touch went away without ending lets go of what it held, without a click.
    for (Pointer& p : pointers_) {
        if (!p.seen && (p.data.pointerPress || p.data.pointerDrag)) release(p, nullptr, false);
    }
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
    pointerOverUi_ = pointerOver ? *pointerOver : raycast(pointer) != nullptr;
}

void UiSystem::press(Pointer& p, Object* hit) {
    PointerEventData& data = p.data;
    data.pressPosition = data.position;
    data.delta = Vec2::zero();
    data.dragging = false;
    // Set before any handler runs, so a handler of this press can turn the threshold off for this
    // press alone.
    data.useDragThreshold = true;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;

    Object* pressed = nullptr;
    // The press climbs from the hit object and stops at the first one with an enabled handler, so
    // pressing a label inside a button reaches the button.
    for (Transform* t = hit ? &hit->transform() : nullptr; t && !pressed; t = t->parent()) {
        if (send<PointerDownHandler>(t->object(), "onPointerDown",
                                     [&](PointerDownHandler& h) { h.onPointerDown(data); })) {
            pressed = &t->object();
        }
    }
    // With no press handler on the way up, the nearest click handler is remembered instead, so
    // that it can still be clicked.
    if (!pressed) pressed = findHandler<PointerClickHandler>(hit);
    data.pointerPress = pressed;
    p.eligibleForClick = true;

    // Looked up apart from the pressed object and possibly different from it, as with a button
    // inside a scrolling area.
    if (Object* drag = findHandler<DragHandler>(hit)) {
        data.pointerDrag = drag;
        send<InitializePotentialDragHandler>(
            *drag, "onInitializePotentialDrag",
            [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
    }
}

void UiSystem::move(Pointer& p) {
    PointerEventData& data = p.data;
    if (data.delta == Vec2::zero() || !data.pointerDrag) return;
    if (!data.dragging) {
        // Measured from where the press began, so slow movement adds up over frames. Squares are
        // compared: with a threshold of 10, a travel of (6, 8) gives 100, which is not below 100,
        // so the drag starts.
        float travelled = (data.position - data.pressPosition).sqrMagnitude();
        if (data.useDragThreshold && travelled < dragThreshold_ * dragThreshold_) return;
        send<BeginDragHandler>(*data.pointerDrag, "onBeginDrag",
                               [&](BeginDragHandler& h) { h.onBeginDrag(data); });
        // Set after onBeginDrag, so that handler still sees dragging as false.
        data.dragging = true;
        Object* pressed = data.pointerPress.get();
        // When the drag belongs to another object, the pressed one gets its onPointerUp now and
        // loses the click. If both are the same object it stays pressed and can still be clicked
        // on release.
        if (pressed != data.pointerDrag.get()) {
            if (pressed)
                send<PointerUpHandler>(*pressed, "onPointerUp",
                                       [&](PointerUpHandler& h) { h.onPointerUp(data); });
            p.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // Read again because the handlers above may have destroyed or cleared the target. The frame
    // that begins a drag also sends its first onDrag.
    if (Object* drag = data.pointerDrag.get()) {
        send<DragHandler>(*drag, "onDrag", [&](DragHandler& h) { h.onDrag(data); });
    }
}

void UiSystem::release(Pointer& p, Object* hit, bool mayClick) {
    PointerEventData& data = p.data;
    if (Object* pressed = data.pointerPress.get()) {
        send<PointerUpHandler>(*pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(data); });
        // A click needs the release to lead to the same object as the press, so pressing a button
        // and sliding off before letting go gives only onPointerUp.
        if (mayClick && p.eligibleForClick && pressed == findHandler<PointerClickHandler>(hit)) {
            send<PointerClickHandler>(*pressed, "onPointerClick",
                                      [&](PointerClickHandler& h) { h.onPointerClick(data); });
        }
    }
    // A press that never became a drag gets no onEndDrag.
    if (Object* drag = data.pointerDrag.get(); drag && data.dragging) {
        send<EndDragHandler>(*drag, "onEndDrag", [&](EndDragHandler& h) { h.onEndDrag(data); });
    }
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    p.eligibleForClick = false;
}

// ---- layout ----

void UiSystem::runLayout() {
    for (const Layer& layer : refresh()) {
        // Groups are listed in hierarchy order, so an outer group is arranged before those nested
        // within it in the same layer.
        for (LayoutGroup* group : layer.layouts) {
            if (group->isActiveAndEnabled()) group->arrange();
        }
    }
}

}  // namespace platform::ui::detail
