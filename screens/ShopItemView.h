#pragma once
// One cell of a shop screen: the picture of a catalogue entry, its lock and price, its selected mark and
// the flip it plays when the item is equipped or bought. The two shops' skin and weapon cells say what
// owning, wearing and buying mean.

#include <memory>
#include <optional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "screens/ShopData.h"

namespace platform {
class Object;
class ParticleSystem;
class Sprite;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class ShopItemView : public platform::Behaviour {
public:
    static constexpr float kFlipSeconds = 0.7f;
    static constexpr float kFlipAngle = 90.0f;

    virtual bool Owned(const std::string& itemId);
    // The item is worn or held.
    virtual bool Active(const std::string& itemId);
    // Equips the item.
    virtual void SetActive(const std::string& itemId);
    virtual void Buy(const std::string& itemId) = 0;
    virtual void Refresh();
    virtual std::shared_ptr<platform::Sprite> GetSprite(const ShopItemData& item) = 0;
    // A tap on an owned item equips it (when not worn yet), marks the cell and flips it.
    virtual void Select();
    virtual void PostSelectEvent(const ShopItemData& item);
    virtual void Buy() = 0;

    int Price() const { return data ? data->price : 0; }
    void Set(std::optional<ShopItemData> item);
    bool Unlocked() { return data && Owned(data->id); }
    bool IsActive() { return data && Active(data->id); }
    // The particles and the panel's flip back from edge-on.
    void PlayEffect();

    std::optional<ShopItemData> data;
    bool Selected = false;

    // Editor-set.
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::Object> selectButton;
    platform::Ref<platform::ui::Image> selectedIcon;
    platform::Ref<platform::Object> unknown;
    platform::Ref<platform::Transform> panel;
    platform::Ref<platform::ParticleSystem> particle;

protected:
    // The shared first steps of a refresh: the select button shown, the marks hidden, the cell active
    // exactly when it has an entry. False for a cell without one.
    bool RefreshFrame(bool selected);
    static void LogEvent(const std::string& name);
};

}  // namespace Kivo
