/*
 * Moves the agents that stand on a navigation mesh, one step at a time. A step first answers path
 * requests, then steers each agent along its corridor, bends that wish around neighbours, turns it
 * into a proposed position, pushes overlapping agents apart, and finally writes corridor and
 * transform. The passes talk through NavAgentState: `desired` feeds `velocity`, which feeds
 * `next`, which becomes `position`. A surfaceId of 0 means off the mesh, and `crossing` marks an
 * agent on its way over a link, which leaves the corridor until it lands. Between steps, afterSwap
 * and surfaceGone must report mesh changes, so that no agent goes on with polygons that are gone.
 */
#include "platform/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavAgentState.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSurfaceCore.h"
#include "platform/nav/NavWorld.h"
#include "platform/object/Transform.h"

namespace platform::detail {
namespace {

// Sizes the avoidance query and caps what avoid adds to it; the two must agree.
constexpr int kMaxNeighbours = 6;
// Parting one pair can push an agent into a third, so the pass is repeated.
constexpr int kSeparationIterations = 4;
// dtCrowd's reach for neighbours, in agent radii.
constexpr float kNeighbourRange = 12.0f;
// The game moving a transform by less than this is float noise from our own write.
constexpr float kMovedEpsilon = 1e-4f;
// Below this an agent counts as still, and its velocity is too small to give a facing.
constexpr float kRestSpeed = 1e-3f;
// A squared distance this far past the squared reach is apart whatever the rounding of the root.
constexpr float kClearlyApart = 1.001f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Steering, avoidance and separation work in the ground plane; on the mesh, height comes back from
// the corridor in commit.
Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float flatDistance(Vec3 a, Vec3 b) {
    return flat(a - b).magnitude();
}

// More divisions, rings and depth sample more candidate velocities around the desired one.
dtObstacleAvoidanceParams avoidanceParams(NavAvoidance quality) {
    struct Pattern {
        unsigned char divs, rings, depth;
    };
    // Indexed by the enum's value, so the rows must keep the enumerators' order: value 3 gives 7
    // divisions, 2 rings and depth 3.
    static constexpr Pattern patterns[] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    const Pattern& pattern = patterns[static_cast<int>(quality)];
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = pattern.divs;
    p.adaptiveRings = pattern.rings;
    p.adaptiveDepth = pattern.depth;
    return p;
}

// Whether `self` gives way to `other`: equal or more important neighbours only.
bool yieldsTo(const NavAgent& self, const NavAgent& other) {
    // A lower number is more important: priority 50 gives way to 20 and to another 50, but not to
    // 80. Equals give way to each other, which is what lets separate split their overlap.
    return other.avoidancePriority() <= self.avoidancePriority();
}

// The end of the current leg, as plan handed it to the corridor. On a route through a link this is
// not the destination.
Vec3 corridorTarget(const NavAgentState& s) {
    const float* t = s.corridor.getTarget();
    return {t[0], t[1], t[2]};
}

// A view into the corridor's own storage: use it before the corridor changes.
std::span<const dtPolyRef> corridorPath(const NavAgentState& s) {
    return {s.corridor.getPath(), static_cast<std::size_t>(s.corridor.getPathCount())};
}

// Whether separation may move this agent. One that may not still pushes others, who then take the
// whole overlap themselves.
bool pushable(const NavAgent& a) {
    const NavAgentState& s = a.state();
    return s.surfaceId != 0 && s.crossing == NavCrossing::None && a.obstacleAvoidance() != NavAvoidance::None;
}

}  // namespace

NavCrowd::NavCrowd(NavWorld& world) : world_(world), avoidance_(dtAllocObstacleAvoidanceQuery()) {
    // Room for the circles and one segment; avoid adds circles only.
    avoidance_->init(kMaxNeighbours, 1);
}

NavCrowd::~NavCrowd() = default;

dtQueryFilter NavCrowd::filterFor(const NavAgent& agent) const {
    dtQueryFilter filter;
    world_.fillFilter(filter, agent.areaMask());
    return filter;
}

// Null for an agent off the mesh, for a surface that no longer resolves and for one not built.
// Step detaches such agents first, which is why the later passes use the result unchecked.
NavSurface* NavCrowd::surfaceOf(const NavAgentState& s) const {
    NavSurface* surface = s.surfaceId ? world_.surface(s.surfaceId) : nullptr;
    return surface && surface->core().built() ? surface : nullptr;
}

// Brings corridor, position and transform to one point. The corridor shrinks to a single polygon,
// so a caller that keeps a destination must plan again.
void NavCrowd::place(NavAgent& agent, dtPolyRef ref, Vec3 at) {
    NavAgentState& s = agent.state();
    s.corridor.reset(ref, xyz(at));
    s.position = at;
    agent.transform().setPosition(at);
    // Read back rather than copied from `at`: the transform may return a slightly different value,
    // and followExternalMove compares with what it returns.
    s.written = agent.transform().position();
}

// Warns once per stay off the mesh: the flag set here is cleared when settle puts the agent back
// on.
void NavCrowd::leaveMesh(NavAgent& agent, const char* why) {
    NavAgentState& s = agent.state();
    if (!s.warnedOffMesh) {
        log::warning("NavAgent on '" + agent.object().name() + "': " + why + " near " +
                     pointText(agent.transform().position()) + "; it stays off the mesh");
    }
    s.warnedOffMesh = true;
    detach(agent);
}

// Compares the nearest point on each enabled, built surface of the agent's type and keeps the
// closest; on a tie the first one found stays. A null surface in the result means there was none.
NavCrowd::Spot NavCrowd::locate(const NavAgent& agent, Vec3 at) const {
    Spot best;
    if (!finite(at)) return best;
    const dtQueryFilter filter = filterFor(agent);
    float bestDistance = 0.0f;
    for (NavSurface* surface : world_.enabledSurfaces()) {
        if (surface->settings().agentType.id != agent.agentTypeId() || !surface->core().built()) continue;
        Vec3 p;
        const dtPolyRef ref = NavRouter(*surface->core().query(), filter).nearest(at, &p);
        if (!ref) continue;
        const float d = Vec3::distance(at, p);
        if (!best.surface || d < bestDistance) {
            best = {surface, ref, p};
            bestDistance = d;
        }
    }
    return best;
}

// Needs a spot with a surface. Destination and path are left alone, so the caller decides whether
// they are dropped or planned again.
void NavCrowd::settle(NavAgent& agent, const Spot& spot) {
    NavAgentState& s = agent.state();
    s.surfaceId = spot.surface->surfaceId();
    s.warnedOffMesh = false;
    s.velocity = s.desired = Vec3::zero();
    s.crossing = NavCrossing::None;
    place(agent, spot.ref, spot.point);
}

bool NavCrowd::attach(NavAgent& agent, Vec3 at, bool warn) {
    const Spot spot = locate(agent, at);
    if (!spot.surface) {
        // Without `warn` only the id is cleared; afterSwap calls it that way for agents that are
        // already off the mesh.
        agent.state().surfaceId = 0;
        if (warn)
            leaveMesh(agent, finite(at) ? "no navigation mesh" : "a position that is not finite, no mesh");
        return false;
    }
    settle(agent, spot);
    // The corridor now holds just the polygon underfoot, so a kept destination needs a new route.
    if (agent.state().hasDestination) agent.state().replan = true;
    return true;
}

void NavCrowd::detach(NavAgent& agent) {
    NavAgentState& s = agent.state();
    s.clearPath();
    s.surfaceId = 0;
    s.velocity = s.desired = Vec3::zero();
    s.overrideVelocity = false;
    s.crossing = NavCrossing::None;
    // Polygon 0 is Detour's null reference: no stale polygon stays behind. The transform is not
    // moved.
    s.corridor.reset(0, xyz(s.position));
}

bool NavCrowd::warp(NavAgent& agent, Vec3 position) {
    const Spot spot = locate(agent, position);
    if (!spot.surface) {
        // A failed warp leaves the agent where it was, path and all.
        log::warning("NavAgent on '" + agent.object().name() + "': warp to " + pointText(position) +
                     " found no navigation mesh near it");
        return false;
    }
    agent.state().clearPath();
    settle(agent, spot);
    return true;
}

// Leaves the agent's own route untouched. True means some route was found, not that it reaches the
// target: the caller has to look at path.status.
bool NavCrowd::calculatePath(const NavAgent& agent, Vec3 target, NavPath& path) const {
    path.clear();
    const NavAgentState& s = agent.state();
    NavSurface* surface = surfaceOf(s);
    if (!surface || !finite(target)) return false;
    const dtQueryFilter filter = filterFor(agent);
    const NavRouter router(*surface->core().query(), filter);
    const NavRoute route = router.plan(s.corridor.getFirstPoly(), s.position, target,
                                       world_.routeLinks(agent.agentTypeId(), agent.areaMask()));
    path.status = route.status;
    if (route.status == NavPathStatus::Invalid) return false;
    router.corners(route, s.position, path.corners);
    return true;
}

void NavCrowd::plan(NavAgent& agent) {
    NavAgentState& s = agent.state();
    NavSurface* surface = surfaceOf(s);
    // Cleared before anything can fail, so a request without an answer is not searched again every
    // step.
    s.requestPending = s.replan = false;
    if (!surface) return;
    const dtQueryFilter filter = filterFor(agent);
    const dtNavMeshQuery& query = *surface->core().query();
    const End& end = endOf(query, agent, filter, s.destination);
    NavRoute route =
        NavRouter(query, filter)
            .planTo(s.corridor.getFirstPoly(), s.position, end.ref, end.point,
                    world_.routeLinks(agent.agentTypeId(), agent.areaMask()), std::move(s.route.polys));
    s.status = route.status;
    s.hasPath = route.status != NavPathStatus::Invalid;
    if (!s.hasPath) {
        // Keeps the polygon underfoot but drops the rest. With hasPath false, steer wishes for
        // zero velocity and the agent slows to a stop.
        s.corridor.reset(s.corridor.getFirstPoly(), xyz(s.position));
        s.route = {};
        return;
    }
    // Detour takes fewer polygons than the corridor's capacity, hence the minus one; a longer leg
    // is cut there.
    s.corridor.setCorridor(xyz(route.legEnd), route.polys.data(),
                           std::min(static_cast<int>(route.polys.size()), kNavMaxPathPolys - 1));
    // The corridor has its own copy by now. Clearing keeps the vector's capacity, and the next
    // plan hands it to planTo again.
    route.polys.clear();
    s.route = std::move(route);
}

// Remembers one answer, so a group sent to the same point over the same query and area mask costs
// one search. The reference holds only until the next call.
const NavCrowd::End& NavCrowd::endOf(const dtNavMeshQuery& query, const NavAgent& agent,
                                     const dtQueryFilter& filter, Vec3 target) {
    // Only the include flags decide which polygon is nearest; the area costs do not.
    if (lastEnd_.query != &query || lastEnd_.areaMask != agent.areaMask() || lastEnd_.target != target) {
        lastEnd_ = {&query, agent.areaMask(), target, 0, target};
        lastEnd_.ref = NavRouter(query, filter).nearest(target, &lastEnd_.point);
    }
    return lastEnd_;
}

void NavCrowd::followExternalMove(NavAgent& agent) {
    NavAgentState& s = agent.state();
    const Vec3 now = agent.transform().position();
    if (Vec3::distance(now, s.written) <= kMovedEpsilon) return;
    // The game placed the transform itself: the agent goes there, keeping its destination.
    const bool hadDestination = s.hasDestination;
    // Saved because clearPath runs before it is written back. If attach fails, the destination is
    // not restored.
    const Vec3 destination = s.destination;
    s.clearPath();
    if (!attach(agent, now, true)) return;
    if (hadDestination) {
        s.hasDestination = s.replan = true;
        s.destination = destination;
    }
}

void NavCrowd::steer(NavAgent& agent, float dt) {
    NavAgentState& s = agent.state();
    // Zero is the answer for every early return below, and integrate then brakes the agent within
    // its acceleration.
    s.desired = Vec3::zero();
    s.corners.clear();
    s.legRemaining = 0.0f;
    if (s.crossing != NavCrossing::None || !s.hasPath) return;
    NavSurface* surface = surfaceOf(s);
    const dtQueryFilter filter = filterFor(agent);
    NavRouter(*surface->core().query(), filter)
        .legCorners(s.position, corridorTarget(s), corridorPath(s), s.corners);
    s.legRemaining = polylineLength(s.corners);
    // A stopped agent still gets its corners and leg length, but no wish to move.
    if (s.stopped) return;
    const bool finalLeg = !s.route.viaLink;
    // Close enough to leave the corridor for the link. With radius 0.5, speed 3 and dt 0.02 this
    // is 0.5; at dt 0.25 it grows to 0.75, so one step cannot carry the agent past the entry. Step
    // then sends it to cross in the same step.
    if (!finalLeg && s.legRemaining <= std::max(agent.worldRadius(), agent.speed() * dt)) {
        s.crossing = NavCrossing::ToEntry;
        return;
    }
    if (finalLeg && s.legRemaining <= agent.stoppingDistance()) return;
    // A corner underfoot gives no direction to normalise, so the first one clearly ahead is taken.
    const auto next =
        std::ranges::find_if(s.corners, [&](Vec3 c) { return flatDistance(c, s.position) > 1e-4f; });
    if (next == s.corners.end()) return;
    float speed = agent.speed();
    if (finalLeg && agent.autoBraking()) {
        // The highest speed that can still brake to zero in the distance left is sqrt(2ad): at
        // acceleration 8, one unit left allows 4 and a quarter unit allows 2.
        const float braking = std::max(s.legRemaining - agent.stoppingDistance(), 0.0f);
        speed = std::min(speed, std::sqrt(2.0f * agent.acceleration() * braking));
    }
    s.desired = flat(*next - s.position).normalized() * speed;
}

// Replaces `desired` in place, so agents later in the list see the adjusted wish of those before
// them.
void NavCrowd::avoid(NavAgent& agent, const std::vector<NavAgent*>& agents) {
    NavAgentState& s = agent.state();
    if (s.overrideVelocity || agent.obstacleAvoidance() == NavAvoidance::None ||
        s.desired.sqrMagnitude() <= 0.0f)
        return;
    const float r = s.radius;
    std::vector<Near>& near = near_;
    near.clear();
    for (const NavAgent* other : agents) {
        const NavAgentState& o = other->state();
        if (other == &agent || o.surfaceId != s.surfaceId || !yieldsTo(agent, *other)) continue;
        const float d = flatDistance(o.position, s.position);
        // Two agents of radius 0.5 notice each other within 12 * 0.5 + 0.5 = 6.5.
        if (d < r * kNeighbourRange + o.radius) near.push_back({d, other});
    }
    if (near.empty()) return;
    // Only the first kMaxNeighbours are added below, so the nearest must come first.
    std::ranges::sort(near, {}, &Near::distance);
    avoidance_->reset();
    for (std::size_t i = 0; i < near.size() && i < kMaxNeighbours; ++i) {
        const NavAgentState& o = near[i].agent->state();
        avoidance_->addCircle(xyz(o.position), o.radius, xyz(o.velocity), xyz(o.desired));
    }
    const dtObstacleAvoidanceParams params = avoidanceParams(agent.obstacleAvoidance());
    Vec3 chosen;
    avoidance_->sampleVelocityAdaptive(xyz(s.position), r, agent.speed(), xyz(s.velocity), xyz(s.desired),
                                       &chosen.x, &params);
    s.desired = flat(chosen);
}

// Only proposes `next`; `position` stays put so that separate can still correct the move before
// commit.
void NavCrowd::integrate(NavAgent& agent, float dt) {
    NavAgentState& s = agent.state();
    if (s.overrideVelocity) {
        // Taken as given: no acceleration limit, and its vertical part is kept.
        s.velocity = s.velocityOverride;
    } else {
        Vec3 change = flat(s.desired - s.velocity);
        // At acceleration 8 and dt 0.02 the velocity changes by at most 0.16 a step, so stopping
        // from 3 takes 19 steps.
        const float maxChange = agent.acceleration() * dt;
        if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
        s.velocity = flat(s.velocity + change);
    }
    s.next = s.position + s.velocity * dt;
    // Both must be small: an agent about to start is not at rest, and can be pushed by resting
    // neighbours.
    s.atRest = s.velocity.magnitude() <= kRestSpeed && s.desired.magnitude() <= kRestSpeed;
    // Exact arrival: the step that would reach or pass the end of the route ends on it.
    const bool arriving = !s.overrideVelocity && s.hasPath && !s.stopped && !s.route.viaLink &&
                          !s.corners.empty() && s.crossing == NavCrossing::None &&
                          agent.stoppingDistance() <= kMovedEpsilon &&
                          s.legRemaining <= std::max(s.velocity.magnitude() * dt, kMovedEpsilon);
    if (arriving) {
        s.next = corridorTarget(s);
        s.velocity = Vec3::zero();
        s.atRest = true;
    }
}

// Walks straight to the link's entry, then straight to its exit, at full speed and without the
// mesh. What is left of a step after reaching either point is not used.
void NavCrowd::cross(NavAgent& agent, float dt) {
    NavAgentState& s = agent.state();
    const Vec3 goal = s.crossing == NavCrossing::ToEntry ? s.route.link.entry : s.route.link.exit;
    const Vec3 moved = Vec3::moveTowards(s.position, goal, agent.speed() * dt);
    s.velocity = dt > 0.0f ? (moved - s.position) / dt : Vec3::zero();
    // With `next` equal to `position` nothing is left for the corridor to move; commit still
    // writes the transform.
    s.position = s.next = moved;
    s.atRest = false;
    if (moved != goal) return;
    if (s.crossing == NavCrossing::ToEntry) {
        s.crossing = NavCrossing::Across;
        return;
    }
    // Landed: back on the mesh at the exit, then on along a fresh route.
    s.crossing = NavCrossing::None;
    NavSurface* surface = surfaceOf(s);
    const dtQueryFilter filter = filterFor(agent);
    Vec3 onMesh;
    const dtPolyRef ref = surface ? NavRouter(*surface->core().query(), filter).nearest(goal, &onMesh) : 0;
    if (!ref) {
        leaveMesh(agent, "the link's exit has no navigation mesh");
        return;
    }
    // Must come before plan, which starts from the corridor's first polygon.
    place(agent, ref, onMesh);
    s.velocity = Vec3::zero();
    plan(agent);
}

void NavCrowd::separate(const std::vector<NavAgent*>& agents) {
    for (int iteration = 0; iteration < kSeparationIterations; ++iteration) {
        for (NavAgent* a : agents) {
            NavAgentState& s = a->state();
            if (!pushable(*a)) continue;
            Vec3 push;
            for (const NavAgent* b : agents) {
                const NavAgentState& o = b->state();
                // Agents at rest do not push each other: a settled crowd stays still.
                if (b == a || o.surfaceId != s.surfaceId || !yieldsTo(*a, *b) || (s.atRest && o.atRest))
                    continue;
                const Vec3 diff = flat(s.next - o.next);
                const float reach = s.radius + o.radius;
                // Most pairs are far apart: the square with a margin rules them out before the root, which
                // decides every pair near the edge exactly as before.
                if (diff.sqrMagnitude() > reach * reach * kClearlyApart) continue;
                const float d = diff.magnitude();
                const float overlap = reach - d;
                if (overlap <= 0.0f) continue;
                // Agents on the same spot part along x, in creation order, so the result is repeatable.
                const Vec3 away =
                    d > 1e-5f ? diff / d : Vec3(a->creationOrder() < b->creationOrder() ? -1.0f : 1.0f, 0, 0);
                // Half each only if the other will also move; otherwise this agent must clear the
                // overlap alone.
                const bool shared = pushable(*b) && yieldsTo(*b, *a);
                push += away * (overlap * (shared ? 0.5f : 1.0f));
            }
            s.next += push;
        }
    }
}

void NavCrowd::commit(NavAgent& agent, float dt) {
    NavAgentState& s = agent.state();
    if (s.crossing == NavCrossing::None && Vec3::distance(s.next, s.position) > 0.0f) {
        NavSurface* surface = surfaceOf(s);
        const dtQueryFilter filter = filterFor(agent);
        // Slides along the mesh towards `next` and stops at its edge, so the position is read back
        // from the corridor instead of taken from `next`.
        s.corridor.movePosition(xyz(s.next), surface->core().query(), &filter);
        const float* p = s.corridor.getPos();
        s.position = {p[0], p[1], p[2]};
    }
    Transform& t = agent.transform();
    // An agent that has not moved does not touch its transform. After a write, both values take
    // the transform's own reading, so rounding is not mistaken for a move by the game.
    if (s.position != s.written) {
        t.setPosition(s.position);
        s.written = t.position();
        s.position = s.written;
    }
    const Vec3 heading = flat(s.velocity);
    if (agent.angularSpeed() > 0.0f && heading.magnitude() > kRestSpeed) {
        t.setRotation(
            Quat::rotateTowards(t.rotation(), Quat::lookRotation(heading), agent.angularSpeed() * dt));
    }
}

void NavCrowd::measureRemaining(NavAgent& agent) {
    NavAgentState& s = agent.state();
    if (s.requestPending) return;  // the previous value stands until the request is answered
    if (!s.hasPath) {
        s.remaining = 0.0f;
        return;
    }
    const float jump = Vec3::distance(s.route.link.entry, s.route.link.exit);
    // While crossing, the corridor does not describe the way left, so straight pieces are added
    // up: 2 to the entry, a jump of 3 and 10 beyond the exit make 15.
    switch (s.crossing) {
        case NavCrossing::ToEntry:
            s.remaining = Vec3::distance(s.position, s.route.link.entry) + jump + s.route.exitLength;
            return;
        case NavCrossing::Across:
            s.remaining = Vec3::distance(s.position, s.route.link.exit) + s.route.exitLength;
            return;
        case NavCrossing::None:
            break;
    }
    NavSurface* surface = surfaceOf(s);
    const dtQueryFilter filter = filterFor(agent);
    // Steer's corners date from before the move, and with a dt of zero steer has not run at all.
    NavRouter(*surface->core().query(), filter)
        .legCorners(s.position, corridorTarget(s), corridorPath(s), s.corners);
    s.remaining = polylineLength(s.corners) + (s.route.viaLink ? jump + s.route.exitLength : 0.0f);
}

void NavCrowd::afterSwap(std::uint32_t surfaceId) {
    NavSurface* surface = world_.surface(surfaceId);
    if (!surface || !surface->core().built()) return;
    dtNavMeshQuery& query = *surface->core().query();
    for (NavAgent* agent : world_.agents()) {
        NavAgentState& s = agent->state();
        // New tiles may reach an agent that was off the mesh, so it quietly gets another try where
        // its transform stands.
        if (s.surfaceId == 0) {
            if (agent->agentTypeId() == surface->settings().agentType.id)
                attach(*agent, agent->transform().position(), false);
            continue;
        }
        // An agent on a link is skipped: cross looks up the mesh afresh at the exit.
        if (s.surfaceId != surfaceId || s.crossing != NavCrossing::None) continue;
        const dtQueryFilter filter = filterFor(*agent);
        if (!query.isValidPolyRef(s.corridor.getFirstPoly(), &filter)) {
            Vec3 onMesh;
            const dtPolyRef ref = NavRouter(query, filter).nearest(s.position, &onMesh);
            if (!ref) {
                leaveMesh(*agent, "its tile was rebuilt without a navigation mesh");
                continue;
            }
            place(*agent, ref, onMesh);
            if (s.hasDestination) s.replan = true;
        }
        // A complete route without a link stays while its polygons are valid. An incomplete one,
        // or one through a link, is planned again, as the new tiles may offer a better way.
        if (s.hasPath && (s.status != NavPathStatus::Complete || s.route.viaLink ||
                          !s.corridor.isValid(s.corridor.getPathCount(), &query, &filter)))
            s.replan = true;
    }
}

void NavCrowd::surfaceGone(std::uint32_t surfaceId) {
    for (NavAgent* agent : world_.agents()) {
        if (agent->state().surfaceId == surfaceId) detach(*agent);
    }
}

void NavCrowd::step(float dt) {
    // A copy: detaching or planning may change the world's list.
    std::vector<NavAgent*>& agents = stepAgents_;
    agents.assign(world_.agents().begin(), world_.agents().end());
    std::vector<NavAgent*>& onMesh = onMesh_;
    onMesh.clear();
    lastEnd_ = {};  // tiles may have been swapped since the last step
    for (NavAgent* a : agents) {
        // Must come first: the passes below dereference the surface without a check.
        if (a->state().surfaceId != 0 && !surfaceOf(a->state())) detach(*a);
        if (a->state().surfaceId == 0) continue;
        followExternalMove(*a);
        NavAgentState& s = a->state();
        if (s.surfaceId == 0) continue;
        // A request made during a crossing waits; landing plans with the destination of that
        // moment.
        if ((s.requestPending || s.replan) && s.crossing == NavCrossing::None) plan(*a);
        onMesh.push_back(a);
    }
    // With no time passed, requests are still answered and distances measured, but nothing moves.
    if (dt > 0.0f) {
        // Each pass finishes for all agents before the next starts, because avoid and separate
        // read the neighbours' radius, `desired` and `next`.
        for (NavAgent* a : onMesh) a->state().radius = a->worldRadius();
        for (NavAgent* a : onMesh) steer(*a, dt);
        for (NavAgent* a : onMesh) avoid(*a, onMesh);
        for (NavAgent* a : onMesh) {
            if (a->state().crossing == NavCrossing::None)
                integrate(*a, dt);
            else
                cross(*a, dt);
        }
        separate(onMesh);
        for (NavAgent* a : onMesh) {
            // Cross may have detached the agent in this step, when the exit had no mesh.
            if (a->state().surfaceId != 0) commit(*a, dt);
        }
    }
    for (NavAgent* a : onMesh) {
        if (a->state().surfaceId != 0) measureRemaining(*a);
        // An override lasts one step; the game has to set it again for the next.
        a->state().overrideVelocity = false;
    }
}

}  // namespace platform::detail
