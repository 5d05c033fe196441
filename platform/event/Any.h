#pragma once
// The boxed payload that travels through untyped channels: the event bus's one-argument handlers and the
// object handed to a freshly made template's set-up. Empty means "no payload".

#include <any>

namespace platform {

using Any = std::any;

}  // namespace platform
