#pragma once
// A fresh engine with one navigation surface at the origin (the game's settings: 0.05 voxels, tiles of
// 64 voxels, 3.2 units), and helpers that lay flat walkable rectangles and agents on it.

#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/math/Vec3.h"
#include "platform/nav/Nav.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"
#include "tests/support/TestWorld.h"

namespace platform::test {

// A flat rectangle from min to max on the ground plane at height y, as two triangles facing up, in the
// frame of an object standing at its centre.
inline NavSourceMesh* addGround(const std::string& name, Vec3 min, Vec3 max, Object* parent = nullptr) {
    Object* o = Object::create(name, parent);
    const Vec3 c = (min + max) * 0.5f;
    o->transform().setPosition(c);
    const float hx = (max.x - min.x) * 0.5f, hz = (max.z - min.z) * 0.5f;
    auto* mesh = o->addComponent<NavSourceMesh>();
    mesh->setMesh({{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}}, {0, 1, 2, 0, 2, 3});
    return mesh;
}

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        Object* o = Object::create("NavSurface");
        surface = o->addComponent<NavSurface>();
        surface->setSettings({});
    }

    Object& surfaceObject() { return surface->object(); }
    NavSourceMesh* ground(const std::string& name, Vec3 min, Vec3 max) {
        return addGround(name, min, max, &surfaceObject());
    }
    NavAgent* agentAt(const std::string& name, Vec3 position, float speed = 1.0f) {
        Object* o = Object::create(name);
        o->transform().setPosition(position);
        auto* agent = o->addComponent<NavAgent>();
        agent->setRadius(0.05f);
        agent->setSpeed(speed);
        agent->setAcceleration(100.0f);
        agent->setAngularSpeed(0.0f);
        return agent;
    }
    // Runs frames of 1/60 s until `done` holds or the time is up; true when it held.
    template <class Done>
    bool runUntil(Done done, double seconds = 10.0) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60.0); ++frames) {
            if (done()) return true;
            world.step();
        }
        return done();
    }

    log::Capture logs;
    TestWorld world;
    NavSurface* surface = nullptr;
};

}  // namespace platform::test
