#pragma once
// A developer's level picker: a dropdown of every level template of the level list, showing the saved
// level. Picking another level saves it and plays it at once; picking the level being played does
// nothing.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Dropdown;
}

namespace Kivo {

class LevelSelect : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::ui::Dropdown> dropdown;

    void onStart() override;

    // `index` is the list position, the level minus one.
    void OnValueChange(int index);
};

}  // namespace Kivo
