#pragma once
// A marker content places on an object; it has no behaviour of its own.

#include "platform/object/Object.h"

namespace Kivo {

class UISwipeDectect : public platform::Behaviour {};

}  // namespace Kivo
