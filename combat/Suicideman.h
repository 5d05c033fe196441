#pragma once
// A suicide runner: a hazard enemy that counts as one kill. Its run, blast and death are still to come.

#include "platform/object/Component.h"

namespace Kivo {

class Suicideman : public platform::Behaviour {};

}  // namespace Kivo
