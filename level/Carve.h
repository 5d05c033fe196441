#pragma once
// A single cut point placed in the editor: its world position is the centre and half its local scale x the
// radius. A carve poly-line joins its Carve children.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class SpriteRenderer;
}

namespace Kivo {

class Carve : public platform::Behaviour {
public:
    // Hides the editor's marker picture.
    void onCreate() override;

    float Radius() const;

    // Editor-set.
    platform::Ref<platform::SpriteRenderer> circle;
};

}  // namespace Kivo
