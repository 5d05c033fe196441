#pragma once
// Moves its object along a list of world points at a steady speed, once: the place it reached is kept, so
// a second Play goes on from there.

#include <vector>

#include "platform/assets/WiredEvent.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace Kivo {

class MovePath : public platform::Behaviour {
public:
    // Starts from the current point; with no points the path completes at once.
    void Play();
    void onFrame() override;

    bool Playing() const { return playing; }
    int MoveIndex() const { return moveIndex; }

    // Editor-set.
    float stepDistance = 0.01f;  // a point within this (3D) counts as reached
    float speed = 0.5f;
    std::vector<platform::Vec3> positions;
    platform::WiredEvent<> OnComplete;

private:
    void Complete();

    int moveIndex = 0;
    bool playing = false;
};

}  // namespace Kivo
