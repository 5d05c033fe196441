#include "level/Key.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Key, "Key") {}
