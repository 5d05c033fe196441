/*
 * Pins the rules of Profile, the player's record in memory: which operations change it, which mark
 * it for saving through modifed, and which leave it alone. ProfileOperations works on a new
 * record, often writing its fields directly to set up a case before calling the public methods;
 * ProfileCatalogue adds test skins, weapons and a shop for the methods that compare the record
 * with what exists or is on sale. Both fixtures clear modifed first, since a fresh profile starts
 * marked. Where the saved file matters, a test runs world.step(), which writes a marked record,
 * and reads it back with savedRecord().
 */
#include "core/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "combat/WeaponController.h"
#include "core/AssetManager.h"
#include "core/EventManager.h"
#include "core/KivoUtils.h"
#include "core/SoundManager.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/event/Handler.h"
#include "screens/ShopManager.h"
#include "screens/SkinData.h"
#include "tests/core/ProfileTest.h"
#include "tests/core/WithPublisher.h"

namespace {

using Kivo::Profile;
using Kivo::SkillItemType;
using Skills = std::vector<SkillItemType>;
using Texts = std::vector<std::string>;
using enum Kivo::SkillItemType;

class ProfileOperations : public core_test::ProfileTest {
protected:
    // The record as a new player has it, nothing changed since.
    Profile& profile = []() -> Profile& {
        Profile& fresh = *Profile::Instance();
        // A first start leaves the record marked for writing. Unless the mark is cleared here, a
        // check that a setter marks the record would pass with no setter at all, and a check that
        // nothing was marked would fail.
        fresh.modifed = false;
        return fresh;
    }();
    // This reference and the next point into the record that profile.data holds, so they must be
    // declared after profile. A test that resets data must not touch record or skills afterwards.
    Profile::UserData& record = *profile.data;
    Profile::RewardSkillProgess& skills = record.rewardSkillProgess;
};

// One row of the table below: a getter, its setter and the field both should use, as member
// pointers. Checking the field itself catches a getter and setter that agree with each other but
// share the wrong field.
struct IntProperty {
    const char* name;
    std::int32_t (Profile::*get)() const;
    void (Profile::*set)(std::int32_t);
    std::int32_t Profile::UserData::*field;
};

const IntProperty kIntProperties[] = {
    {"CoinAmount", &Profile::CoinAmount, &Profile::SetCoinAmount, &Profile::UserData::nCoins},
    {"KeyAmount", &Profile::KeyAmount, &Profile::SetKeyAmount, &Profile::UserData::keyCount},
    {"Level", &Profile::Level, &Profile::SetLevel, &Profile::UserData::level},
    {"PlayCount", &Profile::PlayCount, &Profile::SetPlayCount, &Profile::UserData::playCount},
    {"RewardSkinIndex", &Profile::RewardSkinIndex, &Profile::SetRewardSkinIndex,
     &Profile::UserData::rewardSkinIndex},
    {"RewardWeaponIndex", &Profile::RewardWeaponIndex, &Profile::SetRewardWeaponIndex,
     &Profile::UserData::rewardWeaponIndex},
    {"WeaponUnlockIndex", &Profile::WeaponUnlockIndex, &Profile::SetWeaponUnlockIndex,
     &Profile::UserData::weaponUnlockIndex},
    {"SkinRequirementIndex", &Profile::SkinRequirementIndex, &Profile::SetSkinRequirementIndex,
     &Profile::UserData::skinRequirementIndex},
    {"WeaponRequirementIndex", &Profile::WeaponRequirementIndex, &Profile::SetWeaponRequirementIndex,
     &Profile::UserData::weaponRequirementIndex},
    {"ProgressSkinValue", &Profile::ProgressSkinValue, &Profile::SetProgressSkinValue,
     &Profile::UserData::progressSkinValue},
    {"ProgressWeaponValue", &Profile::ProgressWeaponValue, &Profile::SetProgressWeaponValue,
     &Profile::UserData::progressWeaponValue},
    {"ReviveChapterCount", &Profile::ReviveChapterCount, &Profile::SetReviveChapterCount,
     &Profile::UserData::reviveChapterCount},
    {"FailSceneAppearCount", &Profile::FailSceneAppearCount, &Profile::SetFailSceneAppearCount,
     &Profile::UserData::failSceneAppearCount},
    {"FailSceneReviveCount", &Profile::FailSceneReviveCount, &Profile::SetFailSceneReviveCount,
     &Profile::UserData::failSceneReviveCount},
    {"FailSceneReviveByGemCount", &Profile::FailSceneReviveByGemCount, &Profile::SetFailSceneReviveByGemCount,
     &Profile::UserData::failSceneReviveByGemCount},
    {"FailSceneReviveByAdsCount", &Profile::FailSceneReviveByAdsCount, &Profile::SetFailSceneReviveByAdsCount,
     &Profile::UserData::failSceneReviveByAdsCount},
    {"SkillPopUpShow", &Profile::SkillPopUpShow, &Profile::SetSkillPopUpShow,
     &Profile::UserData::skillPopupShow},
    {"SkillPopUpGetGems", &Profile::SkillPopUpGetGems, &Profile::SetSkillPopUpGetGems,
     &Profile::UserData::skillPopupGetGems},
    {"NumberFirstPopupShow", &Profile::NumberFirstPopupShow, &Profile::SetNumberFirstPopupShow,
     &Profile::UserData::numberFirstPopupShow},
    {"NumberSecondPopupShow", &Profile::NumberSecondPopupShow, &Profile::SetNumberSecondPopupShow,
     &Profile::UserData::numberSecondPopupShow},
    {"NumberRevive", &Profile::NumberRevive, &Profile::SetNumberRevive, &Profile::UserData::numberRevive},
    {"IdSkinUnlock", &Profile::IdSkinUnlock, &Profile::SetIdSkinUnlock, &Profile::UserData::idSkinUnlock},
    {"IdWeaponUnlock", &Profile::IdWeaponUnlock, &Profile::SetIdWeaponUnlock,
     &Profile::UserData::idWeaponUnlock},
    {"NumberClickAdsEarnGem", &Profile::NumberClickAdsEarnGem, &Profile::SetNumberClickAdsEarnGem,
     &Profile::UserData::numberClickAdsEarnGem},
};

TEST_F(ProfileOperations, EveryPlainValueReadsItsFieldAndEverySetterMarksTheRecord) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.name);
        profile.modifed = false;
        // -41 is no value a new record holds, and being negative it also shows that these setters
        // store what they get without clamping. A level below zero is raised to zero when a save
        // is read, not here.
        std::invoke(p.set, profile, -41);
        EXPECT_EQ(std::invoke(p.get, profile), -41);
        EXPECT_EQ(record.*p.field, -41);
        EXPECT_TRUE(profile.modifed);
    }
    profile.modifed = false;
    profile.SetCurrentSkin("frog");
    profile.SetCurrentWeapon("Bat");
    EXPECT_EQ(record.currentSkin, "frog");
    EXPECT_EQ(profile.CurrentWeapon(), "Bat");
    EXPECT_TRUE(profile.modifed);
}

