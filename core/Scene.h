#pragma once
// A screen that is not a popup: the gameplay screen, the home overlay, the reward screens, the chest room,
// the shops. Several can be visible at once, the last one opened on top.

#include "core/SceneBase.h"

namespace Kivo {

class Scene : public SceneBase {};

}  // namespace Kivo
