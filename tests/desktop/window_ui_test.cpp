/*
 * Checks the interface and the mouse and keyboard input through a real window, from the setup
 * calls down to the pixels read back. The drawing tests build canvases and widgets over a black
 * camera, draw a frame and sample colours at fractions of the picture. The input tests queue
 * hand-made SDL events, and their step() pumps that queue into the engine before running a frame,
 * after which the tests ask Input what that frame saw.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/UiDrawer.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/desktop/WindowFixture.h"

namespace platform::desktop::test {
namespace {

// A camera that clears to black, and screen-space canvases over it.
class WindowUi : public WindowTest {
protected:
    // Over black, a sampled colour is just the widget's colour times its alpha, which keeps the
    // expected values below easy to work out.
    void SetUp() override {
        WindowTest::SetUp();
        camera(Color::black());
    }
    Object* canvas(int order = 0) {
        Object* o = Object::create("Canvas");
        o->addComponent<ui::Canvas>()->setSortingOrder(order);
        return o;
    }
    // A picture filling its canvas unless given a rectangle.
    template <class T>
    T* widget(Object* parent, Color color, Vec2 size = Vec2::zero(), Vec2 anchor = {0.5f, 0.5f}) {
        Object* o = Object::create("Widget", parent);
        auto& rect = ui::RectTransform::of(*o);
        // A zero size stands for "fill the parent", and `anchor` is then ignored. Anchors at
        // opposite corners with no size delta make the rectangle follow its parent's size.
        if (size == Vec2::zero()) {
            rect.setAnchors(Vec2::zero(), Vec2::one());
            rect.setSizeDelta(Vec2::zero());
        } else {
            rect.setAnchors(anchor, anchor);
            // With the pivot equal to the anchor, the widget stays inside its canvas at the edges
            // too: anchor {1, 1} puts its top right corner on the canvas's.
            rect.setPivot(anchor);
            rect.setSizeDelta(size);
            rect.setAnchoredPosition(Vec2::zero());
        }
        auto* g = o->addComponent<T>();
        g->setColor(color);
        return g;
    }
};

TEST_F(WindowUi, CanvasesDrawBySortingOrderOverTheScene) {
    // The red widget is made before the green one, so red at the left sample comes from the canvas
    // order, 10 over 5, and not from the order the widgets were made in.
    Object* low = canvas(5);
    Object* high = canvas(10);
    widget<ui::Image>(high, Color::red(), {32, 48});  // the left half
    widget<ui::Image>(low, Color::green());
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.25f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.75f, 0.5f), Color32(0, 255, 0)));
}

TEST_F(WindowUi, PlainRectanglesAndTheirLabelsShareOneDrawAndKeepTheirColours) {
    Object* c = canvas();
    widget<ui::Image>(c, Color::red(), {16, 16}, {0.2f, 0.5f});
    widget<ui::Text>(c, Color::white(), {16, 16}, {0.5f, 0.5f})->setText("ok");
    widget<ui::Image>(c, Color(0, 1, 0, 0.5f), {16, 16}, {0.8f, 0.5f});
    // This second drawer only prepares passes so that the batches can be counted; the picture
    // checked below comes from frame().
    UiDrawer drawer(gl->glyphAtlas());
    std::vector<UiPass> passes;
    drawer.prepare(ui::collectDrawItems(), kWidth, kHeight, passes);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].pass.batches.size(), 1u);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.2f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.8f, 0.5f), Color32(0, 128, 0)));
}

// The alphas multiply to 0.5 * 0.5 = 0.25, and white at 0.25 over black gives 255 * 0.25, about
// 64.
TEST_F(WindowUi, CanvasGroupAlphaMultipliesDownTheTree) {
    Object* c = canvas();
    Object* group = Object::create("Group", c);
    ui::RectTransform::of(*group).setAnchors(Vec2::zero(), Vec2::one());
    group->addComponent<ui::CanvasGroup>()->setAlpha(0.5f);
    widget<ui::Image>(group, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(near(pixel(*frame(), 0.5f, 0.5f), Color32(64, 64, 64)));
}

TEST_F(WindowUi, AFilledImageShowsOnlyItsShare) {
    auto* bar = widget<ui::Image>(canvas(), Color::white());
    bar->setType(ui::ImageType::Filled);
    bar->setFillMethod(ui::FillMethod::Horizontal);
    bar->setFillAmount(0.5f);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.25f, 0.5f), Color32(255, 255, 255)));
    EXPECT_TRUE(near(pixel(*image, 0.75f, 0.5f), Color32(0, 0, 0)));
}

TEST_F(WindowUi, TextDrawsInItsRectangleInLatinAndCjk) {
    auto* label = widget<ui::Text>(canvas(), Color::white());
    label->setText("关卡 7");
    label->setFontSize(20);
    label->setAlignment(TextAnchor::MiddleCenter);
    auto image = frame();
    int lit = 0;
    // White text on black makes the red channel enough, and a count of bright pixels does not
    // depend on exact glyph shapes.
    for (Color32 p : image->pixels()) lit += p.r > 128;
    EXPECT_GT(lit, 40);
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.95f), Color32(0, 0, 0)));  // one centred line: the top stays dark
}

TEST_F(WindowUi, ARawImageShowsARenderTarget) {
    auto target = RenderTarget::create(8, 8);
    // The window's own camera clears to black, so blue at its centre can only have come through
    // the raw image.
    Camera* preview = camera(Color::blue(), "Preview");
    preview->setTargetTexture(target);
    preview->depth = -1;
    widget<ui::RawImage>(canvas(), Color::white())->setTexture(target);
    EXPECT_TRUE(near(pixel(*frame(), 0.5f, 0.5f), Color32(0, 0, 255)));
}

TEST_F(WindowUi, AResizeKeepsTheInterfaceAnchored) {
    widget<ui::Image>(canvas(), Color::red(), {8, 8}, {1.0f, 1.0f});  // the top right corner
    EXPECT_TRUE(near(frame()->getPixel32(kWidth - 2, kHeight - 2), Color32(255, 0, 0)));
    SDL_SetWindowSize(window->handle(), 100, 80);
    DesktopRunner::pumpEvents(world.engine(), *window);
    auto image = frame();
    // Compared with the window's own pixel width, not 100, because a scaled display can have more
    // pixels than window units.
    ASSERT_EQ(image->width(), window->pixelWidth());
    EXPECT_TRUE(near(image->getPixel32(image->width() - 2, image->height() - 2), Color32(255, 0, 0)));
    // The old corner must be black again, which shows that the square moved with the corner.
    EXPECT_TRUE(near(image->getPixel32(kWidth - 2, kHeight - 2), Color32(0, 0, 0)));
}

// Input from the window, as SDL reports it.
class WindowInput : public WindowTest {
protected:
    // SDL copies the event into its queue, where it waits until step() pumps it.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
    void mouseButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // The relative motion fields stay zero, so the drag distance the test expects has to come from
    // the two positions, 20 - 10 = 10.
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // Only the key's label is filled in and the scancode stays unknown, so a mapping by physical
    // position would not find the key.
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        push(e);
    }
    void step() {
        DesktopRunner::pumpEvents(world.engine(), *window);
        world.step();
    }
};

TEST_F(WindowInput, TheMouseIsTouchZeroAndPointerZeroInBottomLeftPixels) {
    // Down, held, moved, up: the touch phases of a drag.
    mouseButton(true, 10, 5);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::pointerDown(0));
    const Vec2 at = Input::pointerPosition();
    // SDL counts y down from the top while Input counts up from the bottom, and the half aims at
    // the pixel's centre: at scale 1 in a window 48 pixels high, y = 5 becomes 48 - 5.5 = 42.5.
    EXPECT_NEAR(at.x, 10.5f * window->pixelScaleX(), 1e-3f);
    EXPECT_NEAR(at.y, window->pixelHeight() - 5.5f * window->pixelScaleY(), 1e-3f);
    // No event is queued for this frame: the touch has to persist by itself and turn from Began to
    // Stationary.
    step();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::pointerHeld(0));
    mouseMove(20, 5);
    step();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::touch(0).deltaPosition.x, 10.0f * window->pixelScaleX(), 1e-3f);
    mouseButton(false, 20, 5);
    step();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::pointerUp(0));
}

TEST_F(WindowInput, EscapeIsTheBackKeyAndLettersFollowTheirLabels) {
    key(SDLK_ESCAPE, true);
    key(SDLK_u, true);
    step();
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::keyDown(KeyCode::U));
    // The releases go into a frame of their own, so the press and the release are each seen
    // separately.
    key(SDLK_ESCAPE, false);
    key(SDLK_u, false);
    step();
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::keyUp(KeyCode::U));
}

}  // namespace
}  // namespace platform::desktop::test
