/*
 * Opens a hidden window, gives the current render world an OpenGL back-end and builds simple
 * scenes whose frames can be read back as pixels. SetUp has to succeed first, since frame() reads
 * through the back-end it stores. A test then adds a camera and squares, calls frame() to step the
 * world once and fetch the image, and compares single pixels with near().
 */
#include "tests/desktop/WindowFixture.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/backend/desktop/DesktopRunner.h"

namespace platform::desktop::test {

// Colours, if given, go one to a vertex: bottom left, top left, top right, bottom right. An empty
// list leaves the mesh without any.
std::shared_ptr<Mesh> squareMesh(std::vector<Color> colors) {
    auto mesh = Mesh::create("Square");
    mesh->setVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
    mesh->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    if (!colors.empty()) mesh->setColors(std::move(colors));
    // Clockwise as the camera sees it: bottom left, top left, top right.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Material> colored(const char* shader, Color color) {
    auto material = Material::create(Shader::find(shader));
    material->setColor(color);
    return material;
}

void WindowTest::SetUp() {
    WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    settings.width = kWidth;
    settings.height = kHeight;
    auto opened = DesktopWindow::open(settings);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a window.
    ASSERT_TRUE(opened.window) << opened.message;
    window = std::move(opened.window);
    auto backend = makeRenderer();
    // The render world takes ownership just below, so the plain pointer has to be fetched before
    // the move.
    gl = backend.get();
    RenderWorld::current()->setBackend(std::move(backend));
    RenderWorld::current()->setScreenSize(kWidth, kHeight);
}

Camera* WindowTest::camera(Color background, const std::string& name) {
    Object* o = Object::create(name);
    o->transform().setPosition({0.0f, 0.0f, -5.0f});
    auto* c = o->addComponent<Camera>();
    c->clearFlags = CameraClear::SolidColor;
    c->backgroundColor = background;
    c->orthographic = true;
    // Two units of height fill 48 pixels, so a square of size 1 covers 24 x 24 of them.
    c->orthographicSize = 1.0f;
    return c;
}

MeshRenderer* WindowTest::square(std::shared_ptr<Material> material, Vec3 position, float size, int layer) {
    Object* o = Object::create("Square");
    o->setLayer(layer);
    o->transform().setPosition(position);
    o->transform().setLocalScale({size, size, size});
    o->addComponent<MeshFilter>()->setSharedMesh(squareMesh());
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(material));
    return r;
}

std::shared_ptr<Texture> WindowTest::frame() {
    world.step();
    return gl->readFrame();
}

// u and v run from 0 to 1. At a width of 64, u = 0.5 gives column 32, and u = 1 would give 64,
// which the minimum pulls back to 63. Negative values are not clamped.
Color32 WindowTest::pixel(const Texture& image, float u, float v) const {
    const int x = std::min(image.width() - 1, static_cast<int>(u * static_cast<float>(image.width())));
    const int y = std::min(image.height() - 1, static_cast<int>(v * static_cast<float>(image.height())));
    return image.getPixel32(x, y);
}

::testing::AssertionResult near(Color32 actual, Color32 expected, int tolerance) {
    const bool ok =
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    // The braces turn each channel into an int, since a stream would print a byte as a character.
    auto print = [](std::ostream& out, Color32 c) -> std::ostream& {
        return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
    };
    auto failure = ::testing::AssertionFailure();
    std::ostringstream text;
    print(text, actual) << " is not ";
    print(text, expected);
    return failure << text.str();
}

}  // namespace platform::desktop::test
