/*
 * Switches the line's renderer off at creation, if one is set; the width and mesh filter are only
 * held here for other code to read.
 */
#include "level/CarvePoly.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace Kivo {

void CarvePoly::onCreate() {
    if (renderer) renderer->setEnabled(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CarvePoly, "CarvePoly") {
    type.field("meshFilter", &Kivo::CarvePoly::meshFilter);
    type.field("renderer", &Kivo::CarvePoly::renderer);
    type.field("width", &Kivo::CarvePoly::width);
}
