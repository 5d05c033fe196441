#pragma once
// Marks a moving object that must not become walkable ground: a surface that ignores obstacles leaves the
// geometry of objects carrying one out of its builds. It carves nothing and agents do not steer around it.

#include "platform/object/Object.h"

namespace platform {

class NavObstacle : public Behaviour {};

}  // namespace platform
