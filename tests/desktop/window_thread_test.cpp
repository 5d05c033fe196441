// The renderer draws on its own thread, a frame behind the game at most: what the game changes or frees
// after handing a frame over must not reach that frame, and reading the picture waits for it.
#include <gtest/gtest.h>

#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "tests/desktop/WindowFixture.h"

namespace platform::desktop::test {
namespace {

class WindowThread : public WindowTest {
protected:
    // A square showing a 2 x 2 picture of one colour.
    MeshRenderer* picture(Color32 color) {
        texture = Texture::create(2, 2, color);
        auto material = colored("unlit", Color::white());
        material->setMainTexture(texture);
        return square(std::move(material));
    }

    std::shared_ptr<Texture> texture;
};

constexpr Color kSky(0.2f, 0.4f, 0.6f);
constexpr Color32 kSky32(51, 102, 153);

TEST_F(WindowThread, AReadAfterNFramesShowsTheNth) {
    // Each frame a different grey, so a frame behind (or ahead) would show.
    Camera* c = camera(Color::black());
    for (int frames : {1, 2, 5}) {
        for (int i = 1; i <= frames; ++i) {
            c->backgroundColor = Color(0.1f * static_cast<float>(i), 0.0f, 0.0f);
            world.step();
        }
        auto image = gl->readFrame();
        ASSERT_TRUE(image);
        const auto red = static_cast<std::uint8_t>(std::lround(25.5 * frames));
        EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(red, 0, 0), 2)) << frames << " frames";
    }
}

TEST_F(WindowThread, ATextureChangedWhileItsFrameIsDrawnShowsInTheNextFrame) {
    camera(kSky);
    picture(Color32(255, 0, 0));
    world.step();
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) texture->setPixel(x, y, Color32(0, 0, 255));
    }
    auto drawn = gl->readFrame();
    EXPECT_TRUE(near(pixel(*drawn, 0.5f, 0.5f), Color32(255, 0, 0)));
    auto next = frame();
    EXPECT_TRUE(near(pixel(*next, 0.5f, 0.5f), Color32(0, 0, 255)));
}

TEST_F(WindowThread, AMeshAndTextureFreedWhileTheirFrameIsDrawnStillShowInIt) {
    camera(kSky);
    MeshRenderer* shown = picture(Color32(0, 255, 0));
    world.step();
    // The last references go: the frame in flight has its own copies.
    texture.reset();
    shown->sharedMaterial()->setMainTexture(nullptr);
    shown->object().getComponent<MeshFilter>()->setSharedMesh(Mesh::create("Empty"));
    auto drawn = gl->readFrame();
    EXPECT_TRUE(near(pixel(*drawn, 0.5f, 0.5f), Color32(0, 255, 0)));
    auto next = frame();
    EXPECT_TRUE(near(pixel(*next, 0.5f, 0.5f), kSky32));
}

TEST_F(WindowThread, ARendererEndedWithAFrameInFlightHandsTheContextOnToTheNext) {
    camera(kSky);
    square(colored("unlit", Color::red()));
    world.step();
    // Ending the renderer draws its last frame and gives the one context back for the next to take.
    RenderWorld::current()->setBackend(std::make_unique<NullRenderBackend>());
    auto next = makeRenderer();
    gl = next.get();
    RenderWorld::current()->setBackend(std::move(next));
    auto image = frame();
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(255, 0, 0)));
}

}  // namespace
}  // namespace platform::desktop::test
