#pragma once
// A developer's stand for capturing skin pictures: it holds the skin controller whose model would wear each
// skin in turn, and does nothing by itself.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class SkinController;

class AutoCaptureSkins : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<SkinController> skinController;
};

}  // namespace Kivo
