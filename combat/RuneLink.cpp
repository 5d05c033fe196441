/*
 * Sets up the chain from its pivots when created and lowers it when RuneGroup calls Break. The
 * pivots are read once, in onCreate, and the same positions serve the line and the holders.
 */
#include "combat/RuneLink.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void RuneLink::onCreate() {
    std::vector<platform::Vec3> points;
    for (const platform::Ref<platform::Transform>& pivot : pivots) {
        const platform::Transform* at = pivot.get();
        // An empty pivot gets no point and no holder, so the line runs straight between its
        // neighbours.
        if (!at) continue;
        points.push_back(at->position());
        // Holders are made under this object, so they sink along with it.
        if (platform::Object* holder =
                platform::instantiate(runeHolderTemplate, at->position(), platform::Quat::identity(), &object()))
            holder->setActive(true);
    }
    if (platform::LineRenderer* line = lineRenderer.get()) line->setPositions(std::move(points));
}

void RuneLink::Break() {
    // The vector is an offset because of setRelative: a chain at y = 0.5 ends at -1.5. Without it
    // the vector would be a target position.
    platform::tween::move(platform::Ref<platform::Transform>(&transform()), platform::Vec3::down() * SinkDepth,
                          fallDuration)
        .setRelative(true);
    if (platform::LineRenderer* line = lineRenderer.get()) line->setEnabled(false);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RuneLink, "RuneLink") {
    type.field("pivots", &Kivo::RuneLink::pivots);
    type.field("runeHolderTemplate", &Kivo::RuneLink::runeHolderTemplate);
    type.field("lineRenderer", &Kivo::RuneLink::lineRenderer);
    type.field("fallDuration", &Kivo::RuneLink::fallDuration);
}