TEST_F(ProfileOperations, WithoutARecordGettersReadNothingAndOperationsDoNothing) {
    profile.data.reset();
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.name);
        std::invoke(p.set, profile, 7);
        EXPECT_EQ(std::invoke(p.get, profile), 0);
    }
    profile.SetCurrentSkin("frog");
    profile.UnlockSkin("frog");
    profile.UnlockWeapon("Bat");
    profile.UnlockSkillItem(Armor2);
    profile.OnPickRangedWeapon1();
    EXPECT_EQ(profile.IncreaseEventCount("a"), 0);
    EXPECT_FALSE(profile.modifed);
    EXPECT_EQ(profile.CurrentSkin(), "");
    EXPECT_EQ(profile.ContainsEventKey("a"), -1);
    // Default skins are known without a record, whereas the weapon Default is owned through the
    // record's weapon list, so it goes when the record does.
    EXPECT_TRUE(profile.OwnedSkin("baby3"));
    EXPECT_FALSE(profile.OwnedWeapon("Default"));
    EXPECT_EQ(profile.currentRewardSkillProgess(), nullptr);
    EXPECT_TRUE(profile.NothingToUnlock());
    EXPECT_FALSE(profile.NewItemInShop());
    EXPECT_TRUE(profile.GetLockedSkins().empty());
    // The lists are returned by reference even here, so callers may write to them without a check.
    // What one caller writes must not turn up in the next list asked for, or it would be taken for
    // the player's skills.
    profile.AvailbleSkillList().push_back(Armor1);
    EXPECT_TRUE(profile.UsingSkills().empty()) << "each list asked for without a record starts empty";
    EXPECT_EQ(profile.GetRandomAdsSkillItem(), BonusBaby1);
}

