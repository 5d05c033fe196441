/*
 * Runs a kill streak popup from text and sound to its own hiding. Show fills it in, and TextEffect
 * scales it up, then chains the fades from the end of that pop. The object is switched off by the
 * text's fade, the last step of the chain.
 */
#include "combat/KillStreak.h"

#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kivo {
namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kFadeSeconds = 0.8f;
constexpr float kFadeDelay = 0.8f;

}  // namespace

// The pop itself comes from the popup's own show clip, which calls TextEffect as it starts.
void KillStreak::Show(const KillStreakElement& element) {
    if (_text) _text->setText(element.text);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(element.sound, 1.0f);
}

void KillStreak::TextEffect() {
    // The pop grows from nothing to full size, so the scale has to start at zero.
    transform().setLocalScale(platform::Vec3::zero());
    if (bg) {
        platform::Color c = bg->color();
        // The fade ends with a transparent background, so it is made opaque again before each pop.
        c.a = 1.0f;
        bg->setColor(c);
    }
    platform::Ref<KillStreak> self(this);
    platform::tween::scaleTo(platform::Ref<platform::Transform>(&transform()), 1.0f, kPopSeconds)
        .setEase(platform::Ease::InBack)
        .onComplete([self] {
            // The popup may be destroyed while a tween runs, so each callback looks it up again.
            KillStreak* popup = self.get();
            if (!popup) return;
            if (popup->bg)
                platform::tween::fadeTo(platform::Ref<platform::ui::Graphic>(popup->bg.get()), 0.0f, kFadeSeconds)
                    .setEase(platform::Ease::OutBack)
                    .setDelay(kFadeDelay);
            // Hiding hangs on the end of the text's fade; without a text the popup hides right
            // after the pop.
            if (!popup->_text) {
                popup->object().setActive(false);
                return;
            }
            // From the start of TextEffect this takes 0.3 s of pop, 0.8 s of waiting and 0.8 s of
            // fading, so the popup hides after about 1.9 s.
            platform::tween::fadeTo(platform::Ref<platform::ui::Graphic>(popup->_text.get()), 0.0f, kFadeSeconds)
                .setEase(platform::Ease::OutBack)
                .setDelay(kFadeDelay)
                .onComplete([self] {
                    if (KillStreak* shown = self.get()) shown->object().setActive(false);
                });
        });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::KillStreakElement, "KillStreakElement") {
    type.field("text", &Kivo::KillStreakElement::text);
    type.field("sound", &Kivo::KillStreakElement::sound);
}

MEADOWRAID_TYPE(Kivo::KillStreak, "KillStreak") {
    type.field("_text", &Kivo::KillStreak::_text);
    type.field("bg", &Kivo::KillStreak::bg);
    // Registered as an operation so the show clip can call it by name.
    type.operation("TextEffect", &Kivo::KillStreak::TextEffect);
}
