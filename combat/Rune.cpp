#include "combat/Rune.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Rune, "Rune") {}
