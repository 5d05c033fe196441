/*
 * Shows a chest as two alternative objects, DefaultGO while closed and OpenedGO once open. A tap
 * only passes the chest itself to OpenAction; the receiver supplies the prize through SetItem and
 * swaps the objects through OpenEffect. SetItem has to come first, because it puts the closed look
 * back. OpenEffect also sets opened, which makes later taps do nothing.
 */
#include "screens/ChestItemView.h"

#include <string>

#include "core/SoundManager.h"
#include "core/Utils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GiftItem.h"
#include "screens/ShowHide.h"

namespace Kivo {
namespace {

using screen::Show;
using screen::ShowOwner;

void VibrateMedium() {
    if (Utils* utils = Utils::Instance()) utils->VibrateMedium();
}

}  // namespace

void ChestItemView::Open() {
    if (!opened && OpenAction) OpenAction(this);
}

void ChestItemView::SetItem(const GiftItem& item, bool isBest, std::shared_ptr<platform::Sprite> skinSprite) {
    Show(OpenedGO, false);
    Show(DefaultGO, true);
    if (isBest) {
        Show(bestGroup, true);
        VibrateMedium();
    }
    // The prize is either a skin or coins, so exactly one of the two displays is on. A skin uses
    // skinSprite and ignores gem; other types show gem as the number and ignore the sprite.
    const bool skin = item.type == GiftItemType::Skin;
    ShowOwner(coinText, !skin);
    ShowOwner(skinImage, skin);
    if (skin) {
        if (skinImage) skinImage->setSprite(std::move(skinSprite));
    } else if (coinText) {
        coinText->setText(std::to_string(item.gem));
    }
}

void ChestItemView::OpenEffect() {
    Show(OpenedGO, true);
    Show(DefaultGO, false);
    if (platform::Object* lid = OpenedGO.get()) {
        // The start angle is set before the tween so that the lid turns from 70 degrees about y to
        // zero; OutBack carries it slightly past the end and back.
        lid->transform().setLocalEulerAngles({0.0f, kLidStartAngle, 0.0f});
        platform::tween::localRotateTo(platform::refTo(&lid->transform()), platform::Vec3::zero(),
                                       kLidSeconds)
            .setEase(platform::Ease::OutBack);
    }
    if (particle) particle->play();
    opened = true;
    VibrateMedium();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("openchest");
}

}  // namespace Kivo

// Registers the editor-set references and the Open operation by name; opened and OpenAction are
// run-time state and are left out.
MEADOWRAID_TYPE(Kivo::ChestItemView, "ChestItemView") {
    type.field("coinText", &Kivo::ChestItemView::coinText);
    type.field("skinImage", &Kivo::ChestItemView::skinImage);
    type.field("OpenedGO", &Kivo::ChestItemView::OpenedGO);
    type.field("DefaultGO", &Kivo::ChestItemView::DefaultGO);
    type.field("particle", &Kivo::ChestItemView::particle);
    type.field("bestGroup", &Kivo::ChestItemView::bestGroup);
    type.operation("Open", &Kivo::ChestItemView::Open);
}
