#pragma once
// A poly-line of cut points: its Carve children, in hierarchy order, joined by bands `width` wide.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class MeshFilter;
class Renderer;
}  // namespace platform

namespace Kivo {

class CarvePoly : public platform::Behaviour {
public:
    // Hides the editor's display of the line.
    void onCreate() override;

    float Width() const { return width; }

    // Editor-set.
    platform::Ref<platform::MeshFilter> meshFilter;
    platform::Ref<platform::Renderer> renderer;
    float width = 0.8f;
};

}  // namespace Kivo
