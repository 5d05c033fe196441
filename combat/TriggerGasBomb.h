#pragma once
// Marks what sets a gas barrel off on contact, whatever its speed: the babies' bullets and stars.

#include "platform/object/Component.h"

namespace Kivo {

class TriggerGasBomb : public platform::Behaviour {};

}  // namespace Kivo
