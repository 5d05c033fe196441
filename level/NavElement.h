#pragma once
// Marks static navigation geometry (floors, walls) that the local navigation updates must see: at level
// creation every marked object moves under the driver's collection root.

#include "platform/object/Component.h"

namespace Kivo {

class NavElement : public platform::Behaviour {};

}  // namespace Kivo
