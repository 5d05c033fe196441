#include "combat/Suicideman.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Suicideman, "Suicideman") {}
