#include "platform/object/Ref.h"

#include <atomic>
#include <vector>

namespace platform::detail {
namespace {

// Slot i's current generation lives in chunk i / kChunkSize, which never moves once made: a liveness read
// on another thread (a Java answer) never meets a table being reallocated under it. 0 is never handed
// out, so a default Ref can never match.
constexpr std::uint32_t kChunkBits = 14;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kChunkCount = 1u << (32 - kChunkBits);

using Generation = std::atomic<std::uint32_t>;

// Zero-initialised static storage with trivial destructors: usable before any constructor runs and after
// every destructor, since a target may be freed by another static's destructor.
std::atomic<Generation*> g_chunks[kChunkCount];
std::atomic<std::uint32_t> g_slotCount{0};

Generation& generationOf(std::uint32_t slot) {
    return g_chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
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
    const std::uint32_t slot = g_slotCount.load(std::memory_order_relaxed);
    std::atomic<Generation*>& chunk = g_chunks[slot >> kChunkBits];
    if (!chunk.load(std::memory_order_relaxed))
        chunk.store(new Generation[kChunkSize], std::memory_order_release);
    generationOf(slot).store(1, std::memory_order_release);
    // Published last: a reader that sees the count sees the chunk and the generation.
    g_slotCount.store(slot + 1, std::memory_order_release);
    return slot;
}

void releaseRefSlot(std::uint32_t slot) {
    Generation& generation = generationOf(slot);
    std::uint32_t next = generation.load(std::memory_order_relaxed) + 1;
    if (next == 0) next = 1;
    generation.store(next, std::memory_order_release);
    freeSlots().push_back(slot);
}

std::uint32_t refSlotGeneration(std::uint32_t slot) {
    if (slot >= g_slotCount.load(std::memory_order_acquire)) return 0;
    return generationOf(slot).load(std::memory_order_acquire);
}

}  // namespace platform::detail
