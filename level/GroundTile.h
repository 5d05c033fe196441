#pragma once
// A piece of ground whose texture repeats at a fixed world size, however the piece is scaled.

#include <memory>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Renderer;
}

namespace Kivo {

class FloatData;

class GroundTile : public platform::Behaviour {
public:
    // Tiles the main texture: its scale becomes the piece's world scale (x, z) times the ground size.
    void onStart() override;
    // The ground's colour.
    void SetColor(platform::Color color);

    // Editor-set.
    platform::Ref<platform::Renderer> renderer;
    std::shared_ptr<FloatData> groundSize;
    bool editorUsingTexture = true;  // the editor's preview only
};

}  // namespace Kivo
