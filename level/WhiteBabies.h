#pragma once
// A group of captives behind its prison. Only the rescue event is here for now, which the level's rescue
// signs listen to; freeing the captives comes with the prisons.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace Kivo {

class WhiteBabies : public platform::Behaviour {
public:
    // A group of captives was freed.
    static inline platform::Multicast<> OnBabyRescure;
};

}  // namespace Kivo
