// The 3D previews: dragging across the shop's baby turns it, and the reward screen's weapon stand shows
// one weapon's model.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/TestClock.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Testing.h"
#include "screens/PreviewWeapon.h"
#include "screens/RotateCharacterUI.h"
#include "screens/UIShop2.h"
#include "tests/screens/ScreensTest.h"
#include "tests/support/TestWorld.h"

namespace {

// The shop test finds where the baby appears on the screen, drags there and beside it, and
// compares the baby's heading before and after. The weapon test needs no shop: it builds a stand
// with bare models and asks its holder for one by name. Both read the result from the objects
// themselves, so no picture is compared.
class ShopPreviewTest : public screens_test::ScreensTest {
protected:
    // The shop has to be open before its instance is used, and the turner sits on that same
    // object.
    Kivo::RotateCharacterUI& Turner() {
        Open<Kivo::UIShop2>(Kivo::SceneID::Shop2);
        return *Kivo::UIShop2::Instance->getComponent<Kivo::RotateCharacterUI>();
    }
    static float Heading(const Kivo::RotateCharacterUI& turner) {
        return turner.babyPreview->localEulerAngles().y;
    }
    // Where the baby's middle is on the screen.
    static platform::Vec2 OnScreen(const Kivo::RotateCharacterUI& turner) {
        // The point is 0.8 above the baby's origin, so that the drag starts on its body and not at
        // its base.
        const platform::Vec3 at =
            turner.camera->worldToScreenPoint(turner.babyPreview->position() + platform::Vec3::up() * 0.8f);
        return {at.x, at.y};
    }
};

TEST_F(ShopPreviewTest, ADragAcrossTheBabyTurnsItAndOneBesideItDoesNot) {
    Kivo::RotateCharacterUI& turner = Turner();
    const float start = Heading(turner);
    const platform::Vec2 baby = OnScreen(turner);
    // The drag starts 900 to the right and ends 600 to the right, so it never crosses the baby.
    platform::ui::testing::dragFrom({baby.x + 900.0f, baby.y}, {-300.0f, 0.0f});
    EXPECT_FLOAT_EQ(Heading(turner), start) << "the drag began outside the box";
    platform::ui::testing::dragFrom(baby, {200.0f, 0.0f});
    // Headings wrap at 360, so the plain difference can mislead: from 350 to 10 it is -340, which
    // the remainder turns into 20. The sign is dropped, as either direction counts as a turn.
    EXPECT_GT(std::abs(std::remainder(Heading(turner) - start, 360.0f)), 5.0f);
    EXPECT_FALSE(turner.rotating) << "letting go ends the drag";
}

class PreviewWeaponHolderTest : public platform::test::EngineTest {
protected:
    // The weapon's name comes first in the model's name, so "Bat" finds "BatPreview". Each model
    // gets its own effect object and joins the holder's list, which is what a search goes through.
    Kivo::PreviewWeapon* Preview(const char* name) {
        platform::Object& model = *platform::Object::create(name, &stand);
        auto* preview = model.addComponent<Kivo::PreviewWeapon>();
        preview->fx = platform::Ref<platform::Object>(platform::Object::create("Fx", &model));
        holder->previewWeapons.push_back(platform::Ref<Kivo::PreviewWeapon>(preview));
        return preview;
    }
    // The stand must be declared before the holder, because members are made in this order and the
    // holder is added to the stand.
    platform::Object& stand = *platform::Object::create("Stand");
    Kivo::PreviewWeaponHolder* holder = stand.addComponent<Kivo::PreviewWeaponHolder>();
};

TEST_F(PreviewWeaponHolderTest, OnlyTheNamedWeaponShowsAndEveryEffectFollowsTheSwitch) {
    Kivo::PreviewWeapon* bat = Preview("BatPreview");
    Kivo::PreviewWeapon* hammer = Preview("HammerPreview");
    EXPECT_EQ(holder->ShowWeapon("Bat", true), bat);
    EXPECT_TRUE(bat->object().activeSelf());
    EXPECT_FALSE(hammer->object().activeSelf());
    EXPECT_TRUE(hammer->fx->activeSelf()) << "hidden previews take the effect switch too";
    // An unknown name gives null and hides the weapon shown before, and the effect switch still
    // reaches the models.
    EXPECT_EQ(holder->ShowWeapon("Laser", false), nullptr);
    EXPECT_FALSE(bat->object().activeSelf());
    EXPECT_FALSE(bat->fx->activeSelf());
}

}  // namespace
