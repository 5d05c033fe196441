/*
 * Tests the baking of instanced draws into one flat list of world-space vertices and indices, and
 * that a later update redoes only what differs from the one before. The fixture holds the mesh,
 * its generation number and the instances, and update() hands them to the bake. The bake remembers
 * its last input and result between calls and answers with the range of vertices it rewrote. A
 * test that needs a full first bake therefore has to begin with a new InstanceBake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend/desktop/InstanceBake.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"

namespace platform::desktop {
namespace {

// A triangle in the x-y plane facing -Z, and the instances drawing it.
class Bake : public ::testing::Test {
public:  // the cases below change the fixture through a reference
    GpuInstance instance(Vec3 at, Quat turn = Quat::identity(), Color tint = Color::white()) const {
        GpuInstance in;
        const Mat4 model = Mat4::trs(at, turn, Vec3::one());
        std::memcpy(in.model, model.m, sizeof(in.model));
        const float rgba[4] = {tint.r, tint.g, tint.b, tint.a};
        std::copy_n(rgba, 4, in.tint);
        return in;
    }
    // The generation is how the bake learns of a new mesh upload: raising it forces a full bake
    // even when the vertices are the same.
    InstanceBake::Change update() { return bake.update({vertices, triangles, generation}, instances); }
    Vec3 position(std::size_t i) const {
        const float* p = bake.vertices()[i].vertex.position;
        return {p[0], p[1], p[2]};
    }

    std::vector<GpuVertex> vertices = {
        {{0, 0, 0}, {0, 0, -1}, {0, 0}, {0.5f, 0}, {255, 0, 0, 255}},
        {{0, 1, 0}, {0, 0, -1}, {0, 1}, {0.5f, 0}, {0, 255, 0, 255}},
        {{1, 1, 0}, {0, 0, -1}, {1, 1}, {0.5f, 0}, {0, 0, 255, 255}},
    };
    std::vector<std::uint32_t> triangles = {0, 1, 2};
    std::uint64_t generation = 1;
    std::vector<GpuInstance> instances;
    InstanceBake bake;
};

TEST_F(Bake, EachInstanceIsItsVerticesInWorldSpaceWithItsTint) {
    instances = {instance({10, 0, 0}), instance({0, 0, 5}, Quat::euler(0, 90, 0), Color::red())};
    update();
    ASSERT_EQ(bake.vertices().size(), 6u);
    // Baked vertices run instance by instance, three each, so 2 is the first instance's last
    // corner: (1, 1, 0) moved by (10, 0, 0). Index 5 is the same corner of the second.
    EXPECT_LT((position(2) - Vec3(11, 1, 0)).magnitude(), 1e-5f);
    // Turned a quarter round y: x becomes -z, and the normal turns with it.
    EXPECT_LT((position(5) - Vec3(0, 1, 4)).magnitude(), 1e-5f);
    // The mesh normal (0, 0, -1) is turned but not moved, which gives (-1, 0, 0).
    const float* normal = bake.vertices()[5].vertex.normal;
    EXPECT_LT((Vec3(normal[0], normal[1], normal[2]) - Vec3(-1, 0, 0)).magnitude(), 1e-5f);
    const BakedVertex& v = bake.vertices()[4];
    EXPECT_EQ(v.tint[0], 1.0f);
    EXPECT_EQ(v.tint[1], 0.0f);
    EXPECT_EQ(v.vertex.uv[1], 1.0f);  // what the instance does not move stays the mesh's
    EXPECT_EQ(v.vertex.uv2[0], 0.5f);
    EXPECT_EQ(v.vertex.color[1], 255);
    // The second instance's indices are the mesh's plus 3, so a single draw covers both.
    EXPECT_EQ(bake.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(bake.indexCount(), 6u);
}

TEST_F(Bake, OnlyWhatChangedIsBakedAgain) {
    // One edit to an already baked list of three instances, and the change the next update must
    // report. The edit is a plain function pointer, so its lambda captures nothing and gets the
    // fixture as an argument.
    struct Case {
        const char* what;
        void (*change)(Bake&);
        std::size_t firstVertex;
        std::size_t vertexCount;
        bool indicesGrew;
    };
    // Ranges count vertices: the second instance starts at 3 and an appended fourth at 9. Removing
    // the last rewrites nothing.
    const Case cases[] = {
        {"nothing", [](Bake&) {}, 0, 0, false},
        {"the second moves",
         [](Bake& b) {
             b.instances[1] = b.instance({3, 3, 3});
         },
         3, 3, false},
        {"the first is tinted", [](Bake& b) { b.instances[0].tint[2] = 0.5f; }, 0, 3, false},
        {"one more",
         [](Bake& b) {
             b.instances.push_back(b.instance({7, 0, 0}));
         },
         9, 3, true},
        {"one fewer", [](Bake& b) { b.instances.pop_back(); }, 0, 0, false},
        {"the mesh was uploaded again", [](Bake& b) { ++b.generation; }, 0, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so generation, instances and bake are all reset. The first
        // update then bakes everything, leaving the second to report the edit alone.
        generation = 1;
        instances = {instance({0, 0, 0}), instance({1, 0, 0}), instance({2, 0, 0})};
        bake = InstanceBake();
        update();
        c.change(*this);
        const InstanceBake::Change change = update();
        EXPECT_EQ(change.firstVertex, c.firstVertex);
        EXPECT_EQ(change.vertexCount, c.vertexCount);
        EXPECT_EQ(change.indicesGrew, c.indicesGrew);
        // The index count follows the current instances even when nothing was baked: after a
        // removal it is 6.
        EXPECT_EQ(bake.indexCount(), instances.size() * 3);
    }
}

}  // namespace
}  // namespace platform::desktop
