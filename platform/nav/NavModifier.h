#pragma once
// Build markups: a modifier changes how the sources in its object's subtree enter the navigation mesh (an
// area of its own, or left out altogether). It applies while active and enabled, on a layer of the
// surface's mask, for the agent types it lists. The nearest modifier up the hierarchy wins.

#include <vector>

#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace platform {

namespace detail {
struct NavFields;
class NavWorld;
}  // namespace detail

class NavModifier : public Behaviour {
public:
    bool overrideArea() const { return overrideArea_; }
    void setOverrideArea(bool on) { overrideArea_ = on; }
    int area() const { return area_; }
    // Areas outside 0..kNavAreaCount-1 are refused with a warning.
    void setArea(int area);
    bool ignoreFromBuild() const { return ignoreFromBuild_; }
    void setIgnoreFromBuild(bool ignore) { ignoreFromBuild_ = ignore; }

    // kNavAllAgentTypes in the list (the default) means every type.
    const std::vector<int>& affectedAgentTypes() const { return affectedAgentTypes_; }
    void setAffectedAgentTypes(std::vector<int> types) { affectedAgentTypes_ = std::move(types); }
    bool affects(int agentTypeId) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::NavFields;

    detail::NavWorld* world_ = nullptr;  // set while enabled
    bool overrideArea_ = false;
    int area_ = kNavAreaWalkable;
    bool ignoreFromBuild_ = false;
    std::vector<int> affectedAgentTypes_{kNavAllAgentTypes};
};

}  // namespace platform
