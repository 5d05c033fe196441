/*
 * Keeps a renderer's materials and property blocks, and enters it in the render world while it is
 * enabled. The slots start out with whatever material was set; reading one through materialAt()
 * swaps in a private copy, and made_ remembers that copy so later reads return it unchanged.
 * Property blocks sit in a separate list keyed by slot, which blockFor() searches for a draw.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace platform {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots_.empty() ? nullptr : slots_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = std::move(material);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
}

// Callers must rule out a null material first: an expired entry locks to null and would compare
// equal to it.
bool Renderer::isOwnInstance(const std::shared_ptr<Material>& material) const {
    return std::any_of(made_.begin(), made_.end(), [&](const auto& m) { return m.lock() == material; });
}

std::shared_ptr<Material> Renderer::materialAt(int slot) {
    if (slot < 0 || slot >= materialCount()) {
        if (slot != 0)
            log::error("Renderer on \"" + object().name() + "\" has no material slot " +
                       std::to_string(slot));
        return nullptr;
    }
    // A reference into slots_, so the assignment below replaces the slot itself and
    // sharedMaterial() then gives the instance too.
    std::shared_ptr<Material>& current = slots_[static_cast<std::size_t>(slot)];
    if (!current || isOwnInstance(current)) return current;
    auto instance = Material::copyOf(*current);
    instance->setName(current->name() + " (Instance)");
    instance->setInstanceOwner(Ref<RefTarget>(this));
    current = std::move(instance);
    // Entries expire once no slot or caller holds the instance. One a caller still holds stays
    // listed, so putting it back in a slot makes no second copy.
    std::erase_if(made_, [](const auto& m) { return m.expired(); });
    made_.push_back(current);
    return current;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> all;
    for (int i = 0; i < materialCount(); ++i) all.push_back(materialAt(i));
    return all;
}

void Renderer::setPropertyBlock(const PropertyBlock& block, int slot) {
    // Removing the old entry first keeps at most one block per slot.
    std::erase_if(blocks_, [slot](const auto& b) { return b.first == slot; });
    if (!block.isEmpty()) blocks_.emplace_back(slot, block);
}

PropertyBlock Renderer::getPropertyBlock(int slot) const {
    for (const auto& [s, block] : blocks_) {
        if (s == slot) return block;
    }
    return {};
}

bool Renderer::hasPropertyBlock(int slot) const {
    return std::any_of(blocks_.begin(), blocks_.end(), [slot](const auto& b) { return b.first == slot; });
}

// With blocks for -1 and 2, slot 2 gets its own and slot 0 gets the one for -1. The pointer goes
// into blocks_, so don't keep it across setPropertyBlock().
const PropertyBlock* Renderer::blockFor(int slot) const {
    const PropertyBlock* whole = nullptr;
    for (const auto& [s, block] : blocks_) {
        if (s == slot) return &block;
        if (s == -1) whole = &block;
    }
    return whole;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vec3::zero());
}

void Renderer::onEnable() {
    if (RenderWorld* world = RenderWorld::current()) world->add(*this);
}

void Renderer::onDisable() {
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

void Renderer::describe(TypeBuilder<Renderer>& type) {
    // Bound to slots_ itself, so reading the field makes no instances.
    type.field("materials", &Renderer::slots_);
    type.field("castShadows", &Renderer::castShadows);
    type.field("receiveShadows", &Renderer::receiveShadows);
    type.field("useLightProbes", &Renderer::useLightProbes);
    type.field("useReflectionProbes", &Renderer::useReflectionProbes);
    type.field("dynamicOcclusion", &Renderer::dynamicOcclusion);
    type.field("sortingOrder", &Renderer::sortingOrder);
}

MEADOWRAID_TYPE(Renderer, "Renderer") {
    Renderer::describe(type);
}

}  // namespace platform
