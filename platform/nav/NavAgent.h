#pragma once
// An agent that walks the navigation mesh: it drives its transform's position and turns it toward its
// motion at angularSpeed. The navigation step of each frame answers its path requests and moves it.
//
// Enabling attaches it at the nearest polygon of its position (a warning when there is none near; it then
// stays off the mesh until a tile swap or a warp brings it back). Disabling takes it off the mesh, so tweens
// may move the transform. Orders to an agent that is disabled or off the mesh log an error and do nothing.
//
// Radius scales with the larger of |x| and |z| of the object's world scale, height with |y|; distances,
// speeds and accelerations are world units.
//
// Avoidance: an agent steers around and is pushed apart from only those neighbours whose priority value is
// equal or lower (more important) than its own; an agent at rest is never pushed.

#include <cstdint>
#include <memory>

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace platform {

namespace detail {
struct NavFields;
struct NavAgentState;
class NavWorld;
}  // namespace detail

class NavAgent : public Behaviour {
public:
    NavAgent();
    ~NavAgent() override;

    // ---- settings (negative or non-finite values are refused with a warning) ----
    int agentTypeId() const { return agentTypeId_; }
    void setAgentTypeId(int id) { agentTypeId_ = id; }
    float speed() const { return speed_; }
    void setSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float acceleration);
    // Degrees per second; 0 leaves the rotation alone.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance);
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    // 0..99, lower is more important; values outside are clamped with a warning.
    int avoidancePriority() const { return avoidancePriority_; }
    void setAvoidancePriority(int priority);
    NavAvoidance obstacleAvoidance() const { return avoidance_; }
    void setObstacleAvoidance(NavAvoidance quality) { avoidance_ = quality; }
    std::uint32_t areaMask() const { return areaMask_; }
    void setAreaMask(std::uint32_t mask) { areaMask_ = mask; }

    float worldRadius() const;
    float worldHeight() const;

    // ---- state and orders ----
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    // Asks for a path; it is answered in this frame's navigation step. False (with an error) when the
    // agent is disabled or off the mesh, or the point is not finite.
    bool setDestination(Vec3 target);
    // The point last asked for; the agent's own position when it has none.
    Vec3 destination() const;
    bool isStopped() const;
    // Keeps the path and brakes.
    void setStopped(bool stopped);
    // Drops the path; the agent brakes to rest.
    void resetPath();
    Vec3 velocity() const;
    // Overrides the steering for the next step: the agent moves with this velocity, keeps its destination,
    // and afterwards steers and brakes from it.
    void setVelocity(Vec3 velocity);
    // Along the current corner path; the previous value while a path is pending, 0 before the first.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    // Moves to the nearest point of the mesh at p and drops the path. False when the agent is disabled or
    // nothing is near p.
    bool warp(Vec3 position);
    // A path from the agent's position with its area mask, computed now.
    bool calculatePath(Vec3 target, NavPath& path) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine-internal: the crowd's per-agent state.
    detail::NavAgentState& state() { return *state_; }
    const detail::NavAgentState& state() const { return *state_; }

private:
    friend struct detail::NavFields;

    bool usable(const char* order) const;

    static constexpr float kDefaultSpeed = 3.5f;
    static constexpr float kDefaultAcceleration = 8.0f;
    static constexpr float kDefaultAngularSpeed = 120.0f;
    static constexpr float kDefaultRadius = 0.5f;
    static constexpr float kDefaultHeight = 2.0f;

    int agentTypeId_ = 0;
    float speed_ = kDefaultSpeed;
    float acceleration_ = kDefaultAcceleration;
    float angularSpeed_ = kDefaultAngularSpeed;
    float radius_ = kDefaultRadius;
    float height_ = kDefaultHeight;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    int avoidancePriority_ = 50;
    NavAvoidance avoidance_ = NavAvoidance::High;
    std::uint32_t areaMask_ = kNavAllAreas;
    detail::NavWorld* world_ = nullptr;  // from creation to destruction
    bool inCrowd_ = false;
    std::unique_ptr<detail::NavAgentState> state_;
};

}  // namespace platform
