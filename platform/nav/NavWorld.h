#pragma once
// Engine-internal: the navigation facility of one engine. It keeps the surfaces, agents, links, modifiers
// and volumes that are alive, owns the build workers, and runs the navigation step of every frame:
//   1. the workers are set on the builds asked for since the last step; finished builds are applied in
//      submission order, and the agents on changed tiles re-attach;
//   2. path requests are answered;
//   3. the crowd step moves the agents' transforms.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/nav/NavBuildQueue.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavTypes.h"

class dtQueryFilter;

namespace platform {
class Object;
class NavAgent;
class NavLink;
class NavModifier;
class NavModifierVolume;
class NavSurface;
}  // namespace platform

namespace platform::detail {

class NavWorld {
public:
    // Registers the navigation step with the engine's frame loop.
    explicit NavWorld(Engine& engine);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The running engine's, made on first use; null without an engine.
    static NavWorld* current();

    // ---- registries (components add themselves while alive or enabled) ----
    void addSurface(NavSurface& s);
    void removeSurface(NavSurface& s);
    NavSurface* surface(std::uint32_t id) const;
    // Enabled surfaces: the ones agents and queries use.
    void setSurfaceEnabled(NavSurface& s, bool enabled);
    const std::vector<NavSurface*>& enabledSurfaces() const { return enabledSurfaces_; }

    // Objects carrying an agent or an obstacle, for the surfaces that leave their geometry out.
    void setCarrier(const Object& o, bool isAgent, bool carries);
    bool carriesAgent(const Object& o) const { return agentCarriers_.contains(&o); }
    bool carriesObstacle(const Object& o) const { return obstacleCarriers_.contains(&o); }

    // True the first time a source's version is reported as having bad triangles, so each bad mesh is
    // named once rather than at every update that reads it.
    bool firstReport(std::uint64_t identity, std::uint64_t version);

    void setAgentEnabled(NavAgent& a, bool enabled);
    const std::vector<NavAgent*>& agents() const { return agents_; }
    void setLinkEnabled(NavLink& l, bool enabled);
    const std::vector<NavLink*>& links() const { return links_; }
    // The enabled links of an agent type whose area the mask admits, one entry per direction.
    std::vector<NavRouteLink> routeLinks(int agentTypeId, std::uint32_t areaMask) const;
    void setModifierEnabled(NavModifier& m, bool enabled);
    const std::vector<NavModifier*>& modifiers() const { return modifiers_; }
    void setVolumeEnabled(NavModifierVolume& v, bool enabled);
    const std::vector<NavModifierVolume*>& volumes() const { return volumes_; }

    // ---- builds ----
    void submit(std::shared_ptr<NavBuildJob> job);
    // Completes and applies every pending build now.
    void flush();
    // Completes every pending build now and leaves applying them to the next navigation step.
    void finishBuilds();
    bool hasPending(std::uint32_t surfaceId) const;
    // On: each navigation step completes and applies every build asked for so far, so play does not depend
    // on how fast the workers are (headless runs, which must give the same result every time).
    void setBuildsInStep(bool on) { buildsInStep_ = on; }

    // ---- areas ----
    float areaCost(int area) const;
    void setAreaCost(int area, float cost);
    // Include flags from an area mask, and the area costs.
    void fillFilter(dtQueryFilter& filter, std::uint32_t areaMask) const;

    NavCrowd& crowd() { return *crowd_; }

    void step();

private:
    NavBuildQueue& queue();
    // Applies the jobs in order, hands each back to its surface for reuse and empties the list.
    void apply(std::vector<std::shared_ptr<NavBuildJob>>& jobs);

    Engine& engine_;
    std::unique_ptr<NavCrowd> crowd_;
    std::unique_ptr<NavBuildQueue> queue_;
    std::vector<std::uint32_t> pendingSurfaces_;  // one entry per submitted, untaken job
    std::vector<std::shared_ptr<NavBuildJob>> finished_;  // the step's, kept for its room
    bool buildsInStep_ = false;
    std::vector<NavSurface*> surfaces_;
    std::vector<NavSurface*> enabledSurfaces_;
    std::vector<NavAgent*> agents_;
    std::unordered_map<const Object*, int> agentCarriers_;
    std::unordered_map<const Object*, int> obstacleCarriers_;
    std::unordered_map<std::uint64_t, std::uint64_t> reported_;  // source identity -> version
    std::vector<NavLink*> links_;
    std::vector<NavModifier*> modifiers_;
    std::vector<NavModifierVolume*> volumes_;
    std::array<float, kNavAreaCount> areaCosts_;
};

}  // namespace platform::detail
