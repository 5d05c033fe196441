// Ray casts against a level-sized scene: 300 colliders (walls, turned blocks, props, pickups, a ground mesh)
// on a 60 x 60 field, rays of sight length cast from head height in near-horizontal directions.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace platform;

// The ground counts as one of these, so the loop in buildLevel starts at 1 and adds the other 299.
constexpr int kColliders = 300;
constexpr float kField = 60.0f;

// Vertices go in row by row along x, cells + 1 to a row, and the index step below relies on that
// order. With 20 cells the step is 3, giving 441 vertices and 800 triangles.
std::shared_ptr<CollisionMesh> groundGrid(int cells) {
    auto mesh = std::make_shared<CollisionMesh>();
    const float step = kField / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.push_back(Vec3(static_cast<float>(x) * step, 0, static_cast<float>(z) * step));
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Corners of one cell: b is a step along x, c a step along z, d both. With 20 cells, x
            // = 2 and z = 1 give 23, 24, 44 and 45. Both triangles share the diagonal a to d and
            // are wound alike.
            const int a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            for (int i : {a, c, d, a, d, b}) mesh->indices.push_back(i);
        }
    }
    return mesh;
}

void buildLevel(std::mt19937& rng) {
    std::uniform_real_distribution<float> across(0.0f, kField), unit(0.0f, 1.0f);
    Object::create("ground")->addComponent<MeshCollider>()->setMesh(groundGrid(20));
    for (int i = 1; i < kColliders; ++i) {
        Object* o = Object::create("c");
        o->transform().setPosition(Vec3(across(rng), 1.0f, across(rng)));
        // The index picks the shape, not the generator, so the mix is fixed: 119 solid boxes and
        // 60 each of spheres, capsules and triggers.
        switch (i % 5) {
            case 0:
            case 1: {  // walls and blocks, some turned
                auto* box = o->addComponent<BoxCollider>();
                box->setSize(Vec3(0.5f + 4.0f * unit(rng), 2.0f, 0.5f + unit(rng)));
                o->transform().setRotation(Quat::euler(0, 360.0f * unit(rng), 0));
                break;
            }
            case 2:
                o->addComponent<SphereCollider>()->setRadius(0.3f + 0.5f * unit(rng));
                break;
            case 3:
                o->addComponent<CapsuleCollider>();
                break;
            default: {  // pickups and pads
                auto* pad = o->addComponent<BoxCollider>();
                pad->setTrigger(true);
                o->setLayer(14);
                break;
            }
        }
    }
}

void BM_Raycasts(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::registerScene("Bench", {});
    SceneLoader::loadFirst("Bench");
    // The same generator places the colliders and then draws the rays, so one more draw in
    // buildLevel changes every ray too.
    std::mt19937 rng(7);
    buildLevel(rng);
    engine.runFrame(0.02);

    std::uniform_real_distribution<float> across(0.0f, kField), turn(-1.0f, 1.0f), tilt(-0.1f, 0.1f);
    struct Cast {
        Vec3 origin;
        Vec3 direction;
    };
    std::vector<Cast> casts(static_cast<std::size_t>(state.range(0)));
    // Drawn before timing starts. A tilt of -0.1 with a turn of 1 falls from height 1 to the
    // ground after 10 units, within the 20 allowed.
    for (Cast& c : casts) c = {Vec3(across(rng), 1.0f, across(rng)), Vec3(turn(rng), tilt(rng), turn(rng))};

    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const Cast& c : casts)
            hits += Physics::raycast(c.origin, c.direction, hit, 20.0f, LayerMask::everything());
    }
    benchmark::DoNotOptimize(hits);
    // Counts rays rather than passes, so the reported rate is rays per second while the time is
    // for a whole batch.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raycasts)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
