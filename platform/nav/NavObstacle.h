#pragma once
// Marks a moving object that must not become walkable ground: a surface that ignores obstacles leaves the
// geometry of objects carrying one out of its builds. It carves nothing and agents do not steer around it.

#include "platform/object/Object.h"

namespace platform {

namespace detail {
class NavWorld;
}

class NavObstacle : public Behaviour {
public:
    void onCreate() override;
    void onDestroy() override;

private:
    detail::NavWorld* world_ = nullptr;
};

}  // namespace platform
