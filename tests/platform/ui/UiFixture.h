#pragma once
// A fresh engine with one screen-space canvas ("Canvas") over the default 1080 x 1920 screen, and a
// helper that places widgets in it. A widget at anchored position (0, 0) is centred on the screen's
// middle, (540, 960).

#include <gtest/gtest.h>

#include <string>

#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace platform::ui::test {

inline constexpr Vec2 kScreenMiddle{540.0f, 960.0f};

class UiTest : public platform::test::EngineTest {
protected:
    UiTest() : canvasObject(Object::create("Canvas")), canvas(canvasObject->addComponent<Canvas>()) {}

    // An object under parent (the canvas by default) with only a RectTransform.
    Object* panel(const std::string& name, Vec2 position = Vec2::zero(), Vec2 size = {100.0f, 100.0f},
                  Object* parent = nullptr) {
        Object* object = Object::create(name, parent ? parent : canvasObject);
        RectTransform& rect = RectTransform::of(*object);
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return object;
    }
    // The same with a T.
    template <class T>
    T* add(const std::string& name, Vec2 position = Vec2::zero(), Vec2 size = {100.0f, 100.0f},
           Object* parent = nullptr) {
        return panel(name, position, size, parent)->addComponent<T>();
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) world.step();
    }

    Object* canvasObject;
    Canvas* canvas;
};

}  // namespace platform::ui::test
