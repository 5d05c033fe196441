#pragma once
// Marks a decorative animal model standing on the field; it does nothing by itself.

#include "platform/object/Component.h"

namespace Kivo {

class LandAnimal : public platform::Behaviour {};

}  // namespace Kivo
