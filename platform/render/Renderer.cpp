#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace platform {

std::shared_ptr<Material> Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front(); }

void Renderer::syncOwn() { own_.resize(slots_.size()); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) slots_.resize(1);
    syncOwn();
    slots_[0] = std::move(material);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    own_.assign(slots_.size(), {});
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    setSharedMaterial(std::move(material));
    own_[0] = slots_[0];
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    setSharedMaterials(std::move(materials));
    for (std::size_t i = 0; i < slots_.size(); ++i) own_[i] = slots_[i];
}

std::shared_ptr<Material> Renderer::materialAt(int slot) {
    if (slot < 0 || slot >= materialCount()) {
        if (slot != 0) log::error("Renderer on \"" + object().name() + "\" has no material slot " + std::to_string(slot));
        return nullptr;
    }
    syncOwn();
    const auto i = static_cast<std::size_t>(slot);
    std::shared_ptr<Material>& current = slots_[i];
    if (!current) return nullptr;
    if (own_[i].lock() != current) {
        auto instance = Material::copyOf(*current);
        instance->setName(current->name() + " (Instance)");
        current = std::move(instance);
        own_[i] = current;
    }
    return current;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> all;
    for (int i = 0; i < materialCount(); ++i) all.push_back(materialAt(i));
    return all;
}

void Renderer::setPropertyBlock(const PropertyBlock& block, int slot) {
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

const PropertyBlock* Renderer::blockFor(int slot) const {
    const PropertyBlock* whole = nullptr;
    for (const auto& [s, block] : blocks_) {
        if (s == slot) return &block;
        if (s == -1) whole = &block;
    }
    return whole;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vec3::zero()); }

void Renderer::onEnable() {
    if (RenderWorld* world = RenderWorld::current()) world->add(*this);
}

void Renderer::onDisable() {
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

void Renderer::describe(TypeBuilder<Renderer>& type) {
    type.field("materials", &Renderer::slots_);
    type.field("castShadows", &Renderer::castShadows);
    type.field("receiveShadows", &Renderer::receiveShadows);
    type.field("useLightProbes", &Renderer::useLightProbes);
    type.field("useReflectionProbes", &Renderer::useReflectionProbes);
    type.field("dynamicOcclusion", &Renderer::dynamicOcclusion);
    type.field("sortingOrder", &Renderer::sortingOrder);
}

MEADOWRAID_TYPE(Renderer, "Renderer") { Renderer::describe(type); }

}  // namespace platform
