/*
 * Registers the component by name, with no fields to load.
 */
#include "level/MyTree.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::MyTree, "MyTree") {}
