// One guard's view cone for one frame: the sight query (15 rays near the ground) and the rebuild of the
// drawn sector (16 rays plus 5 per wall edge, then the mesh arrays), in a small walled yard with a baby and
// a corpse outside the cone's reach.
#include <benchmark/benchmark.h>

#include "combat/ArcView.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"

namespace {

using platform::Vec3;

constexpr int kBaby = 10;
constexpr int kBlock = 17;
constexpr int kCorpse = 23;

void Box(int layer, Vec3 center, Vec3 size) {
    platform::Object* o = platform::Object::create("Box");
    o->setLayer(layer);
    o->transform().setPosition(center);
    o->addComponent<platform::BoxCollider>()->setSize(size);
}

// Walls on both sides cut the sector's flanks at different distances and a post in the middle makes two
// more edges; the baby and the corpse stand beyond the rays, so every sight ray runs its full length.
void BuildYard() {
    Box(kBlock, Vec3(-2.0f, 0.6f, 2.0f), Vec3(2.0f, 1.2f, 0.2f));
    Box(kBlock, Vec3(2.5f, 0.6f, 3.5f), Vec3(2.0f, 1.2f, 0.2f));
    Box(kBlock, Vec3(0.0f, 0.6f, 2.5f), Vec3(0.3f, 1.2f, 0.3f));
    Box(kBlock, Vec3(0.0f, 0.6f, -3.0f), Vec3(8.0f, 1.2f, 0.2f));
    Box(kBaby, Vec3(0.5f, 0.3f, 6.0f), Vec3(0.3f, 0.6f, 0.3f));
    Box(kCorpse, Vec3(-1.0f, 0.1f, 6.5f), Vec3(0.6f, 0.2f, 0.3f));
}

Kivo::ArcView* MakeCone() {
    platform::Object* o = platform::Object::create("Cone");
    o->transform().setPosition(Vec3(0, 0.6f, 0));
    auto* cone = o->addComponent<Kivo::ArcView>();
    cone->hitLayer = platform::LayerMask::fromLayers({kBaby, kBlock, kCorpse});
    cone->wallLayer = platform::LayerMask::fromLayers({kBlock});
    platform::Object* drawing = platform::Object::create("ConeMesh", o);
    drawing->addComponent<platform::MeshFilter>();
    cone->viewRender = drawing->addComponent<platform::MeshRenderer>();
    return cone;
}

void BM_ConeFrame(benchmark::State& state) {
    platform::log::setEcho(false);
    platform::Engine engine;
    platform::SceneLoader::registerScene("Bench", {});
    platform::SceneLoader::loadFirst("Bench");
    BuildYard();
    Kivo::ArcView* cone = MakeCone();
    engine.runFrame(1.0 / 60.0);  // starts the cone, which makes its mesh
    auto* filter = cone->viewRender->getComponent<platform::MeshFilter>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(cone->InSideByRay());
        cone->onLateFrame();
    }
    state.counters["outline"] = static_cast<double>(filter->sharedMesh()->vertexCount() - 1);
}
BENCHMARK(BM_ConeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