// Listens on the bus and counts what it heard.
struct Counter : platform::Behaviour {
    int heard = 0;
    void OnEvent(const platform::Any&) { ++heard; }
};

TEST_F(ProfileOperations, CoinsAnnounceAndKeysChimeOnEveryCallEvenWithTheSameValue) {
    Counter& listener = *platform::Object::create("Hud")->addComponent<Counter>();
    Kivo::EventManager::Instance()->Subscribe(Kivo::EventType::CoinAmountChanged,
                                              platform::bind(&listener, &Counter::OnEvent));
    profile.SetCoinAmount(0);
    profile.SetCoinAmount(0);
    profile.SetKeyAmount(0);
    profile.SetKeyAmount(0);
    world.step();
    world.step();
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(platform::AudioWorld::current()->nullBackend()->startCount("coin_collect"), 2);
    EXPECT_EQ(savedRecord()->nCoins, 0) << "and the unchanged value is written";
}

TEST_F(ProfileOperations, VipIsNotSavedAndAnnouncesOnlyAChange) {
    Counter& listener = *platform::Object::create("Shop")->addComponent<Counter>();
    Kivo::EventManager::Instance()->Subscribe(Kivo::EventType::VipChanged,
                                              platform::bind(&listener, &Counter::OnEvent));
    profile.SetVip(false);
    profile.SetVip(true);
    profile.SetVip(true);
    // Three frames for three calls leave time for an unwanted second event to arrive, so a count
    // of 1 is not just an early reading.
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(profile.Vip());
    EXPECT_FALSE(profile.modifed);
}

TEST_F(ProfileOperations, DefaultSkinsAreOwnedByEveryoneAndNamesMatchExactly) {
    struct Case {
        const char* id;
        bool owned;
    };
    // The record lists just baby5, so baby, baby3 and baby7 are owned by name, not by being in the
    // list. baby8 lies outside the default names, and Baby3 shows that case counts.
    for (const Case c : {Case{"baby", true}, Case{"baby3", true}, Case{"baby7", true}, Case{"baby5", true},
                         Case{"baby8", false}, Case{"Baby3", false}, Case{"frog", false}, Case{"", false}}) {
        EXPECT_EQ(profile.OwnedSkin(c.id), c.owned) << c.id;
    }
    EXPECT_EQ(record.skins, Texts{"baby5"});
    EXPECT_EQ(Profile::DefaultSkin(), "baby5");
    EXPECT_TRUE(profile.OwnedWeapon("Default"));
    EXPECT_FALSE(profile.OwnedWeapon("default"));
}

