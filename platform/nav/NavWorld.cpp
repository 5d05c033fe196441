/*
 * Holds the live navigation components in plain pointer lists and drives builds from request to
 * crowd. A submitted job is noted as pending and goes to the worker queue; the step or a flush
 * takes it back, applies it to its surface if that surface still exists, and then tells the crowd
 * which surfaces changed. Jobs name their surface by id rather than by pointer, so a surface may
 * disappear while its build is running. The lists own nothing, so components must take themselves
 * out before they are freed.
 */
#include "platform/nav/NavWorld.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSurfaceCore.h"
#include "platform/time/Time.h"

namespace platform::detail {
namespace {

// Adding twice or removing something absent does nothing, so callers need not track the current
// state. The search is linear and order of insertion is kept. Either change can invalidate
// iterators, so a list must not be altered while it is being walked.
template <class T>
void setMember(std::vector<T*>& list, T& item, bool member) {
    const auto it = std::ranges::find(list, &item);
    if (member && it == list.end()) list.push_back(&item);
    if (!member && it != list.end()) list.erase(it);
}

}  // namespace

// The crowd receives this world while the members declared after it, the queue and the registries
// among them, are not yet constructed, and before the area costs are filled. Its constructor must
// not use them.
NavWorld::NavWorld(Engine& engine) : engine_(engine), crowd_(std::make_unique<NavCrowd>(*this)) {
    areaCosts_.fill(1.0f);
    engine_.addSystem(FramePhase::Navigation, "navigation", [this] { step(); });
}

// The engine clears its systems before it frees the facilities, so there is no system left to remove.
// Surfaces of detached objects are freed after the facilities: they must not reach back.
NavWorld::~NavWorld() {
    for (NavSurface* s : surfaces_) s->world_ = nullptr;
}

// Null also when an engine exists but is not running, so callers have to check the result.
NavWorld* NavWorld::current() {
    Engine* engine = Engine::current();
    return engine && engine->isRunning() ? &engine->facility<NavWorld>() : nullptr;
}

void NavWorld::addSurface(NavSurface& s) {
    setMember(surfaces_, s, true);
}

void NavWorld::removeSurface(NavSurface& s) {
    // Disabling comes first, so the crowd is told the surface is gone while surface(id) can still
    // find it.
    setSurfaceEnabled(s, false);
    setMember(surfaces_, s, false);
}

NavSurface* NavWorld::surface(std::uint32_t id) const {
    const auto it =
        std::ranges::find_if(surfaces_, [&](const NavSurface* s) { return s->surfaceId() == id; });
    return it == surfaces_.end() ? nullptr : *it;
}

void NavWorld::setSurfaceEnabled(NavSurface& s, bool enabled) {
    // The list is updated before the crowd is told, so the crowd sees the new set of enabled
    // surfaces.
    setMember(enabledSurfaces_, s, enabled);
    if (enabled)
        crowd_->afterSwap(s.surfaceId());
    else
        crowd_->surfaceGone(s.surfaceId());
}

// Counts carriers per object, since one object can be reported more than once. Two agents on an
// object give 2; disabling one leaves 1 and the object still counts as a carrier; disabling the
// second erases the entry. Entries therefore exist only with a count above zero, which is why
// carriesAgent and carriesObstacle merely test for presence.
void NavWorld::setCarrier(const Object& o, bool isAgent, bool carries) {
    auto& carriers = isAgent ? agentCarriers_ : obstacleCarriers_;
    if (carries) {
        ++carriers[&o];
    } else if (auto it = carriers.find(&o); it != carriers.end() && --it->second == 0) {
        carriers.erase(it);
    }
}

// Only the latest version of each identity is remembered. Versions 1, 1, 2 answer true, false,
// true, and going back to 1 would answer true again.
bool NavWorld::firstReport(std::uint64_t identity, std::uint64_t version) {
    auto [it, added] = reported_.try_emplace(identity, version);
    if (!added && it->second == version) return false;
    it->second = version;
    return true;
}

void NavWorld::setAgentEnabled(NavAgent& a, bool enabled) {
    setMember(agents_, a, enabled);
}
void NavWorld::setLinkEnabled(NavLink& l, bool enabled) {
    setMember(links_, l, enabled);
}
void NavWorld::setModifierEnabled(NavModifier& m, bool enabled) {
    setMember(modifiers_, m, enabled);
}
void NavWorld::setVolumeEnabled(NavModifierVolume& v, bool enabled) {
    setMember(volumes_, v, enabled);
}

std::vector<NavRouteLink> NavWorld::routeLinks(int agentTypeId, std::uint32_t areaMask) const {
    std::vector<NavRouteLink> found;
    for (const NavLink* l : links_) {
        if (l->agentTypeId() != agentTypeId || ((areaMask >> l->area()) & 1u) == 0) continue;
        const Vec3 a = l->startPoint(), b = l->endPoint();
        // One test covers six coordinates: a NaN or an infinity in any of them makes the sum
        // non-finite, and opposite infinities add up to NaN.
        if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) continue;
        const float cost = areaCost(l->area());
        found.push_back({a, b, cost});
        if (l->bidirectional()) found.push_back({b, a, cost});
    }
    return found;
}

