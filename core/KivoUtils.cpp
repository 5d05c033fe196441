/*
 * Puts a whole object tree on one layer and writes keys into an animation curve.
 */
#include "core/KivoUtils.h"

#include "platform/object/Transform.h"

namespace Kivo {

void KivoUtils::SetLayerRecursively(platform::Object& obj, int layer) {
    obj.setLayer(layer);
    platform::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.child(i)->object(), layer);
}

bool KivoUtils::AddOrEditKeyFrame(platform::AnimationCurve& curve, const platform::Keyframe& key) {
    // A negative index means the time is already taken, so the loop looks for the key to replace.
    if (curve.addKey(key) >= 0) return false;
    for (int i = 0; i < curve.length(); ++i) {
        if (curve[i].time == key.time) {
            curve.moveKey(i, key);
            break;
        }
    }
    return true;
}

}  // namespace Kivo
