// One pointer event into a UI tree of N widgets: the frame that takes it (the press and release of a
// finger over a grid of buttons, each landing on a different button) in a scene with nothing else.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// Panels of ten widgets each: a background image, three buttons with labels, three icons.
void buildTree(int widgets) {
    Object* canvas = Object::create("Canvas");
    canvas->addComponent<ui::Canvas>();
    int panels = widgets / 10;
    for (int p = 0; p < panels; ++p) {
        Object* panel = Object::create("Panel", canvas);
        ui::RectTransform& rect = ui::RectTransform::of(*panel);
        rect.setSizeDelta({1000, 180});
        rect.setAnchoredPosition({0, 900.0f - static_cast<float>(p % 10) * 190.0f});
        panel->addComponent<ui::Image>();
        for (int b = 0; b < 3; ++b) {
            Object* button = Object::create("Button", panel);
            ui::RectTransform::of(*button).setAnchoredPosition({-300.0f + static_cast<float>(b) * 300.0f, 0});
            button->addComponent<ui::Image>();
            button->addComponent<ui::Button>();
            Object* label = Object::create("Label", button);
            label->addComponent<ui::Text>()->setRaycastTarget(false);
            Object* icon = Object::create("Icon", panel);
            ui::RectTransform& iconRect = ui::RectTransform::of(*icon);
            iconRect.setSizeDelta({40, 40});
            iconRect.setAnchoredPosition({-420.0f + static_cast<float>(b) * 300.0f, 60});
            icon->addComponent<ui::Image>()->setRaycastTarget(false);
        }
    }
}

void BM_UiPointerEvent(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::registerScene("Bench", {});
    SceneLoader::loadFirst("Bench");
    buildTree(static_cast<int>(state.range(0)));
    engine.runFrame(1.0 / 60.0);
    int i = 0;
    for (auto _ : state) {
        int target = i / 2;  // pressed in one frame, released (a click) in the next
        Vec2 at{240.0f + static_cast<float>(target % 3) * 300.0f,
                1860.0f - static_cast<float>((target / 3) % 10) * 190.0f};
        Input::feedPointerPosition(at);
        Input::feedPointerButton(0, i % 2 == 0);
        engine.runFrame(1.0 / 60.0);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiPointerEvent)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
