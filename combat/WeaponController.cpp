#include "combat/WeaponController.h"

#include <string>

#include "combat/Weapon.h"
#include "core/Config.h"
#include "core/ExtensionMethods.h"
#include "core/Profile.h"
#include "level/Baby.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {
namespace {

constexpr std::string_view kRecordFolder = "Data/";
constexpr std::string_view kShopPreviewFolder = "ShopPreview/";

// The name comes from the save file: it must stay a plain name inside the packaged content.
bool PlainContentName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string Joined(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += name;
    return path;
}

}  // namespace

// A save from another build may name a weapon this one lacks; the baby still needs something in hand.
void WeaponController::onCreate() {
    Profile* profile = Profile::Instance();
    const std::string saved = profile ? profile->CurrentWeapon() : std::string(DEFAULT_WEAPON);
    if (!SetWeapon(saved, getComponent<Baby>()) && saved != DEFAULT_WEAPON)
        SetWeapon(DEFAULT_WEAPON, getComponent<Baby>());
    if (platform::Transform* holder = weaponHolder.get()) {
        weaponLocalPoint = holder->localPosition();
        weaponLocalRoate = holder->localRotation();
    }
}

platform::Ref<WeaponData> WeaponController::GetWeapon(std::string_view weaponName) {
    if (!PlainContentName(weaponName)) return {};
    const std::string path = Joined(kRecordFolder, weaponName);
    if (!platform::Resources::isValidPath(path)) return {};
    return platform::Resources::load<WeaponData>(path);
}

// The baby is not needed: every baby mounts for itself.
bool WeaponController::SetWeapon(std::string_view weaponName, Baby* /*baby*/) {
    platform::Object* mounted = Mount(weaponName, "");
    if (!mounted) return false;
    OnWeaponChanged.raise(weapon.get());
    return true;
}

bool WeaponController::SetPreviewWeapon(std::string_view weaponName, Baby* /*baby*/) {
    return Mount(weaponName, kShopPreviewFolder) != nullptr;
}

platform::Object* WeaponController::Mount(std::string_view weaponName, std::string_view templateFolder) {
    const platform::Ref<WeaponData> record = GetWeapon(weaponName);
    if (!record) {
        platform::log::error("weapon data not exist NAME:" + std::string(weaponName));
        return nullptr;
    }
    const platform::Ref<platform::Object> source = platform::Resources::load<platform::Object>(
        Joined(templateFolder, record->WeaponName()));
    if (!source) {
        platform::log::error("weapon model not exist NAME:" + std::string(weaponName));
        return nullptr;
    }
    // Clearing the baby's own children would take its markers and target finder with the old weapon.
    platform::Transform* holder = weaponHolder.get();
    if (!holder) {
        platform::log::error("WeaponController on \"" + object().name() + "\": no weapon holder");
        return nullptr;
    }
    ExtensionMethods::ClearChilds(*holder);
    platform::Object* mounted = platform::instantiate(*source, &holder->object());
    mounted->transform().setLocalPosition(platform::Vec3::zero());
    mounted->transform().setLocalRotation(platform::Quat::identity());
    weapon = platform::Ref<Kivo::Weapon>(mounted->getComponent<Kivo::Weapon>());
    Config* config = Config::Instance();
    const bool weaponAnimation = !config || config->ExperiementManager().WeaponAttackAnimation();
    if (platform::Animator* animation = animator.get(); animation && record->Animator && weaponAnimation)
        animation->setController(record->Animator);
    return mounted;
}

void WeaponController::ResetWeaponPosition() {
    platform::Transform* holder = weaponHolder.get();
    if (!holder) return;
    holder->setLocalPosition(weaponLocalPoint);
    holder->setLocalRotation(weaponLocalRoate);
}

const std::vector<platform::Ref<WeaponData>>& WeaponController::WeaponList() {
    static const std::vector<platform::Ref<WeaponData>> none;
    if (!weaponList) {
        weaponList = platform::Resources::load<Kivo::WeaponList>("WeaponList");
        if (!weaponList) {
            platform::log::error("[WeaponController] The weapon catalogue \"WeaponList\" is missing.");
            return none;
        }
    }
    return weaponList->weapons;
}

platform::Ref<platform::Object> WeaponController::LoadWeapon(std::string_view modelPath) {
    return platform::Resources::load<platform::Object>(modelPath);
}

platform::Ref<platform::Object> WeaponController::LoadWeaponPreview(std::string_view modelPath) {
    return platform::Resources::load<platform::Object>(Joined("Preview3D/", modelPath) + "Preview");
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::WeaponController, "WeaponController") {
    type.field("weaponHolder", &Kivo::WeaponController::weaponHolder);
    type.field("animator", &Kivo::WeaponController::animator);
}
