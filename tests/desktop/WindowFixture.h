#pragma once
// An engine drawing through the OpenGL back-end into a hidden window, for tests that look at pixels. The
// window outlives the engine, so the renderer's GPU objects go while their context is still current.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/GlRenderBackend.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace platform::desktop::test {

// A 1 x 1 square in the x-y plane around the origin, facing -Z (a camera behind it looking along +Z).
std::shared_ptr<Mesh> squareMesh(std::vector<Color> colors = {});

std::shared_ptr<Material> colored(const char* shader, Color color);

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;

    // A camera at z = -5 looking along +Z, orthographic with half-height 1 unless told otherwise.
    Camera* camera(Color background, const std::string& name = "Camera");
    // A renderer of the square at (x, y, z) scaled by `size`, on the given layer.
    MeshRenderer* square(std::shared_ptr<Material> material, Vec3 position = {}, float size = 1.0f,
                         int layer = 0);

    // Runs a frame and reads what it showed.
    std::shared_ptr<Texture> frame();
    Color32 pixel(const Texture& image, float u, float v) const;

    std::unique_ptr<DesktopWindow> window;  // declared first: it goes last
    platform::test::TestWorld world;
    GlRenderBackend* gl = nullptr;
};

// Colours within this many steps of 255 per channel count as equal.
::testing::AssertionResult near(Color32 actual, Color32 expected, int tolerance = 6);

}  // namespace platform::desktop::test
