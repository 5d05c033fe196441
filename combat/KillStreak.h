#pragma once
// The popup of a kill streak: the level driver makes one under the HUD for every kill from a streak's
// second on. It shows the streak's text, plays its sound, pops in, fades and hides itself again, each
// popup on its own.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace Kivo {

// One line of the streak list: what the popup says and the sound it plays.
struct KillStreakElement {
    std::string text;
    std::string sound;
};

class KillStreak : public platform::Behaviour {
public:
    // Shows the text and plays the sound; the popup's own show clip starts the pop.
    void Show(const KillStreakElement& element);
    // Pops in, then the background and the text fade out and the popup hides (called by the show clip).
    void TextEffect();

    // Editor-set.
    platform::Ref<platform::ui::Text> _text;
    platform::Ref<platform::ui::Image> bg;
};

}  // namespace Kivo
