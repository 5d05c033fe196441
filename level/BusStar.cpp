/*
 * Hides a list of star objects at creation, then switches them on one at a time by index; nothing
 * here hides a star again.
 */
#include "level/BusStar.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void BusStar::onCreate() {
    for (const platform::Ref<platform::Object>& star : stars) {
        if (star) star->setActive(false);
    }
}

void BusStar::ShowStar(int index) {
    // With three stars, indices 0 to 2 are valid.
    if (index < 0 || index >= static_cast<int>(stars.size())) return;
    if (platform::Object* star = stars[static_cast<std::size_t>(index)].get()) star->setActive(true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BusStar, "BusStar") {
    type.field("stars", &Kivo::BusStar::stars);
    type.operation("ShowStar", &Kivo::BusStar::ShowStar);
}
