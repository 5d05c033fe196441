#pragma once
// A developer's check, run once on its first frame: every entry of the level list names a level template
// in the levels' folder. Each entry is logged "<entry> ok", or as an error when no template has its name.

#include <string>

#include "platform/object/Object.h"

namespace Kivo {

class CheckLevelList : public platform::Behaviour {
public:
    // Editor-set: the level list's resource and the folder of the level templates.
    std::string LevelList;
    std::string LevelsPath;

    void onStart() override;
};

// An empty developer component.
class RunTunning : public platform::Behaviour {
public:
    // Editor-set; not used.
    platform::Ref<platform::Object> animator;
};

}  // namespace Kivo
