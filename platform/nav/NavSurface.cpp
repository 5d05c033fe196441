#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavCollect.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavModifierVolume.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurfaceCore.h"
#include "platform/nav/NavWorld.h"
#include "platform/object/Transform.h"
#include "platform/scene/Search.h"

namespace platform {
namespace {

std::uint32_t nextSurfaceId() {
    static std::atomic<std::uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Recast needs room around a tile for the agent's erosion, plus a few voxels for its region filters.
constexpr int kBorderPadVoxels = 3;

// Replaces a value that fails `ok` with its default, with a warning naming the setting.
template <class T, class Ok>
void check(T& value, T fallback, Ok ok, const char* name) {
    if (ok(value)) return;
    log::warning(std::string("NavSurface: setting ") + name + " = " + std::to_string(value) +
                 " is out of range; using " + std::to_string(fallback));
    value = fallback;
}

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
bool nonNegative(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

detail::NavBuildConfig configOf(const NavSurfaceSettings& s) {
    detail::NavBuildConfig c;
    c.voxelSize = s.voxelSize;
    c.voxelHeight = s.voxelHeight;
    c.tileVoxels = s.tileSize;
    c.agentRadius = s.agentType.radius;
    c.agentHeight = s.agentType.height;
    c.agentClimb = s.agentType.maxClimb;
    c.agentSlope = s.agentType.maxSlope;
    c.minRegionArea = s.minRegionArea;
    c.borderVoxels = c.walkableRadiusVoxels() + kBorderPadVoxels;
    return c;
}

bool finiteBounds(const Bounds& b) {
    const Vec3 c = b.center, e = b.extents;
    return std::isfinite(c.x + c.y + c.z + e.x + e.y + e.z) && e.x >= 0.0f && e.z >= 0.0f;
}

// The tiles lying wholly inside [lo, hi] along one axis; a little slack absorbs float noise in bounds that
// sit on tile edges.
void tilesWithin(float lo, float hi, float tile, int& first, int& last) {
    constexpr float kSlack = 1e-4f;
    constexpr float kFar = 1 << 20;
    first = static_cast<int>(std::ceil(std::clamp(lo / tile - kSlack, -kFar, kFar)));
    last = static_cast<int>(std::floor(std::clamp(hi / tile + kSlack, -kFar, kFar))) - 1;
}

// The ground the tiles of `r` cover, a hair wider so that rounding never leaves out a source on an edge.
Bounds groundOf(const detail::NavTileRange& r, float tile) {
    constexpr float kSlack = 1e-3f;
    return Bounds::fromMinMax(
        {static_cast<float>(r.x0) * tile - kSlack, 0.0f, static_cast<float>(r.z0) * tile - kSlack},
        {static_cast<float>(r.x1 + 1) * tile + kSlack, 0.0f, static_cast<float>(r.z1 + 1) * tile + kSlack});
}

// The lists a request is gathered in. Requests come from the main thread only and never nest, so one set
// serves them all and a steady stream of local updates does not allocate them anew.
struct RequestScratch {
    std::vector<NavModifierVolume*> ownVolumes;
    std::vector<detail::NavSourceRef> refs;
    std::vector<detail::NavSourceBox> boxes;
    std::vector<NavModifier*> liveModifiers;
    std::vector<const Component*> sources;
};

RequestScratch& scratch() {
    static RequestScratch lists;
    return lists;
}

}  // namespace

// Known to the navigation facility for its whole life, not only while enabled: builds asked for while the
// surface is disabled or inactive still land on it.
NavSurface::NavSurface() : id_(nextSurfaceId()), core_(std::make_unique<detail::NavSurfaceCore>(id_)) {
    if ((world_ = detail::NavWorld::current())) world_->addSurface(*this);
}

NavSurface::~NavSurface() {
    if (world_) world_->removeSurface(*this);
}

void NavSurface::setSettings(const NavSurfaceSettings& settings) {
    const NavSurfaceSettings defaults;
    NavSurfaceSettings s = settings;
    check(s.voxelSize, defaults.voxelSize, positive, "voxelSize");
    check(s.voxelHeight, defaults.voxelHeight, positive, "voxelHeight");
    check(s.agentType.radius, defaults.agentType.radius, nonNegative, "agent radius");
    check(s.agentType.height, defaults.agentType.height, positive, "agent height");
    check(s.agentType.maxClimb, defaults.agentType.maxClimb, nonNegative, "agent maxClimb");
    check(
        s.agentType.maxSlope, defaults.agentType.maxSlope,
        [](float v) { return nonNegative(v) && v < 90.0f; }, "agent maxSlope");
    check(s.minRegionArea, defaults.minRegionArea, nonNegative, "minRegionArea");
    check(
        s.defaultArea, defaults.defaultArea, [](int a) { return a >= 0 && a < kNavAreaCount; },
        "defaultArea");
    // The border a tile reads beyond its square must stay within half a tile: a local update's bounds reach
    // half a tile past the tiles it rebuilds.
    const int border = configOf(s).borderVoxels;
    check(
        s.tileSize, std::max(defaults.tileSize, 2 * border),
        [&](int t) { return t >= 2 * border && t >= 8 && t <= 1024; }, "tileSize");
    settings_ = s;
}

float NavSurface::tileWorldSize() const {
    return (core_->built() ? core_->config() : configOf(settings_)).tileWorldSize();
}

void NavSurface::buildSync() {
    detail::NavWorld* world = detail::NavWorld::current();
    if (!world || !core_->reset(configOf(settings_))) return;
    submitWhole();
    world->flush();
}

void NavSurface::rebuildAllAsync() {
    if (!detail::NavWorld::current()) return;
    if (!core_->built() && !core_->reset(configOf(settings_))) return;
    submitWhole();
}

void NavSurface::submitWhole() {
    detail::NavWorld& world = *detail::NavWorld::current();
    const Transform& self = transform();
    if (self.position() != Vec3::zero() || self.rotation() != Quat::identity() ||
        self.lossyScale() != Vec3::one()) {
        log::warning("NavSurface on '" + object().name() +
                     "': built at the world origin, its transform ignored");
    }
    std::vector<NavModifier*> modifiers;
    for (NavModifier* m : world.modifiers())
        if (inScope(*m)) modifiers.push_back(m);
    const std::vector<const Component*> sources = settings_.collectScope == NavCollectScope::Everything
                                                      ? detail::allSources()
                                                      : detail::sourcesUnder(self);

    const detail::NavMarkups markups = detail::markupsFor(settings_, modifiers);
    detail::NavCollectOptions options{&settings_, &world, &core_->config(), &markups, nullptr};
    submit(world, sources, options, {});
}

bool NavSurface::inScope(const Component& c) const {
    return settings_.collectScope == NavCollectScope::Everything || c.transform().isChildOf(transform());
}

void NavSurface::submit(detail::NavWorld& world, std::span<const Component* const> sources,
                        const detail::NavCollectOptions& options, const detail::NavTileSelection& selection) {
    // The surface's own volumes count in every build, local ones too.
    RequestScratch& lists = scratch();
    std::vector<NavModifierVolume*>& own = lists.ownVolumes;
    own.clear();
    for (NavModifierVolume* v : world.volumes())
        if (inScope(*v)) own.push_back(v);
    std::vector<detail::NavSnapshotVolume> volumes = detail::collectVolumes(own, settings_);
    std::vector<detail::NavSourceRef>& refs = lists.refs;
    std::vector<detail::NavSourceBox>& boxes = lists.boxes;
    refs.clear();
    boxes.clear();
    detail::gatherSources(sources, options, refs, boxes);
    std::shared_ptr<detail::NavBuildJob> job = core_->plan(boxes, volumes, selection);
    detail::fillSnapshot(world, *job, refs, std::move(volumes));
    world.submit(std::move(job));
}

void NavSurface::updateRegionAsync(std::span<const Ref<NavModifier>> modifiers, const Bounds& bounds,
                                   Transform* root) {
    detail::NavWorld* world = detail::NavWorld::current();
    if (!world) return;
    if (!root) {
        log::error("NavSurface on '" + object().name() + "': a local update needs a root to collect under");
        return;
    }
    if (!finiteBounds(bounds)) {
        log::error("NavSurface on '" + object().name() + "': a local update's bounds are not a finite box");
        return;
    }
    if (!core_->built() && !core_->reset(configOf(settings_))) return;

    const float t = core_->config().tileWorldSize();
    detail::NavTileSelection selection{false, {}};
    tilesWithin(bounds.min().x, bounds.max().x, t, selection.rect.x0, selection.rect.x1);
    tilesWithin(bounds.min().z, bounds.max().z, t, selection.rect.z0, selection.rect.z1);
    if (selection.rect.empty()) return;

    RequestScratch& lists = scratch();
    std::vector<NavModifier*>& live = lists.liveModifiers;
    live.clear();
    for (const Ref<NavModifier>& m : modifiers)
        if (NavModifier* p = m.get()) live.push_back(p);
    const detail::NavMarkups markups = detail::markupsFor(settings_, live);
    // The bounds reach half a tile past the tiles they rebuild: a source that reaches only that far is
    // read by none of them, so it is neither hashed nor listed.
    const Bounds rebuilt = groundOf(selection.rect, t);
    detail::NavCollectOptions options{&settings_, world, &core_->config(), &markups, &rebuilt};
    detail::sourcesUnder(*root, lists.sources);
    submit(*world, lists.sources, options, selection);
}

void NavSurface::flushSync() {
    if (detail::NavWorld* world = detail::NavWorld::current()) world->flush();
}

void NavSurface::finishBuildsSync() {
    if (detail::NavWorld* world = detail::NavWorld::current()) world->finishBuilds();
}

bool NavSurface::hasPendingBuilds() const {
    const detail::NavWorld* world = detail::NavWorld::current();
    return world && world->hasPending(id_);
}

int NavSurface::pendingTileCount() const {
    return core_->unappliedCount();
}

int NavSurface::tileCount() const {
    return core_->tileCount();
}

bool NavSurface::hasTile(int x, int z) const {
    return core_->hasTile({x, z});
}

int NavSurface::polygonCount() const {
    return core_->polygonCount();
}

void NavSurface::onCreate() {
    setSettings(settings_);
}

void NavSurface::onEnable() {
    if (world_) world_->setSurfaceEnabled(*this, true);
}

void NavSurface::onDisable() {
    if (world_) world_->setSurfaceEnabled(*this, false);
}

void NavSurface::onDestroy() {
    core_->discardPending();
}

}  // namespace platform
