/*
 * Takes stock of a level when it is created and keeps the figures the rest of the game asks for:
 * babies, enemies, pickups, water and the number of kills. The order of the creation steps
 * matters, since the field is set up before the kill count asks it about a boss, and the enemy
 * lists are filled before the bonus position and the kill count use them. Later the level changes
 * little by itself: enemies are taken off the living list on request, a red man's death brings up
 * a hint, and the frame call goes on to the field.
 */
#include "level/Level.h"

#include <algorithm>

#include "combat/Boss.h"
#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "combat/Rune.h"
#include "combat/Suicideman.h"
#include "level/Baby.h"
#include "level/Field.h"
#include "level/Key.h"
#include "level/Lake.h"
#include "level/StarController.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/Search.h"

namespace Kivo {
namespace {

// A real boss's death counts as this many kills.
constexpr int kRealBossKills = 5;

// The level's objects come alive only after its root's creation hooks have run, so the counts made at
// creation look at every object under the root and keep those active in the template.
bool activeInTemplate(const platform::Object& object, const platform::Object& root) {
    // Walks up from the object and stops below the root, whose own active flag is not asked. One
    // inactive ancestor is enough to rule out the whole branch.
    for (const platform::Transform* t = &object.transform(); t && &t->object() != &root; t = t->parent())
        if (!t->object().activeSelf()) return false;
    return true;
}

template <class T>
std::vector<platform::Ref<T>> activeUnder(const platform::Object& root) {
    std::vector<platform::Ref<T>> refs;
    // The search takes in inactive objects as well, and the template test then decides which of
    // them count.
    for (T* t : root.getComponentsInChildren<T>(true))
        if (activeInTemplate(t->object(), root)) refs.emplace_back(t);
    return refs;
}

}  // namespace

void Level::onCreate() {
    if (!field) field = getComponent<Kivo::Field>();
    // The kill count below asks the field whether it holds a real boss.
    if (field)
        field->SetUp();
    else
        platform::log::error("Level '" + object().name() + "' has no Field");
    FindStarController();
    CountPickups();
    CollectLivingEnemies();
    FindBonusGroupPosition();
    CountBabies();
    CountRedmans();
    // The event is shared by all red men, so the handler runs for any death and ignores which one
    // it was. It holds a reference instead of `this`, so a call that comes after the level is gone
    // does nothing.
    redmanDead = RedMan::OnDead.subscribe([self = platform::Ref<Level>(this)](platform::Transform*) {
        if (Level* level = self.get()) level->OnRedmanDead();
    });
}

void Level::onDestroy() {
    // The event outlives the level, so the subscription has to end with it.
    redmanDead.reset();
}

void Level::FindStarController() {
    Kivo::StarController* found = getComponent<Kivo::StarController>();
    starController = found ? found : object().addComponent<Kivo::StarController>();
}

// Must run before FindBonusGroupPosition and CountRedmans, which use the enemy lists filled here.
// `hasKey` only asks whether there is a key at all, active or not.
void Level::CountPickups() {
    numberPowerUp = static_cast<int>(activeUnder<Rune>(object()).size());
    hasKey = getComponentInChildren<Key>(true) != nullptr;
    lakes = activeUnder<Lake>(object());
    redmans = activeUnder<RedMan>(object());
    gunRedmans = activeUnder<GunRedMan>(object());
}

// The scenes' enemies that are alive already, then the level's own, which are not yet.
void Level::CollectLivingEnemies() {
    for (platform::Object* enemy : platform::findWithTag("Enemy"))
        livingEnemies.emplace_back(&enemy->transform());
    CollectOwnEnemies(transform());
}

void Level::CollectOwnEnemies(platform::Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        platform::Transform& child = *parent.child(i);
        // Skipping an inactive child leaves out everything below it too.
        if (!child.object().activeSelf()) continue;
        // The tag search may have found this enemy already, and a second entry would count it
        // twice. The walk goes on below an enemy as well, so nested ones are found.
        if (child.object().compareTag("Enemy") && !Listed(child)) livingEnemies.emplace_back(&child);
        CollectOwnEnemies(child);
    }
}

