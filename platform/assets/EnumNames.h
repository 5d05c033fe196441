#pragma once
// Names of an enumeration's values as content writes them. Kept apart from the field machinery, so the
// header that declares an enumeration can name its values without pulling that in.

#include <span>

namespace platform {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

}  // namespace platform

// In the enumeration's own namespace (found by argument-dependent lookup):
//     MEADOWRAID_ENUM(BossKind, {"Gun", BossKind::Gun}, {"Boom", BossKind::Boom})
#define MEADOWRAID_ENUM(E, ...)                                              \
    inline std::span<const ::platform::EnumName<E>> meadowraidEnumNames(E) { \
        static const ::platform::EnumName<E> names[] = {__VA_ARGS__};        \
        return names;                                                        \
    }
