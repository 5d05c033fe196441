#pragma once
// A marker on a drone's parts; it does nothing.

#include "platform/object/Component.h"

namespace Kivo {

class SimpleDroneState : public platform::Behaviour {};

}  // namespace Kivo
