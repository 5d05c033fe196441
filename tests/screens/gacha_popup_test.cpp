// The reward-skill draw as shipped: its picks grow in, a coin pick pays its coins once the last coin has
// landed and only then closes the draw, and a button the offer left empty takes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/object/Object.h"
#include "platform/ui/Testing.h"
#include "screens/GachaPopup.h"
#include "screens/RewardSkill.h"
#include "screens/RewardSkillItem.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::SceneID;
using Kind = Kivo::SkillItemType;

class Draw : public screens_test::ShippedScreensTest {
protected:
    Draw() {
        Kivo::SceneManager::Instance()->HideSplash();
        Kivo::SceneManager::Instance()->HideLoading();
    }
    static bool Click(const std::string& path) {
        return platform::ui::testing::click("SceneManager/popups/Gacha/Canvas/Panel/Items/" + path);
    }
};

TEST_F(Draw, ACoinPickPaysOnceTheLastCoinLandsAndThenTheDrawCloses) {
    Kivo::Profile& profile = *Kivo::Profile::Instance();
    profile.SetLevel(3);
    // Only coins to draw for free, the ad kind beside them: a two-kind offer for three buttons.
    profile.currentRewardSkillProgess()->availableSkills = {Kind::BonusGem, Kind::BonusBaby2};
    Kivo::SceneManager::Instance()->OpenPopup(SceneID::Gacha);
    Settle();
    auto* draw = Screen<Kivo::GachaPopup>(SceneID::Gacha);
    ASSERT_NE(draw, nullptr);
    world.run(1.5);
    ASSERT_EQ(draw->skillItems, (std::vector<Kind>{Kind::BonusGem, Kind::BonusBaby2}));
    EXPECT_TRUE(draw->items[2]->object().activeSelf()) << "an empty button still shows";
    EXPECT_TRUE(Click("Item2"));
    EXPECT_TRUE(profile.UsingSkills().empty()) << "and takes nothing";

    ASSERT_TRUE(Click("Item0"));
    EXPECT_EQ(profile.UsingSkills(), (std::vector<Kind>{Kind::BonusGem}));
    SdkCalls();
    Click("Item1/AdsGroup");
    EXPECT_EQ(profile.UsingSkills(), (std::vector<Kind>{Kind::BonusGem})) << "one pick per draw";
    for (const std::string& call : SdkCalls()) EXPECT_EQ(call.find("showRewardAd"), std::string::npos);
    world.run(1.6);
    EXPECT_EQ(profile.CoinAmount(), 0) << "nothing before the last coin lands";
    EXPECT_TRUE(Shown(SceneID::Gacha));
    world.run(0.4);
    const int paid = profile.CoinAmount();
    EXPECT_TRUE(paid == 100 || paid == 200 || paid == 300) << paid;
    Settle();
    EXPECT_FALSE(Shown(SceneID::Gacha));
    EXPECT_EQ(profile.CoinAmount(), paid);
}

}  // namespace
