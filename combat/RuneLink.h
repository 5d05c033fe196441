#pragma once
// The chain drawn between the runes of a group, with a holder under each rune; once the group is spent it
// sinks 2 units into the ground and the line goes out.

#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class LineRenderer;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class RuneLink : public platform::Behaviour {
public:
    static constexpr float SinkDepth = 2.0f;

    // Draws the line through the pivots and puts a holder on each.
    void onCreate() override;
    void Break();

    // Editor-set.
    std::vector<platform::Ref<platform::Transform>> pivots;
    platform::Ref<platform::Object> runeHolderTemplate;
    platform::Ref<platform::LineRenderer> lineRenderer;
    float fallDuration = 2.0f;
};

}  // namespace Kivo
