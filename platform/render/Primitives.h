#pragma once
// The engine's built-in meshes, shaped like the original editor's: a unit cube, a 1 x 1 quad in the x-z
// plane facing up, a 10 x 10 plane, a sphere of radius 0.5, and a cylinder and a capsule 2 high with radius
// 0.5, all centred on the origin. Each has normals and uv; every triangle faces outwards (clockwise seen
// from outside).

#include <memory>

#include "platform/render/Mesh.h"

namespace platform::primitives {

std::shared_ptr<Mesh> cube();
std::shared_ptr<Mesh> quad();
std::shared_ptr<Mesh> plane();
std::shared_ptr<Mesh> sphere();
std::shared_ptr<Mesh> cylinder();
std::shared_ptr<Mesh> capsule();

}  // namespace platform::primitives
