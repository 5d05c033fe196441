#include "core/KivoUtils.h"

#include "platform/object/Transform.h"

namespace Kivo {

void KivoUtils::SetLayerRecursively(platform::Object& obj, int layer) {
    obj.setLayer(layer);
    platform::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.child(i)->object(), layer);
}

}  // namespace Kivo
