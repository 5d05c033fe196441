#pragma once
// Calling an operation by name on whatever an object carries: state toggles, animation events. Every
// component of the object that registers the operation gets the call, enabled or not, in component
// order; an object inactive in the hierarchy gets nothing.

#include <string_view>

#include "platform/assets/TypeRegistry.h"

namespace platform {

class Object;

// True when at least one component took the call. With requireReceiver, an active object with no taker
// is an error line. A taker whose parameter does not fit `arg` is skipped with a warning.
bool sendNamedMessage(Object& object, std::string_view name, const OperationArg& arg = {},
                      bool requireReceiver = false);

}  // namespace platform
