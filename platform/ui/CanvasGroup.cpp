/*
 * Works out what the canvas groups on an object and above it add up to, through one upward walk
 * that the three queries share. alphaAt keeps multiplying until the walk ends, while the two
 * yes-or-no queries stop at the first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform::ui {
namespace {

// Visits the groups that count for `object`, nearest first; f returns false to stop.
template <class F>
void forEachGroup(const Object& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Object& at = t->object();
        for (int i = 1; i < at.componentCount(); ++i) {  // 0 is the Transform
            auto* group = dynamic_cast<CanvasGroup*>(at.componentAt(i));
            if (!group || !group->isActiveAndEnabled()) continue;
            // The group is visited before its ignore flag is read, so it still counts itself and
            // only the groups after it are skipped.
            if (!f(*group) || group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    if (!std::isfinite(alpha)) {
        log::warning("CanvasGroup::setAlpha: the alpha on '" + object().name() +
                     "' is not finite; it stays " + std::to_string(alpha_));
        return;
    }
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::alphaAt(const Object& object) {
    // Two groups at 0.5 give 0.25; with no groups the alpha stays 1.
    float alpha = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g.alpha(), 0.0f, 1.0f);  // content sets it unchecked
        return true;
    });
    return alpha;
}

bool CanvasGroup::interactableAt(const Object& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable();
        // Returning the flag ends the walk on false, so a group higher up cannot overwrite it with
        // true.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::blocksRaycastsAt(const Object& object) {
    bool blocks = true;
    forEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

}  // namespace platform::ui
