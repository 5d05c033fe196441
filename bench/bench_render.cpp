// One frame of a level-sized scene prepared for the GPU by the desktop renderer: 2,000 draw items (grass
// tufts, blocks, tinted obstacles, view cones, sprites, lines, labels) drawn by one camera, and 300 interface
// widgets over them. The time is the main thread's CPU time for the render step (draw lists, interface
// layout and the frame packet handed to the render thread), without the render thread's GL work or the
// wait for it; "engine_share" is the part of it the engine's own draw lists and interface items and
// geometry take, measured again on their own. With every GL call on the render thread it comes out near 1:
// what is left is copying the packet and handing it over.
// Needs a display (under Xvfb in CI); without one it reports an error and measures nothing.
#include <benchmark/benchmark.h>
#include <time.h>

#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/GlRenderBackend.h"
#include "platform/backend/desktop/UiDrawer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::shared_ptr<Material> material(const char* shader, Color color) {
    auto m = Material::create(Shader::find(shader));
    m->setColor(color);
    return m;
}

MeshRenderer* meshObject(Vec3 at, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat,
                         float scale = 1.0f) {
    Object* o = Object::create("Item");
    o->transform().setPosition(at);
    o->transform().setLocalScale({scale, scale, scale});
    o->addComponent<MeshFilter>()->setSharedMesh(mesh);
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(mat);
    return r;
}

// The counts add up to 2,000 draw items.
void buildLevel() {
    Object* eye = Object::create("Camera");
    eye->transform().setPosition({0, 8, -6});
    eye->transform().setEulerAngles({45, 0, 0});
    eye->addComponent<Camera>()->clearFlags = CameraClear::SolidColor;
    auto cube = primitives::cube();
    auto quad = primitives::quad();
    auto grass = material("grass", Color(0.3f, 0.7f, 0.3f));
    for (int i = 0; i < 1200; ++i)
        meshObject({(i % 40) * 0.12f - 2.4f, 0, (i / 40) * 0.3f}, quad, grass, 0.1f);
    std::vector<std::shared_ptr<Material>> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(material("lit", Color(0.1f * i, 0.5f, 0.8f)));
    for (int i = 0; i < 400; ++i)
        meshObject({(i % 20) * 0.3f - 3, 0.2f, (i / 20) * 0.5f}, cube, blocks[i % 8], 0.2f);
    auto obstacle = material("lit", Color::white());
    for (int i = 0; i < 200; ++i) {
        PropertyBlock tint;
        tint.setColor("_Color", Color(1, 0.1f * (i % 10), 0, 1));
        meshObject({(i % 10) * 0.5f - 2.5f, 0.3f, 2 + (i / 10) * 0.4f}, cube, obstacle, 0.25f)
            ->setPropertyBlock(tint);
    }
    auto cone = material("cone", Color(1, 1, 0, 0.4f));
    for (int i = 0; i < 100; ++i) meshObject({(i % 10) - 5.0f, 0.05f, (i / 10) * 1.0f}, quad, cone, 1.5f);
    auto picture = Sprite::fromTexture(Texture::create(16, 16, Color32(255, 255, 255)));
    for (int i = 0; i < 50; ++i) {
        auto* s = Object::create("Sprite")->addComponent<SpriteRenderer>();
        s->setSprite(picture);
        s->transform().setPosition({(i % 10) * 0.5f, 1, (i / 10) * 1.0f});
    }
    for (int i = 0; i < 30; ++i) {
        auto* l = Object::create("Line")->addComponent<LineRenderer>();
        l->setPositions({{-2, 0.1f, i * 0.3f}, {0, 0.1f, i * 0.3f + 0.5f}, {2, 0.1f, i * 0.3f}});
        l->startWidth = l->endWidth = 0.05f;
    }
    for (int i = 0; i < 20; ++i) {
        auto* t = Object::create("Label")->addComponent<TextMesh>();
        std::string text = "+";
        text += std::to_string(i * 10);
        text += " 关卡";
        t->setText(std::move(text));
        t->characterSize = 0.2f;
        t->transform().setPosition({(i % 5) - 2.0f, 1.5f, (i / 5) * 1.0f});
    }
}

// A HUD and a shop-like grid: 200 images (a quarter of them filled bars) and 100 labels.
void buildInterface() {
    Object* canvas = Object::create("Canvas");
    canvas->addComponent<ui::Canvas>();
    for (int i = 0; i < 300; ++i) {
        Object* o = Object::create("Widget", canvas);
        auto& rect = ui::RectTransform::of(*o);
        rect.setSizeDelta({40, 24});
        rect.setAnchoredPosition(
            {static_cast<float>((i % 12) * 44 - 250), static_cast<float>((i / 12) * 30 - 400)});
        if (i % 3 == 2) {
            auto* t = o->addComponent<ui::Text>();
            std::string text = "x";
            text += std::to_string(i);
            t->setText(std::move(text));
        } else {
            auto* image = o->addComponent<ui::Image>();
            image->setColor(Color(0.2f, 0.6f, 1.0f, 0.8f));
            if (i % 4 == 0) {
                image->setType(ui::ImageType::Filled);
                image->setFillMethod(ui::FillMethod::Horizontal);
                image->setFillAmount(0.6f);
            }
        }
    }
}

void BM_DesktopFramePrepare(benchmark::State& state) {
    log::setEcho(false);
    desktop::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    auto opened = desktop::DesktopWindow::open(settings);
    if (!opened.window) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    double engine = 0.0;
    double total = 0.0;
    {
        Engine e;
        SceneLoader::registerScene("Bench", {});
        SceneLoader::loadFirst("Bench");
        auto backend = desktop::makeRenderer();
        desktop::GlRenderBackend& gl = *backend;
        RenderWorld& world = *RenderWorld::current();
        world.setBackend(std::move(backend));
        world.setScreenSize(std::getenv("BENCH_W") ? std::atoi(std::getenv("BENCH_W")) : 540,
                            std::getenv("BENCH_H") ? std::atoi(std::getenv("BENCH_H")) : 960);
        buildLevel();
        buildInterface();
        world.renderFrame();  // uploads the meshes and fills the glyph atlas once
        gl.finish();
        // A picture of the scene, for comparing the renderer's output before and after a change.
        if (const char* path = std::getenv("BENCH_CAPTURE")) gl.capture(path);
        CameraView view;
        view.worldToCamera = Camera::mainCamera() ? Camera::mainCamera()->worldToCameraMatrix() : Mat4{};
        for (Renderer* r : world.renderers()) view.renderers.push_back(r);
        desktop::PreparedPass pass;
        desktop::UiDrawer ui(gl.glyphAtlas());
        std::vector<desktop::UiPass> uiPasses;
        for (auto _ : state) {
            const double t0 = threadSeconds();
            world.renderFrame();
            const double t1 = threadSeconds();
            // The render thread draws the frame meanwhile; waiting for it costs this thread nothing.
            gl.finish();
            const double e0 = threadSeconds();
            gl.drawListBuilder().build(view, 0, pass);
            ui.prepare(ui::collectDrawItems(), 540, 960, uiPasses);
            const double e1 = threadSeconds();
            state.SetIterationTime(t1 - t0);
            total += t1 - t0;
            engine += e1 - e0;
        }
        state.counters["draw_items"] = static_cast<double>(view.renderers.size());
        state.counters["batches"] = static_cast<double>(pass.batches.size());
        state.counters["widgets"] = static_cast<double>(ui::collectDrawItems().size());
    }
    state.counters["engine_share"] = total > 0.0 ? engine / total : 0.0;
}
BENCHMARK(BM_DesktopFramePrepare)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
