/*
 * Draws one catalogue entry and handles a tap on it, leaving ownership, equipping and pictures to
 * virtual methods. Set stores the entry and redraws; Select checks ownership, equips through
 * SetActive, marks the cell and redraws before playing the effects. An empty cell hides itself and
 * ignores taps, which is what makes the later reads of data valid.
 */
#include "screens/ShopItemView.h"

#include "core/Analytics.h"
#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace Kivo {

// Owned and Active default to true and SetActive to nothing, so a subclass that overrides none of
// them has its entries unlocked and already worn.
bool ShopItemView::Owned(const std::string& /*itemId*/) {
    return true;
}

bool ShopItemView::Active(const std::string& /*itemId*/) {
    return true;
}

void ShopItemView::SetActive(const std::string& /*itemId*/) {}

void ShopItemView::PostSelectEvent(const ShopItemData& /*item*/) {}

void ShopItemView::Set(std::optional<ShopItemData> item) {
    data = std::move(item);
    Refresh();
}

bool ShopItemView::RefreshFrame(bool selected) {
    if (selectButton) selectButton->setActive(true);
    if (selectedIcon) selectedIcon->object().setActive(selected);
    // Picture and lock start hidden, so a cell given a new entry shows nothing left from the last
    // one until its Refresh turns them on.
    if (image) image->object().setActive(false);
    if (unknown) unknown->setActive(false);
    object().setActive(data.has_value());
    return data.has_value();
}

void ShopItemView::Refresh() {
    // Must come first: GetSprite below reads *data, which an empty cell lacks.
    if (!RefreshFrame(Selected)) return;
    if (image) {
        image->setSprite(GetSprite(*data));
        image->object().setActive(true);
    }
    if (unknown) unknown->setActive(!Unlocked());
}

void ShopItemView::Select() {
    // Also false for an empty cell, so *data below has a value.
    if (!Unlocked()) return;
    PostSelectEvent(*data);
    if (!IsActive()) SetActive(data->id);
    // Set before Refresh, which passes it on as the selected mark.
    Selected = true;
    Refresh();
    PlayEffect();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("equip");
}

void ShopItemView::PlayEffect() {
    if (particle) particle->play();
    if (platform::Transform* flip = panel.get()) {
        // Jumps to 90 degrees, edge-on, then turns to 0 over 0.7 seconds, so the panel appears to
        // open towards the player.
        flip->setLocalEulerAngles({0.0f, kFlipAngle, 0.0f});
        platform::tween::localRotateTo(platform::refTo(flip), platform::Vec3::zero(), kFlipSeconds);
    }
}

void ShopItemView::LogEvent(const std::string& name) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(name);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShopItemView, "ShopItemView") {
    type.field("image", &Kivo::ShopItemView::image);
    type.field("selectButton", &Kivo::ShopItemView::selectButton);
    type.field("selectedIcon", &Kivo::ShopItemView::selectedIcon);
    type.field("unknown", &Kivo::ShopItemView::unknown);
    type.field("panel", &Kivo::ShopItemView::panel);
    type.field("particle", &Kivo::ShopItemView::particle);
    type.operation("Select", &Kivo::ShopItemView::Select);
}
