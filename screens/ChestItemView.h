#pragma once
// One chest of the chest room: closed until the room opens it with what it holds, then open with the
// coins or the skin shown, the best marker on the top prize.

#include <functional>
#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

namespace Kivo {

struct GiftItem;

class ChestItemView : public platform::Behaviour {
public:
    static constexpr float kLidSeconds = 0.5f;
    static constexpr float kLidStartAngle = 70.0f;

    // The tap: a closed chest asks the room to open it.
    void Open();
    void Init(std::function<void(ChestItemView*)> openAction) { OpenAction = std::move(openAction); }
    // Still closed, showing what it will hold; the top prize vibrates the phone.
    void SetItem(const GiftItem& item, bool isBest, std::shared_ptr<platform::Sprite> skinSprite);
    // The lid swings open, the particles burst, "openchest" plays.
    void OpenEffect();

    bool opened = false;
    std::function<void(ChestItemView*)> OpenAction;

    // Editor-set.
    platform::Ref<platform::ui::Text> coinText;
    platform::Ref<platform::ui::Image> skinImage;
    platform::Ref<platform::Object> OpenedGO;
    platform::Ref<platform::Object> DefaultGO;
    platform::Ref<platform::ParticleSystem> particle;
    platform::Ref<platform::Object> bestGroup;
};

}  // namespace Kivo
