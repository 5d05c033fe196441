#pragma once
// What every drawn component shares: an enabled flag of its own, material slots, per-slot property blocks
// and the drawing flags. Renderers take part in drawing while they are enabled on an active object; the
// render step collects them from the render world, so nothing is drawn by walking the scene.
//
// Materials: the slots hold shared materials. material() (and materials(), and materialAt(i)) copies a
// slot's material into an instance of this renderer's the first time it is asked for, and keeps answering
// that copy, so tinting one guard never tints the others; the copy is owned by this renderer and freed with
// it. sharedMaterial() is the slot as it is, an asset or an earlier instance. Putting one of this renderer's
// instances back into a slot (the slot swap: materials(), change one entry, setSharedMaterials) keeps it as
// the instance; any other material put in is copied again on the next access.

#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"

namespace platform {

template <class T>
class TypeBuilder;

class RenderWorld;

enum class RenderKind { Mesh, SkinnedMesh, Sprite, Line, Text, Particles };

class Renderer : public Behaviour {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<Renderer>& type);

    virtual RenderKind kind() const = 0;

    // ---- materials ----
    // Slot 0; null when there are no slots.
    std::shared_ptr<Material> sharedMaterial() const;
    // Sets slot 0 (making one when there are none).
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int materialCount() const { return static_cast<int>(slots_.size()); }

    // Slot 0 as this renderer's own instance; null (no copy) when the slot is empty or missing.
    std::shared_ptr<Material> material() { return materialAt(0); }
    // Every slot as an instance, as a new array.
    std::vector<std::shared_ptr<Material>> materials();
    // An out-of-range slot logs an error and gives null (slot 0 of a renderer without slots is quietly null).
    std::shared_ptr<Material> materialAt(int slot);

    // ---- property blocks ----
    // slot -1 is the whole renderer; a slot's block overrides the whole-renderer block. An empty block
    // removes it.
    void setPropertyBlock(const PropertyBlock& block, int slot = -1);
    // A copy; empty when none is set.
    PropertyBlock getPropertyBlock(int slot = -1) const;
    bool hasPropertyBlock(int slot = -1) const;
    // The block a slot draws with: its own when set, else the renderer's.
    const PropertyBlock* blockFor(int slot) const;

    // ---- drawing flags (the back-ends read them; content switches most of them off) ----
    bool castShadows = true;
    bool receiveShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;
    bool dynamicOcclusion = true;
    // Within a layer, higher orders draw later (sprites, lines and text).
    int sortingOrder = 0;

    // The world-space box around what this renderer draws (zero-size at its position when it draws nothing).
    virtual Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

private:
    bool isOwnInstance(const std::shared_ptr<Material>& material) const;

    std::vector<std::shared_ptr<Material>> slots_;
    // The instances this renderer made (the slots keep them alive).
    std::vector<std::weak_ptr<Material>> made_;
    std::vector<std::pair<int, PropertyBlock>> blocks_;
};

}  // namespace platform