bool Level::Listed(const platform::Transform& enemy) const {
    return std::any_of(livingEnemies.begin(), livingEnemies.end(),
                       [&enemy](const platform::Ref<platform::Transform>& t) { return t.get() == &enemy; });
}

void Level::FindBonusGroupPosition() {
    // The test for an empty list also protects the division below.
    if (!Bonus() || redmans.empty()) return;
    platform::Vec3 sum{};
    for (const platform::Ref<RedMan>& redman : redmans) sum = sum + redman->transform().position();
    // The mean of the red men's places: three at x 2, 4 and 9 give 5.
    bonusGroupPosition = sum / static_cast<float>(redmans.size());
}

void Level::CountBabies() {
    babies = activeUnder<Baby>(object());
    for (const platform::Ref<Baby>& baby : babies)
        if (!baby->isWhite) blueBabies.push_back(baby);
    maxBabyNumber = static_cast<int>(babies.size());
    // Whatever is not blue is white, so ten babies with three blue ones leave seven. A level
    // without a blue baby is logged as an error, but creation goes on.
    maxWhiteBabyNumber = maxBabyNumber - static_cast<int>(blueBabies.size());
    if (blueBabies.empty()) platform::log::error("Level '" + object().name() + "' has no squad baby");
}

void Level::CountRedmans() {
    const std::vector<Boss*> bosses = getComponentsInChildren<Boss>();
    fakeBossCount = static_cast<int>(
        std::count_if(bosses.begin(), bosses.end(), [](const Boss* b) { return !b->isBoss; }));
    // A field with a real boss starts the total at 5. With four red men, two gun red men, one
    // Suicideman and one fake boss it comes to 13.
    maxRedmanNumber = (field && field->IsBoss()) ? kRealBossKills : 0;
    maxRedmanNumber +=
        static_cast<int>(redmans.size() + gunRedmans.size() + activeUnder<Suicideman>(object()).size());
    maxRedmanNumber += fakeBossCount;
}

void Level::OnRedmanDead() {
    if (textReleaseToHide) textReleaseToHide->setActive(true);
}

// Looks the value up in the enum's name table and falls back to "Ship" when the table has no entry
// for it.
std::string Level::ShipName() const {
    for (const platform::EnumName<ShipType>& entry : meadowraidEnumNames(shipName))
        if (entry.value == shipName) return entry.name;
    return "Ship";
}

// Decided by the object's name alone, and only these two spellings match, so renaming a level
// object can change how it is treated.
bool Level::Bonus() const {
    const std::string& name = object().name();
    return name.find("bonus") != std::string::npos || name.find("Bonus") != std::string::npos;
}

bool Level::InWater(platform::Vec3 position) const {
    // One lake holding the point is enough. References that have gone empty are passed over, and a
    // level without lakes gives false.
    return std::any_of(lakes.begin(), lakes.end(), [position](const platform::Ref<Lake>& lake) {
        return lake && lake->Contains(position);
    });
}

void Level::RemoveEnemy(platform::Transform* enemy) {
    // Entries are matched by address; an enemy that is not on the list changes nothing.
    std::erase_if(livingEnemies,
                  [enemy](const platform::Ref<platform::Transform>& t) { return t.get() == enemy; });
}

void Level::ShowTextTutorial() {
    if (textReachToAttack) textReachToAttack->setActive(true);
}

void Level::DoFrame() {
    if (field) field->DoFrame();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Level, "Level") {
    type.field("sideColor", &Kivo::Level::sideColor);
    type.field("field", &Kivo::Level::field);
    type.field("textReachToAttack", &Kivo::Level::textReachToAttack);
    type.field("textReleaseToHide", &Kivo::Level::textReleaseToHide);
    type.field("captureSprite", &Kivo::Level::captureSprite);
    type.field("shipName", &Kivo::Level::shipName);
}
