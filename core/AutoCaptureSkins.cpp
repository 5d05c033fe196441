#include "core/AutoCaptureSkins.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "screens/SkinController.h"

MEADOWRAID_TYPE(Kivo::AutoCaptureSkins, "AutoCaptureSkins") {
    type.field("skinController", &Kivo::AutoCaptureSkins::skinController);
}
