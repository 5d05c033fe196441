#pragma once
// The freeze power. Only what the frozen guards read is here: the look of the running freeze. The rune's
// pick-up and timing come with the other powers.

#include "combat/Rune.h"

namespace Kivo {

class FreezeRune : public Rune {
public:
    enum class Type { Snow = 0, Electric = 1 };

    // The look of the freeze that runs or ran last.
    static inline Type CurrentType = Type::Snow;
};

}  // namespace Kivo
