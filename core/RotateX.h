#pragma once
// Spins its object about the local x axis. The angle is kept by the component itself and wraps only above
// 360, so a negative speed keeps counting down.

#include "platform/object/Object.h"

namespace Kivo {

class RotateX : public platform::Behaviour {
public:
    // Editor-set: degrees per second.
    float speed = 0.0f;
    float angle = 0.0f;

    void onFrame() override;
};

}  // namespace Kivo
