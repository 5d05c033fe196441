/*
 * Supplies the name tables for a tween's ease, loop type and path type. The first two are filled
 * by walking the enumerators and asking easeName and loopTypeName; the third is written out. The
 * tables are function-local statics, so the returned spans stay valid after the call.
 */
#include "platform/assets/TweenFieldNames.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {
namespace {

// Enumerators 0..N-1 under the names `name` gives: views of literals, so they end in NUL.
template <class E, std::size_t N>
std::array<EnumName<E>, N> tableOf(std::string_view (*name)(E)) {
    std::array<EnumName<E>, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const E value = static_cast<E>(i);
        table[i] = {name(value).data(), value};
    }
    return table;
}

// Counted from the last enumerator, so one added after it would be missing from the table.
constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::InOutBounce) + 1;
constexpr std::size_t kLoopTypeCount = static_cast<std::size_t>(LoopType::Incremental) + 1;

}  // namespace

std::span<const EnumName<Ease>> meadowraidEnumNames(Ease) {
    static const auto table = tableOf<Ease, kEaseCount>(&easeName);
    return table;
}

std::span<const EnumName<LoopType>> meadowraidEnumNames(LoopType) {
    static const auto table = tableOf<LoopType, kLoopTypeCount>(&loopTypeName);
    return table;
}

std::span<const EnumName<PathType>> meadowraidEnumNames(PathType) {
    static const EnumName<PathType> table[] = {{"CatmullRom", PathType::CatmullRom},
                                               {"Linear", PathType::Linear}};
    return table;
}

}  // namespace platform
