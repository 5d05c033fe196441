#pragma once
// The key a level may hold; with one, the HUD shows the key slots. Its pick-up and flight to the HUD are
// still to come.

#include "platform/object/Component.h"

namespace Kivo {

class Key : public platform::Behaviour {};

}  // namespace Kivo
