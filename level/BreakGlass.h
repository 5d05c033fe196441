#pragma once
// Marks what breaks a glass wall it runs into (a ball the babies kick).

#include "platform/object/Component.h"

namespace Kivo {

class BreakGlass : public platform::Behaviour {};

}  // namespace Kivo
