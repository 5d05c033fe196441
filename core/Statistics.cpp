/*
 * Mirrors one stored integer in a bool: creation reads it, counting a missing key as false, and
 * the setter updates both.
 */
#include "core/Statistics.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/prefs/PrefStore.h"

namespace Kivo {

void Statistics::onCreate() {
    ratingRequestShown = platform::PrefStore::getInt(RATING_REQUEST_SHOWN, 0) > 0;
}

void Statistics::SetRatingRequestShown(bool shown) {
    ratingRequestShown = shown;
    platform::PrefStore::setInt(RATING_REQUEST_SHOWN, shown ? 1 : 0);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Statistics, "Statistics") {}
