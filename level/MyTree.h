#pragma once
// A point of the quadtree demo: its object's position is the stored point.

#include "platform/object/Object.h"

namespace Kivo {

class MyTree : public platform::Behaviour {};

}  // namespace Kivo
