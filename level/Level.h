#pragma once
// The root of every level template. When the template is instantiated it counts what it holds (squad
// babies and captives, guards, runes, the key, lakes) and keeps the lists the rest of the level asks for
// during play. The field's own creation runs first, since the kill count depends on whether the field
// holds a real boss.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/event/Subscription.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;
class Field;
class GunRedMan;
class Lake;
class RedMan;
class StarController;

class Level : public platform::Behaviour {
public:
    // Stored as a 32-bit integer; each name is also the name of the finish template the field loads.
    enum class ShipType : int {
        Ship = 0,
        ShipBoss = 1,
        ShipBonus = 2,
        ShipTest = 3,
        ShipChap1 = 4,
        ShipChap2 = 5,
        ShipChap3 = 6,
        ShipChap4 = 7,
        ShipChap5 = 8,
        ShipChap6 = 9,
        ShipChap7 = 10,
        ShipChap9 = 11,
    };

    // Counts the template (after the field has set itself up) and listens for guard deaths.
    void onCreate() override;
    void onDestroy() override;

    // The name of shipName's enumerator, e.g. "ShipChap3".
    std::string ShipName() const;
    // A ShipTest level has no grass.
    bool noGrass() const { return shipName == ShipType::ShipTest; }
    // The level object's name says "bonus" or "Bonus".
    bool Bonus() const;
    // Inside any lake of the level; always false without lakes.
    bool InWater(platform::Vec3 position) const;
    // A guard, gunman or boss that died leaves the living enemies.
    void RemoveEnemy(platform::Transform* enemy);
    // The tutorial text of the first tap, when the template has one.
    void ShowTextTutorial();
    // The play state's per-frame work: the field's.
    void DoFrame();

    const std::vector<platform::Ref<Baby>>& Babies() const { return babies; }
    const std::vector<platform::Ref<Baby>>& BlueBabies() const { return blueBabies; }
    int MaxBabyNumber() const { return maxBabyNumber; }
    int MaxWhiteBabyNumber() const { return maxWhiteBabyNumber; }
    int MaxRedmanNumber() const { return maxRedmanNumber; }
    bool HasKey() const { return hasKey; }
    Kivo::Field* Field() const { return field.get(); }
    platform::Color SideColor() const { return sideColor; }
    const std::vector<platform::Ref<Lake>>& Lakes() const { return lakes; }
    Kivo::StarController* StarController() const { return starController.get(); }
    int NumberPowerUp() const { return numberPowerUp; }
    // A rune was picked up: one fewer left for the all-runes result.
    void PowerUpPicked() { --numberPowerUp; }
    const std::vector<platform::Ref<RedMan>>& Redmans() const { return redmans; }
    const std::vector<platform::Ref<GunRedMan>>& GunRedmans() const { return gunRedmans; }
    platform::Vec3 BonusGroupPosition() const { return bonusGroupPosition; }
    const std::vector<platform::Ref<platform::Transform>>& LivingEnemies() const { return livingEnemies; }
    const std::shared_ptr<platform::Sprite>& CaptureSprite() const { return captureSprite; }

    // Editor-set.
    platform::Color sideColor{0, 1, 0, 1};
    platform::Ref<Kivo::Field> field;
    platform::Ref<platform::Object> textReachToAttack;
    platform::Ref<platform::Object> textReleaseToHide;
    std::shared_ptr<platform::Sprite> captureSprite;
    ShipType shipName = ShipType::Ship;

private:
    void FindStarController();
    void CountPickups();
    void CollectLivingEnemies();
    void CollectOwnEnemies(platform::Transform& parent);
    bool Listed(const platform::Transform& enemy) const;
    void FindBonusGroupPosition();
    void CountBabies();
    void CountRedmans();
    void OnRedmanDead();

    std::vector<platform::Ref<Baby>> babies;
    std::vector<platform::Ref<Baby>> blueBabies;
    int maxBabyNumber = 0;
    int maxWhiteBabyNumber = 0;
    int maxRedmanNumber = 0;
    int fakeBossCount = 0;
    bool hasKey = false;
    std::vector<platform::Ref<Lake>> lakes;
    platform::Ref<Kivo::StarController> starController;
    int numberPowerUp = 0;
    std::vector<platform::Ref<RedMan>> redmans;
    std::vector<platform::Ref<GunRedMan>> gunRedmans;
    platform::Vec3 bonusGroupPosition{};
    std::vector<platform::Ref<platform::Transform>> livingEnemies;
    platform::Subscription redmanDead;
};

}  // namespace Kivo

namespace Kivo {
MEADOWRAID_ENUM(Level::ShipType, {"Ship", Level::ShipType::Ship}, {"ShipBoss", Level::ShipType::ShipBoss},
                {"ShipBonus", Level::ShipType::ShipBonus}, {"ShipTest", Level::ShipType::ShipTest},
                {"ShipChap1", Level::ShipType::ShipChap1}, {"ShipChap2", Level::ShipType::ShipChap2},
                {"ShipChap3", Level::ShipType::ShipChap3}, {"ShipChap4", Level::ShipType::ShipChap4},
                {"ShipChap5", Level::ShipType::ShipChap5}, {"ShipChap6", Level::ShipType::ShipChap6},
                {"ShipChap7", Level::ShipType::ShipChap7}, {"ShipChap9", Level::ShipType::ShipChap9})
}  // namespace Kivo