NavBuildQueue& NavWorld::queue() {
    // Made on the first build, so an engine without navigation starts no threads.
    if (!queue_) queue_ = std::make_unique<NavBuildQueue>(NavBuildQueue::defaultWorkerCount());
    return *queue_;
}

void NavWorld::submit(std::shared_ptr<NavBuildJob> job) {
    // The id is read before the job is moved away in the next call.
    pendingSurfaces_.push_back(job->surfaceId);
    queue().submit(std::move(job));
}

bool NavWorld::hasPending(std::uint32_t surfaceId) const {
    return std::ranges::find(pendingSurfaces_, surfaceId) != pendingSurfaces_.end();
}

void NavWorld::flush() {
    if (!queue_) return;
    // Tests and level loading flush; the step's own list stays the step's.
    std::vector<std::shared_ptr<NavBuildJob>> jobs;
    queue_->takeAll(jobs);
    apply(jobs);
}

void NavWorld::finishBuilds() {
    if (queue_) queue_->finishAll();
}

void NavWorld::apply(std::vector<std::shared_ptr<NavBuildJob>>& jobs) {
    // Main thread only; kept between steps.
    thread_local std::vector<std::uint32_t> changed;
    changed.clear();
    for (std::shared_ptr<NavBuildJob>& job : jobs) {
        // Removes one entry, not all for this surface, so with two jobs out hasPending stays true
        // after the first. The entry must exist, which holds because jobs enter the queue through
        // submit. It goes even when the surface is gone.
        pendingSurfaces_.erase(std::ranges::find(pendingSurfaces_, job->surfaceId));
        NavSurface* s = surface(job->surfaceId);
        if (!s) continue;
        // The result is taken before recycle, which is handed the job and leaves this list's
        // pointer empty.
        const bool swapped = s->core().apply(*job);
        s->core().recycle(std::move(job));
        if (swapped && std::ranges::find(changed, s->surfaceId()) == changed.end())
            changed.push_back(s->surfaceId());
    }
    jobs.clear();
    // Runs after all jobs are applied, so a surface with several finished jobs is announced once,
    // in its final state.
    for (std::uint32_t id : changed) crowd_->afterSwap(id);
}

float NavWorld::areaCost(int area) const {
    return area >= 0 && area < kNavAreaCount ? areaCosts_[area] : 1.0f;
}

void NavWorld::setAreaCost(int area, float cost) {
    // The finite test is needed as well, since NaN compares false with 1. Detour's path search
    // estimates the remaining cost from straight distance, and costs below 1 would make that
    // estimate too high.
    if (area < 0 || area >= kNavAreaCount || !std::isfinite(cost) || cost < 1.0f) {
        log::warning("Nav: area cost " + std::to_string(cost) + " for area " + std::to_string(area) +
                     " refused (areas 0.." + std::to_string(kNavAreaCount - 1) + ", costs of at least 1)");
        return;
    }
    areaCosts_[area] = cost;
}

void NavWorld::fillFilter(dtQueryFilter& filter, std::uint32_t areaMask) const {
    // Area n is bit n, so kNavAllAreas becomes 0xFFFF.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, areaCosts_[a]);
}

void NavWorld::step() {
    if (queue_) {
        queue_->wake();
        // With builds in the step, everything requested is completed and taken now; otherwise only
        // what is ready. Either way the results are applied before the crowd moves.
        if (buildsInStep_)
            queue_->takeAll(finished_);
        else
            queue_->takeFinished(finished_);
        apply(finished_);
    }
    crowd_->step(Time::frameTime());
}

}  // namespace platform::detail
