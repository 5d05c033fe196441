#include "level/TriggerComponent.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::TriggerComponent, "TriggerComponent") {}
