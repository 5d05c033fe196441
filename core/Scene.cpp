/*
 * Registers Scene with what SceneBase registers, adding nothing of its own.
 */
#include "core/Scene.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Scene, "Scene") {
    type.inherits<Kivo::SceneBase>();
}
