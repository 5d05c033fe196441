#pragma once
// A dead enemy's ragdoll, to which weapons attach their death effects: guards, gunmen and bosses.

namespace platform {
class Object;
}

namespace Kivo {

class IDeadGo {
public:
    virtual ~IDeadGo() = default;

    // The ragdoll's root part; null without one.
    virtual platform::Object* DeadGo() = 0;
};

}  // namespace Kivo