TEST_F(ProfileOperations, UnlockSkinAddsAndWearsANewSkinAndLowersTheRewardIndexToZeroAtMost) {
    struct Case {
        const char* skin;
        bool reduce;
        int indexBefore;
        Texts skins;
        const char* worn;
        int indexAfter;
        bool dirty;
    };
    // With reduce set, a new frog takes the index from 3 to 2, but from 0 it stays 0. baby5 is in
    // the list and baby2 is owned by default, so neither is added or put on and the index stays 3,
    // yet the record is still marked.
    const Case cases[] = {
        {"frog", true, 3, {"baby5", "frog"}, "frog", 2, true},
        {"frog", true, 0, {"baby5", "frog"}, "frog", 0, true},
        {"frog", false, 3, {"baby5", "frog"}, "frog", 3, true},
        {"baby5", true, 3, {"baby5"}, "baby5", 3, true},
        {"baby2", true, 3, {"baby5"}, "baby5", 3, true},
        {"", true, 3, {"baby5"}, "baby5", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + (c.reduce ? " reduce" : ""));
        record.skins = {"baby5"};
        record.currentSkin = "baby5";
        record.rewardSkinIndex = c.indexBefore;
        profile.modifed = false;
        profile.UnlockSkin(c.skin, c.reduce);
        EXPECT_EQ(record.skins, c.skins);
        EXPECT_EQ(profile.CurrentSkin(), c.worn);
        EXPECT_EQ(profile.RewardSkinIndex(), c.indexAfter);
        EXPECT_EQ(profile.modifed, c.dirty);
    }
}

TEST_F(ProfileOperations, UnlockWeaponAlwaysLowersTheRewardIndexEvenBelowZero) {
    // The reward index starts at 0 and has no floor here, unlike the one for skins: it goes to -1
    // with the new weapon and to -2 with the same weapon again. Code that reads RewardWeaponIndex
    // must therefore accept negative values.
    profile.UnlockWeapon("Bat");
    EXPECT_EQ(record.weapons, (Texts{"Default", "Bat"}));
    EXPECT_EQ(profile.CurrentWeapon(), "Bat");
    EXPECT_EQ(profile.RewardWeaponIndex(), -1);

    profile.SetCurrentWeapon("Default");
    profile.UnlockWeapon("Bat");
    EXPECT_EQ(record.weapons, (Texts{"Default", "Bat"}));
    EXPECT_EQ(profile.CurrentWeapon(), "Default") << "an owned weapon is not equipped again";
    EXPECT_EQ(profile.RewardWeaponIndex(), -2);

    profile.modifed = false;
    profile.UnlockWeapon("");
    EXPECT_EQ(profile.RewardWeaponIndex(), -2);
    EXPECT_FALSE(profile.modifed);

    profile.SkipWeapon();
    profile.SkipWeapon();
    EXPECT_EQ(profile.WeaponUnlockIndex(), 2);
    EXPECT_TRUE(profile.modifed);
}

TEST_F(ProfileOperations, ChangingWearsTheNextOwnedItemAndWrapsRound) {
    record.skins = {"baby5", "frog", "tiger"};
    record.weapons = {"Default", "Bat"};
    const Texts worn{"frog", "tiger", "baby5"};
    for (const std::string& next : worn) {
        profile.ChangeSkin();
        EXPECT_EQ(profile.CurrentSkin(), next);
    }
    profile.ChangeWeapon();
    EXPECT_EQ(profile.CurrentWeapon(), "Bat");
    profile.ChangeWeapon();
    EXPECT_EQ(profile.CurrentWeapon(), "Default");
    EXPECT_TRUE(profile.modifed);

    profile.modifed = false;
    profile.SetCurrentSkin("baby2");
    profile.modifed = false;
    // baby2 can be worn as a default skin but has no place in the list, so there is no next one to
    // go to, and without a change there is no mark.
    profile.ChangeSkin();
    EXPECT_EQ(profile.CurrentSkin(), "baby2") << "a worn skin that is not listed stays";
    EXPECT_FALSE(profile.modifed);
}

