#include "platform/object/Ref.h"

#include <vector>

namespace platform::detail {
namespace {

// Slot i's current generation; 0 is never handed out, so a default Ref can never match. Both tables
// outlive static destruction, since a target may be freed by another static's destructor.
std::vector<std::uint32_t>& generations() {
    static auto* table = new std::vector<std::uint32_t>();
    return *table;
}
std::vector<std::uint32_t>& freeSlots() {
    static auto* list = new std::vector<std::uint32_t>();
    return *list;
}

}  // namespace

std::uint32_t acquireRefSlot() {
    auto& free = freeSlots();
    if (!free.empty()) {
        std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }
    auto& table = generations();
    table.push_back(1);
    return static_cast<std::uint32_t>(table.size() - 1);
}

void releaseRefSlot(std::uint32_t slot) {
    std::uint32_t& generation = generations()[slot];
    if (++generation == 0) generation = 1;
    freeSlots().push_back(slot);
}

std::uint32_t refSlotGeneration(std::uint32_t slot) {
    const auto& table = generations();
    return slot < table.size() ? table[slot] : 0;
}

}  // namespace platform::detail