TEST_F(ProfileOperations, ShufflingReordersTheSavedListAndAnEmptyListIsLeftAlone) {
    record.skins = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // The fixed seed makes the order the same on every run. With a free seed the eight names could
    // come out unchanged about once in 8! = 40320 shuffles and fail the check below.
    Kivo::KivoUtils::rng = platform::Rng(7);
    profile.ShuffleSkins();
    EXPECT_TRUE(profile.modifed);
    EXPECT_NE(record.skins, (Texts{"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_TRUE(std::ranges::is_permutation(record.skins, Texts{"a", "b", "c", "d", "e", "f", "g", "h"}));

    record.weapons.clear();
    profile.modifed = false;
    profile.ShuffleWeapons();
    EXPECT_FALSE(profile.modifed);
}

TEST_F(ProfileOperations, EventCountersCountFromOneAndKeepTheirFirstSeenOrder) {
    EXPECT_EQ(profile.IncreaseEventCount("a"), 1);
    EXPECT_EQ(profile.IncreaseEventCount("b"), 1);
    EXPECT_EQ(profile.IncreaseEventCount("a"), 2);
    EXPECT_EQ(profile.IncreaseEventCount("a"), 3);
    EXPECT_TRUE(profile.modifed);
    // The result is a position, not a count: a has been counted three times and still gives 0.
    // Zero means found and -1 means absent, so a caller must not use the result as a truth value.
    EXPECT_EQ(profile.ContainsEventKey("a"), 0);
    EXPECT_EQ(profile.ContainsEventKey("b"), 1);
    EXPECT_EQ(profile.ContainsEventKey("A"), -1);
    world.step();
    EXPECT_EQ(platform::toJsonText(savedRecord()->progressEventData),
              R"({"EventCount":[{"id":"a","count":3},{"id":"b","count":1}]})");
}

TEST_F(ProfileOperations, UnlockedSkillsAreFreeOnceThenPaidWithAnAdvertisement) {
    // UnlockSkillItem moves the skill from the locked list to the end of the available list and
    // puts it in newUnlockSkills. The second call finds nothing to move, so no list holds it
    // twice.
    profile.UnlockSkillItem(RangedWeapon2);
    profile.UnlockSkillItem(RangedWeapon2);
    EXPECT_EQ(skills.notAvailableSkills,
              (Skills{MiniImposter, RangedWeapon1, Armor2, RangedWeapon3, RangedWeapon4}));
    EXPECT_EQ(skills.availableSkills,
              (Skills{BonusBaby1, BonusGem, BonusSpeed, Armor1, BonusBaby2, RangedWeapon2}));
    EXPECT_EQ(profile.NewSkillOwnedList(), Skills{RangedWeapon2});
    // RangedWeapon2 is on the advertisement list from the start, but being newly unlocked
    // overrides that until UseSkillItem takes it off the new list. BonusBaby2 is on the same list
    // and not new, and BonusGem is not on it.
    EXPECT_FALSE(profile.IsAdsSkillItem(RangedWeapon2)) << "newly unlocked";
    EXPECT_TRUE(profile.IsAdsSkillItem(BonusBaby2));
    EXPECT_FALSE(profile.IsAdsSkillItem(BonusGem));

    profile.UseSkillItem(RangedWeapon2);
    EXPECT_TRUE(profile.NewSkillOwnedList().empty());
    EXPECT_TRUE(profile.IsAdsSkillItem(RangedWeapon2));
    EXPECT_TRUE(profile.HasRangeWeaponAdsUnlock());
    // RangedWeapon3 and RangedWeapon4 are advertisement weapons too but still locked, so the
    // random pick below has one candidate and its result is certain.
    EXPECT_EQ(profile.RangedWeaponAdsUnlocked(), Skills{RangedWeapon2});
    EXPECT_EQ(profile.GetRandomRangeWeaponAdsUnlocked(), RangedWeapon2);

    for (SkillItemType locked : Skills{MiniImposter, RangedWeapon1, Armor2, RangedWeapon3, RangedWeapon4}) {
        EXPECT_FALSE(profile.NothingToUnlock());
        profile.UnlockSkillItem(locked);
    }
    EXPECT_TRUE(profile.NothingToUnlock());
}

TEST_F(ProfileOperations, TheFirstRangedWeaponTurnsIntoAnAdvertisementSkillOnItsFifthPick) {
    profile.UnlockSkillItem(RangedWeapon1);
    for (int pick = 1; pick <= 4; ++pick) profile.OnPickRangedWeapon1();
    EXPECT_FALSE(profile.IsAdsSkillItem(RangedWeapon1));
    EXPECT_EQ(profile.NewSkillOwnedList(), Skills{RangedWeapon1});

    // The fifth pick appends the skill to both advertisement lists and removes it from the new
    // ones; if it stayed new, IsAdsSkillItem would go on answering false.
    profile.OnPickRangedWeapon1();
    EXPECT_EQ(skills.rangedWeapon1PickCount, 5);
    EXPECT_EQ(skills.adsSkills.back(), RangedWeapon1);
    EXPECT_EQ(skills.rangedWeaponAdsSkills.back(), RangedWeapon1);
    EXPECT_TRUE(profile.NewSkillOwnedList().empty());
    EXPECT_TRUE(profile.IsAdsSkillItem(RangedWeapon1));
    profile.OnPickRangedWeapon1();
    EXPECT_EQ(std::ranges::count(skills.adsSkills, RangedWeapon1), 1) << "added once";
}

TEST_F(ProfileOperations, RandomSkillPicksDrawOnlyFromWhatQualifies) {
    // Of the five available skills BonusBaby2, RangedWeapon2 and Armor2 are on the advertisement
    // list, and Armor2 is out because it is new. That leaves two, and excluding BonusBaby2 leaves
    // RangedWeapon2 alone. Naming BonusBaby2 twice shows that a repeated exclusion changes
    // nothing.
    skills.availableSkills = {BonusBaby1, BonusBaby2, RangedWeapon2, Armor2, BonusGem};
    skills.newUnlockSkills = {Armor2};
    const Skills expect{BonusBaby2, BonusBaby2};
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(profile.GetRandomAdsSkillItem(&expect), RangedWeapon2);
        // By its results this call draws from the same two advertisement skills, whereas
        // GetAllAvailbleFreeSkillItem below returns the other three, the new Armor2 among them.
        const SkillItemType any = profile.GetRandomFreeSkillItem();
        EXPECT_TRUE(any == BonusBaby2 || any == RangedWeapon2);
    }
    const Skills everyAd{BonusBaby2, RangedWeapon2};
    EXPECT_EQ(profile.GetRandomAdsSkillItem(&everyAd), BonusBaby1) << "none qualifies";

    const Skills free = profile.GetAllAvailbleFreeSkillItem();
    EXPECT_TRUE(std::ranges::is_permutation(free, Skills{BonusBaby1, Armor2, BonusGem}));
}

TEST_F(ProfileOperations, DerivedValuesFollowTheLevelAndTheClampedSteps) {
    struct Level {
        int level, chapter;
    };
    for (const Level c : {Level{-3, 5}, Level{1, 5}, Level{5, 5}, Level{6, 7}, Level{40, 7}}) {
        record.level = c.level;
        EXPECT_EQ(profile.ProgressLevel(), c.chapter) << c.level;
    }
    struct Step {
        int step, price;
    };
    // Both prices follow the same steps here. -2 reads as step 0 and 30 costs no more than step 7,
    // so an index beyond either end still gives a price.
    for (const Step c : {Step{-2, 500}, Step{0, 500}, Step{3, 2000}, Step{7, 5000}, Step{30, 5000}}) {
        record.idSkinUnlock = c.step;
        record.idWeaponUnlock = c.step;
        EXPECT_EQ(profile.CharacterSkinPrice(), c.price) << c.step;
        EXPECT_EQ(profile.WeaponSkinPrice(), c.price) << c.step;
    }
    EXPECT_EQ(profile.SkinCount(), 1);
    EXPECT_EQ(profile.WeaponCount(), 1);
    record.firstTime = "not a time";
    EXPECT_EQ(profile.FirstOpenTime(), kCreated) << "now, from the pinned clock";
}

// The catalogue of the test content: skins baby5 (never locked), frog and tiger; weapons Default, Bat and
// Hammer; and a shop selling some of them.
class ProfileCatalogue : public core_test::WithPublisher {
protected:
    ProfileCatalogue() {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "catalogue" /
                                            "Resources");
        Kivo::AssetManager::Instance()->skins = {platform::Resources::load<Kivo::SkinData>("Skins/baby5"),
                                                 platform::Resources::load<Kivo::SkinData>("Skins/frog"),
                                                 platform::Resources::load<Kivo::SkinData>("Skins/tiger")};
        platform::Object& shopObject = *platform::Object::create("Shop");
        shop = shopObject.addComponent<Kivo::ShopData>();
        shopObject.addComponent<Kivo::ShopManager>()->data = shop;
        // Bat exists in the catalogue but is not on sale, which the shop tests rely on; the prices
        // 300, 500 and 800 are the thresholds they probe.
        shop->characterSkins = {item<Kivo::CharacterSkin>("baby5", 0), item<Kivo::CharacterSkin>("frog", 300),
                                item<Kivo::CharacterSkin>("tiger", 800)};
        shop->weaponSkins = {item<Kivo::WeaponSkin>("Default", 0), item<Kivo::WeaponSkin>("Hammer", 500)};
        profile.modifed = false;
    }
    ~ProfileCatalogue() override { platform::Resources::setContentRoot(shippedRoot); }

    template <class Item>
    static Item item(std::string id, int price) {
        Item entry;
        entry.id = std::move(id);
        entry.price = price;
        return entry;
    }
    static Texts names(const auto& assets) {
        Texts out;
        for (const auto* asset : assets) out.push_back(asset->name());
        return out;
    }

    // Initialised before the constructor body runs, so it keeps the root that was set before the
    // fixture changed it, for the destructor to put back.
    const std::filesystem::path shippedRoot = platform::Resources::contentRoot();
    Profile& profile = *Profile::Instance();
    Kivo::ShopData* shop = nullptr;
};

TEST_F(ProfileCatalogue, LockedSkinsAndWeaponsAreTheUnownedOnesInCatalogueOrder) {
    EXPECT_EQ(names(profile.GetLockedSkins()), (Texts{"frog", "tiger"}));
    EXPECT_EQ(names(profile.GetLockedWeapons()), (Texts{"Bat", "Hammer"}));
    profile.UnlockSkin("tiger");
    profile.UnlockWeapon("Hammer");
    EXPECT_EQ(names(profile.GetLockedSkins()), Texts{"frog"});
    EXPECT_EQ(names(profile.GetLockedWeapons()), Texts{"Bat"});
}

TEST_F(ProfileCatalogue, NextWeaponWrapsRoundTheLockedWeapons) {
    // With no weapon owned even Default is locked, which gives three to choose from: 7 falls on 1,
    // Bat, and 8 on 2, Hammer. -1 must come to the last one, which a plain C++ remainder would not
    // do, since -1 % 3 is -1.
    profile.data->weapons.clear();
    struct Case {
        int index;
        const char* weapon;
    };
    for (const Case c : {Case{0, "Default"}, Case{7, "Bat"}, Case{8, "Hammer"}, Case{-1, "Hammer"}}) {
        profile.data->weaponUnlockIndex = c.index;
        ASSERT_NE(profile.NextWeapon(), nullptr);
        EXPECT_EQ(profile.NextWeapon()->WeaponName(), c.weapon) << c.index;
    }
    profile.data->weapons = {"Default", "Bat", "Hammer"};
    EXPECT_EQ(profile.NextWeapon(), nullptr);
}

TEST_F(ProfileCatalogue, RewardBarsUseTheClampedStepUntilNothingIsLeftToWin) {
    struct Case {
        int step, skinAmount, weaponAmount;
    };
    // The two bars have separate amounts: from step 8 to 16 skins rise from 20 to 65 while weapons
    // stay at 50. -1 counts as 0, and 40 gives the same as 16.
    for (const Case c :
         {Case{-1, 12, 16}, Case{0, 12, 16}, Case{8, 20, 50}, Case{16, 65, 50}, Case{40, 65, 50}}) {
        profile.data->skinRequirementIndex = c.step;
        profile.data->weaponRequirementIndex = c.step;
        EXPECT_EQ(profile.SkinProgressAmount(), c.skinAmount) << c.step;
        EXPECT_EQ(profile.WeaponProgressAmount(), c.weaponAmount) << c.step;
    }
    profile.UnlockSkin("frog");
    profile.UnlockSkin("tiger");
    profile.UnlockWeapon("Bat");
    profile.UnlockWeapon("Hammer");
    // 9999 takes the place of the step's amount once no locked item is left. The steps still stand
    // at 40 from the loop, which alone would give 65 and 50.
    EXPECT_EQ(profile.SkinProgressAmount(), 9999);
    EXPECT_EQ(profile.WeaponProgressAmount(), 9999);
}

TEST_F(ProfileCatalogue, TheShopHasNewsWhenAnUnownedItemIsAffordable) {
    struct Case {
        int coins;
        Texts skins;
        Texts weapons;
        bool news;
    };
    // 300 coins are enough for frog at 300, so an exact match counts as affordable. With frog
    // owned, 799 misses tiger at 800 but covers Hammer at 500, and 499 covers neither. In the last
    // case baby5 is missing from the list but owned by default, and Bat is locked but not on sale,
    // so neither is news.
    const Case cases[] = {
        {299, {"baby5"}, {"Default"}, false},         {300, {"baby5"}, {"Default"}, true},
        {799, {"baby5", "frog"}, {"Default"}, true},  // the hammer
        {499, {"baby5", "frog"}, {"Default"}, false}, {5000, {"frog", "tiger"}, {"Default", "Hammer"}, false},
    };
    for (const Case& c : cases) {
        profile.data->nCoins = c.coins;
        profile.data->skins = c.skins;
        profile.data->weapons = c.weapons;
        EXPECT_EQ(profile.NewItemInShop(), c.news) << c.coins << " coins, " << c.skins.size() << " skins";
    }
}

TEST_F(ProfileCatalogue, APurchaseIsReportedButWaitsForTheNextChangeToBeWritten) {
    profile.BuySkin("tiger");
    profile.BuySkin("tiger");
    profile.BuyWeapon("Hammer");
    profile.BuyWeapon("Bat");
    EXPECT_EQ(profile.data->skins, (Texts{"baby5", "tiger"}));
    EXPECT_EQ(profile.CurrentSkin(), "baby5") << "buying does not wear";
    EXPECT_EQ(profile.data->weapons, (Texts{"Default", "Hammer", "Bat"}));
    EXPECT_FALSE(profile.modifed);
    // Type is the place in the shop counted from 1: tiger is 3, Hammer is 2, and Bat, which the
    // shop does not sell, gives 0. The second tiger was already owned and adds no report. The
    // analytics names carry the number owned after each purchase, so the two weapons give 2 and 3.
    EXPECT_EQ(SdkCalls(), (Texts{"onEvent(Unlock_Skin, Type, 3)", "onEvent(Unlock_Weapon, Type, 2)",
                                 "onEvent(Unlock_Weapon, Type, 0)"}));
    EXPECT_EQ(analytics.names(), (Texts{"shopA_2_skins_own", "shopA_2_weapons_own", "shopA_3_weapons_own"}));
}

}  // namespace
