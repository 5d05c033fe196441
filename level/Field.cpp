/*
 * Builds a level's ground at creation and cuts it open during play. SetUp places the finish and
 * the side strip, lays out the grass blocks, makes the authored cuts and only then builds the
 * navigation, so the first mesh already has those openings. Later cuts go through the Carve
 * methods to the blocks; UpdateNavRegion then rebuilds the navigation around a cut and clears
 * grassDisplayUpdated, on which the next DoFrame redraws the grass. The navigation surface and the
 * parents of the walkable pieces come from Gameplay and are fetched when needed; without them
 * those steps are skipped.
 */
#include "level/Field.h"

#include <cmath>
#include <string>

#include "combat/Boss.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "level/BaseCarve.h"
#include "level/Carve.h"
#include "level/CarvePoly.h"
#include "level/Finish.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/GrassBlock.h"
#include "level/GrassRenderer.h"
#include "level/GrassSkin.h"
#include "level/GroundTile.h"
#include "level/GroundWalkableSizeController.h"
#include "level/Lake.h"
#include "level/Latch.h"
#include "level/Level.h"
#include "level/NavElement.h"
#include "level/RectDomain.h"
#include "level/Ship.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/render/Mesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "screens/EntranceShopSkills.h"

namespace Kivo {

namespace {

constexpr float kRootHalfSize = 3.2f;
constexpr float kSquadCutRadius = 0.4f;
constexpr float kFinishHeight = 0.01f;
constexpr float kFinishBeforeEnd = 2.0f;  // the finish stands this far before the last root's far edge
constexpr float kSideBeyondGrass = 3.5f;  // the side strip runs on this far past the grass
constexpr float kTilesOutwards = 2.5f;    // a local update reaches this many tiles past the cut
constexpr float kRegionHalfHeight = 0.5f;

Gameplay* Driver() {
    return Gameplay::Instance.get();
}

// The level's own objects come alive only after its root's creation hooks, so the searches made at
// creation take every component under `root` and keep those whose objects are active in the template.
template <class T>
std::vector<T*> ActiveInTemplate(const platform::Object& root) {
    std::vector<T*> found;
    for (T* c : root.getComponentsInChildren<T>(true)) {
        // Walks from the component up to, but not including, root: one switched-off object on the
        // way rules it out, while root's own state is ignored.
        bool active = true;
        for (const platform::Transform* t = &c->transform(); active && t && &t->object() != &root;
             t = t->parent()) {
            active = t->object().activeSelf();
        }
        if (active) found.push_back(c);
    }
    return found;
}

// A shape without uv or normals gets (0, 0) and up, so every tuft vertex has all four attributes.
void CopyShape(const platform::Mesh& mesh, GrassUnit::MeshData& data) {
    data.vertices = mesh.vertices();
    data.uv = mesh.uv();
    data.normals = mesh.normals();
    data.triangles = mesh.triangles();
    data.uv.resize(data.vertices.size());
    data.normals.resize(data.vertices.size(), platform::Vec3::up());
}

}  // namespace

Field::~Field() = default;

void Field::onCreate() {
    SetUp();
}

void Field::onDestroy() {
    // The walkable pieces sit under parents that Gameplay hands out, so the roots remove them here
    // rather than leave it to this object's own removal.
    for (const std::unique_ptr<GrassBlock>& root : blocks) root->DestroyWalkables();
}

void Field::SetUp() {
    // Turns a second call into a no-op, so SetUp may run ahead of onCreate.
    if (setUp) return;
    setUp = true;
    level = platform::Ref<Kivo::Level>(getComponent<Kivo::Level>());
    noGrass = level && level->noGrass();
    PlaceFinishLine();
    for (Lake* lake : ActiveInTemplate<Lake>(object())) lakes.emplace_back(lake);
    if (!noGrass) BakeGrass();
    CarveShapes();
    Gameplay* driver = Driver();
    // BakeGrass turns noGrass on when it has no walkable template, so this test has to follow it.
    if (driver && noGrass) {
        if (Kivo::GroundWalkableSizeController* sides = driver->GroundWalkableSizeController()) {
            sides->ClearNotWalkablSide();
        }
    }
    BuildNavigation();
    UpdateGrassDisplay();
    for (Latch* latch : getComponentsInChildren<Latch>(true)) latches.emplace_back(latch);
    // The skill store's entrance stays off unless its switch is on.
    if (EntranceShopSkills* entrance = getComponentInChildren<EntranceShopSkills>(true)) {
        skillStore = platform::Ref<EntranceShopSkills>(entrance);
        Config* config = Config::Instance();
        entrance->object().setActive(config && config->ExperiementManager().ShowSkillStore());
    }
}

// ---- finish line and side strip ----

void Field::PlaceFinishLine() {
    // A length of 0 would lay out no blocks and put the finish behind the origin, so one block is
    // the least.
    if (length < 1) length = 1;
    if (!level) level = platform::Ref<Kivo::Level>(getComponent<Kivo::Level>());
    if (!finish) {
        const std::string path = "Finishes/" + (level ? level->ShipName() : std::string("Ship"));
        platform::Object* placed =
            platform::instantiate(platform::Resources::load<platform::Object>(path), &object());
        if (placed) {
            finish = platform::Ref<platform::Transform>(&placed->transform());
        } else {
            platform::log::error("Field: no finish template \"" + path + "\"; the level has no finish");
        }
    }
    if (!side) {
        AssetManager* assets = AssetManager::Instance();
        platform::Object* placed =
            assets && assets->side ? platform::instantiate(assets->side, &object()) : nullptr;
        if (placed) {
            side = platform::Ref<platform::Transform>(&placed->transform());
        } else {
            platform::log::warning("Field \"" + object().name() +
                                   "\": no side strip template; no side ground");
        }
    }
    if (side)
        groundCollider =
            platform::Ref<platform::BoxCollider>(side->getComponentInChildren<platform::BoxCollider>(true));

    // Must precede the finish: isBoss decides below whether it starts hidden.
    FindBoss();
    if (platform::Transform* f = finish.get()) {
        ship = platform::Ref<Kivo::Ship>(f->getComponentInChildren<Kivo::Ship>(true));
        f->setLocalPosition({0, kFinishHeight, BLOCK_WIDTH * static_cast<float>(length) - kFinishBeforeEnd});
        f->object().setActive(!isBoss);
        finishComponent = platform::Ref<Kivo::Finish>(f->getComponent<Kivo::Finish>());
    }
    sideLength = BLOCK_WIDTH * static_cast<float>(length) + kSideBeyondGrass;
    if (platform::Transform* s = side.get()) {
        s->setLocalScale({1, 1, sideLength});
        const platform::Vec3 p = s->localPosition();
        // Puts the near end at -3.2, the first root's near edge, taking the strip as one unit long
        // and centred before scaling: a sideLength of 35.5 gives a centre of 14.55 and an extent
        // from -3.2 to 32.3.
        s->setLocalPosition({p.x, p.y, sideLength * 0.5f - kRootHalfSize});
    }
    UpdateGroundScale();
}

void Field::FindBoss() {
    const std::vector<Kivo::Boss*> bosses = ActiveInTemplate<Kivo::Boss>(object());
    // Only the first active boss is looked at; if its isBoss is off, boss stays empty and the
    // level counts as one without a boss.
    Kivo::Boss* found = bosses.empty() ? nullptr : bosses.front();
    isBoss = found && found->isBoss;
    if (!isBoss) return;
    boss = platform::Ref<Kivo::Boss>(found);
    bossPosition = found->transform().position();
}

void Field::UpdateGroundScale() {
    if (platform::Transform* s = side.get()) s->setLocalScale({scale, 1, sideLength});
    Gameplay* driver = Driver();
    if (!driver) return;
    if (Kivo::GroundWalkableSizeController* sides = driver->GroundWalkableSizeController())
        sides->UpdateScale(scale);
}

void Field::SetGroundColor(platform::Color color) {
    // An editor-set side need not be a child of this object, so it is coloured on its own first.
    if (platform::Transform* s = side.get()) {
        if (GroundTile* tile = s->getComponentInChildren<GroundTile>(true)) tile->SetColor(color);
    }
    for (GroundTile* tile : getComponentsInChildren<GroundTile>(true)) tile->SetColor(color);
}

// ---- grass ----

// The tuft shapes are copied once per level, with their weights turned into cumulative chances.
void Field::BakeGrass() {
    AssetManager* assets = AssetManager::Instance();
    platform::Object* walkableObject = assets ? assets->Walkable() : nullptr;
    platform::MeshFilter* walkableTemplate =
        walkableObject ? walkableObject->getComponent<platform::MeshFilter>() : nullptr;
    if (!walkableTemplate) {
        platform::log::error("Field: no walkable template; the level is laid out without grass");
        // Turning noGrass on here also makes the later Carve calls return at once; with no blocks
        // there is nothing to cut.
        noGrass = true;
        return;
    }
    if (!assets->grassRenderer) {
        platform::log::error("Field \"" + object().name() +
                             "\": no grass renderer template; the grass is not drawn");
    }
    // The shapes and the material belong to GrassUnit as a whole, not to one field, so the
    // previous level's shapes are dropped first.
    GrassUnit::meshes.clear();
    GrassUnit::material = grassSkin ? grassSkin->material : nullptr;
    float total = 0;
    if (grassSkin) {
        for (const GrassUnitSkin& unitSkin : grassSkin->unitSkins) {
            GrassUnit::MeshData& data = GrassUnit::meshes.emplace_back();
            // An entry without a mesh stays in the list as an empty shape and keeps its share of
            // the chances.
            if (const std::shared_ptr<platform::Mesh>& mesh = unitSkin.Mesh()) CopyShape(*mesh, data);
            // The running total is stored for now: weights 1, 3 and 4 give 1, 4 and 8, which the
            // division further down turns into 0.125, 0.5 and 1.
            total += unitSkin.weight;
            data.chance = total;
        }
    }
    if (GrassUnit::meshes.empty()) {
        // Tufts without a shape still cut and still open the ground; they just draw nothing.
        platform::log::error("Field \"" + object().name() +
                             "\": no grass skin shapes; the grass is invisible");
        GrassUnit::meshes.emplace_back();
    }
    for (GrassUnit::MeshData& data : GrassUnit::meshes) data.chance = total > 0 ? data.chance / total : 1.0f;

    for (int i = 0; i < length; ++i) {
        AddRootBlock({0, 0, BLOCK_WIDTH * static_cast<float>(i)}, *walkableTemplate);
    }
}

void Field::AddRootBlock(platform::Vec3 centre, platform::MeshFilter& walkableTemplate) {
    GrassBlock& root = *blocks.emplace_back(std::make_unique<GrassBlock>());
    // Init must leave the root with its children, since Children() is dereferenced unchecked
    // below.
    root.Init(*this, centre, walkableTemplate, kRootHalfSize);
    AssetManager* assets = AssetManager::Instance();
    // The block is kept even so: it still takes part in cuts and navigation, it just gets no
    // renderer.
    if (!assets || !assets->grassRenderer) return;  // BakeGrass has said so
    for (const std::unique_ptr<GrassBlock>& quadrant : *root.Children()) {
        if (!quadrant) continue;
        platform::Object* placed = platform::instantiate(assets->grassRenderer, &object());
        GrassRenderer* renderer = placed ? placed->getComponent<GrassRenderer>() : nullptr;
        if (!renderer) continue;
        renderer->Init(*quadrant);
        grass.emplace_back(renderer);
    }
}

void Field::UpdateGrassDisplay() {
    if (noGrass) return;
    for (const platform::Ref<GrassRenderer>& renderer : grass) {
        if (renderer) renderer->UpdateMesh();
    }
}

void Field::DoFrame() {
    // However many cuts cleared the flag since the last frame, the meshes are refreshed once.
    if (!grassDisplayUpdated && !noGrass) {
        grassDisplayUpdated = true;
        UpdateGrassDisplay();
    }
    for (const platform::Ref<Latch>& latch : latches) {
        if (latch) latch->DoFrame();
    }
}

// ---- carving ----

void Field::CarveShapes() {
    // The shapes are listed before the first is switched off, so nested ones still cut. The
    // searches for points and lines run afterwards and skip those under an object that was
    // switched off here.
    for (BaseCarve* shape : ActiveInTemplate<BaseCarve>(object())) {
        for (const std::unique_ptr<GrassBlock>& root : blocks) {
            if (!root->Finished()) root->CarveBase(*shape);
        }
        if (shape->DisableAfterCarve()) shape->object().setActive(false);
    }
    // This takes in the points of a CarvePoly too, so each active one also cuts a circle of its
    // own radius.
    for (Kivo::Carve* point : ActiveInTemplate<Kivo::Carve>(object())) {
        CarveBlocks(point->transform().position(), nullptr, point->Radius());
    }
    CarvePolyLines();
}

void Field::CarvePolyLines() {
    for (CarvePoly* poly : ActiveInTemplate<CarvePoly>(object())) {
        // Points count here even when switched off. They are joined in the order the search
        // returns them, so four points give three strips and a single point gives none.
        const std::vector<Kivo::Carve*> points = poly->getComponentsInChildren<Kivo::Carve>(true);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const platform::Vec3 p0 = points[i - 1]->transform().position();
            const platform::Vec3 p1 = points[i]->transform().position();
            if (platform::Vec3::distance(p0, p1) <= 0.0f) {
                platform::log::warning("CarvePoly \"" + poly->object().name() + "\": points " +
                                       std::to_string(i - 1) + " and " + std::to_string(i) +
                                       " stand at the same place; nothing is cut between them");
            }
            Carve(p0, p1, poly->Width() / 2);
        }
    }
}

bool Field::CarveBlocks(platform::Vec3 p, const RectDomain* domain, float radius) {
    bool any = false;
    for (const std::unique_ptr<GrassBlock>& root : blocks) {
        // The |= evaluates its right side even when any is already true, so a cut across a border
        // reaches each root it touches; a short-circuiting || would stop at the first hit.
        if (!root->Finished()) any |= root->Carve(p, domain, radius);
    }
    return any;
}

// Cuts only. A caller that gets true has to call UpdateNavRegion itself before the paths and the
// drawn grass follow.
bool Field::Carve(platform::Vec3 p, const RectDomain* domain, float radius) {
    if (noGrass) return false;
    return CarveBlocks(p, domain, radius);
}

bool Field::Carve(platform::Vec3 p, const RectDomain* domain) {
    return Carve(p, domain, kSquadCutRadius);
}

bool Field::Carve(platform::Vec3 p0, platform::Vec3 p1, float radius) {
    if (noGrass) return false;
    const RectDomain domain(p0, p1, radius);
    bool any = false;
    for (const std::unique_ptr<GrassBlock>& root : blocks) {
        if (!root->Finished()) any |= root->Carve(domain);
    }
    return any;
}

// Does the cut with all that follows from it. When nothing was left to cut here, neither the
// effect nor the rebuild runs.
void Field::Carve(platform::Vec3 position, float radius) {
    if (noGrass || !CarveBlocks(position, nullptr, radius)) return;
    if (FxController* fx = FxController::Instance.get()) fx->ShowGrassFx(position);
    UpdateNavRegion(position, radius);
}

void Field::ShowGrassFx(platform::Vec3 position) {
    if (FxController* fx = FxController::Instance.get()) fx->ShowGrassFx(position);
}

// ---- navigation ----

platform::Transform* Field::ActiveWalkable() {
    Gameplay* driver = Driver();
    return driver ? driver->ActiveWalkable() : nullptr;
}

platform::Transform* Field::InactiveWalkable() {
    Gameplay* driver = Driver();
    return driver ? driver->InactiveWalkable() : nullptr;
}

// The static geometry goes under the collection root before the build rather than after it: the level's
// own objects are not live yet while its root is created, and under the root they are, so the build sees
// them. Either way they lie under the surface, so the mesh is the same.
void Field::BuildNavigation() {
    Gameplay* driver = Driver();
    platform::NavSurface* surface = driver ? driver->NavSurface() : nullptr;
    if (!surface) {
        platform::log::warning("Field \"" + object().name() + "\": no navigation surface; nothing is built");
        return;
    }
    WarnOfUncollectedParents(*surface, *driver);
    if (platform::Transform* collectRoot = driver->OptimizingNav()) {
        for (NavElement* element : surface->getComponentsInChildren<NavElement>(true)) {
            element->transform().setParent(collectRoot, true);
        }
    }
    surface->buildSync();
    // Kept for the region updates, which use the tile size and the modifiers without searching
    // again; a modifier added later is not in the list.
    tileSize = surface->tileWorldSize();
    navModifiers.clear();
    for (platform::NavModifier* modifier : surface->getComponentsInChildren<platform::NavModifier>(true)) {
        navModifiers.emplace_back(modifier);
    }
}

// A whole build only sees what the surface collects: a surface that collects its own children alone must
// hold the walkables' parents and the collection root, or the level's cut ground and floors are left out.
void Field::WarnOfUncollectedParents(const platform::NavSurface& surface, const Gameplay& driver) {
    if (surface.settings().collectScope == platform::NavCollectScope::Everything) return;
    // The inactive parent is the one checked because the walkables rest there between region
    // updates.
    for (const platform::Transform* parent : {driver.OptimizingNav(), driver.InactiveWalkable()}) {
        if (!parent || parent->isChildOf(surface.transform())) continue;
        platform::log::error("Field \"" + object().name() + "\": \"" + parent->object().name() +
                             "\" lies outside the navigation surface, which collects only its own children; "
                             "the whole builds leave out what it holds");
    }
}

// min and max hold x and z on the ground; t is the tile size and must be above zero. Each side is
// rounded to the nearest tile border and then moved 2.5 tiles out, so it ends mid-tile, 2 to 3
// tiles from the cut. With t = 2 and x from 3 to 5, the low side is 2 * (floor(2) - 2.5) = -1 and
// the high side 2 * (ceil(2) + 2.5) = 9.
platform::Bounds Field::NavRegionBounds(platform::Vec2 min, platform::Vec2 max, float t) {
    const platform::Vec3 lo{t * (std::floor(min.x / t + 0.5f) - kTilesOutwards), -kRegionHalfHeight,
                            t * (std::floor(min.y / t + 0.5f) - kTilesOutwards)};
    const platform::Vec3 hi{t * (std::ceil(max.x / t - 0.5f) + kTilesOutwards), kRegionHalfHeight,
                            t * (std::ceil(max.y / t - 0.5f) + kTilesOutwards)};
    return platform::Bounds::fromMinMax(lo, hi);
}

// Static, so that Door can call it without a field: tileSize, navModifiers and the redraw flag are
// shared, and the blocks come from the current level's field. Those blocks first bring the
// walkables within the bounds into play, then the update starts, then CleanUpWalkable moves them
// back.
void Field::UpdateNavRegion(platform::Vec2 min, platform::Vec2 max) {
    Gameplay* driver = Driver();
    platform::NavSurface* surface = driver ? driver->NavSurface() : nullptr;
    // NavRegionBounds divides by tileSize; written as a negation, the test refuses NaN as well as
    // zero.
    if (!surface || !(tileSize > 0)) return;
    const platform::Bounds bounds = NavRegionBounds(min, max, tileSize);
    Kivo::Level* current = driver->Level();
    if (Field* field = current ? current->Field() : nullptr) field->CollectWalkable(bounds);
    surface->updateRegionAsync(navModifiers, bounds, driver->OptimizingNav());
    grassDisplayUpdated = false;
    // This moves the walkables away at once, so updateRegionAsync has to have gathered its sources
    // by the time it returns.
    CleanUpWalkable();
}

void Field::UpdateNavRegion(platform::Vec3 position, float radius) {
    UpdateNavRegion(platform::Vec2{position.x - radius, position.z - radius},
                    platform::Vec2{position.x + radius, position.z + radius});
    // Repeated because the call above returns early without a surface, and the grass still has to
    // be redrawn.
    grassDisplayUpdated = false;
}

void Field::UpdateNavMesh() {
    Gameplay* driver = Driver();
    if (platform::NavSurface* surface = driver ? driver->NavSurface() : nullptr) surface->rebuildAllAsync();
    grassDisplayUpdated = false;
}

void Field::CollectWalkable(const platform::Bounds& bounds) {
    if (noGrass) return;
    for (const std::unique_ptr<GrassBlock>& root : blocks) root->CollectWalkable(bounds);
}

// Nothing here clears a spare, so it comes back with the contents of its last use.
std::shared_ptr<platform::Mesh> Field::TakeWalkableMesh() {
    while (!spareWalkableMeshes.empty()) {
        // After the pop this variable should be the only holder, so a count above 1 means another
        // owner; that spare is let go and the next one tried.
        std::shared_ptr<platform::Mesh> spare = std::move(spareWalkableMeshes.back());
        spareWalkableMeshes.pop_back();
        // One still held elsewhere must not change under its holder.
        if (spare.use_count() == 1) return spare;
    }
    auto made = platform::Mesh::create("Walkable");
    // A leaf's cut cells are at most all but one of its cells, four corners and two triangles each.
    constexpr std::size_t kCells = GrassBlock::MinBlockWidth * GrassBlock::MinBlockWidth;
    made->reserve(4 * kCells, 6 * kCells);
    return made;
}

void Field::GiveBackWalkableMesh(std::shared_ptr<platform::Mesh> mesh) {
    if (mesh) spareWalkableMeshes.push_back(std::move(mesh));
}

void Field::CleanUpWalkable() {
    platform::Transform* active = ActiveWalkable();
    platform::Transform* inactive = InactiveWalkable();
    if (!active || !inactive) return;
    // Runs backwards since each move takes a child out of active and would shift the ones after
    // it.
    for (int i = active->childCount() - 1; i >= 0; --i) active->child(i)->setParent(inactive, false);
}

// ---- what creation found ----

Kivo::Ship* Field::Ship() const {
    return ship.get();
}
// Null unless FindBoss met a boss with isBoss set.
Kivo::Boss* Field::Boss() const {
    return boss.get();
}
Kivo::Finish* Field::Finish() const {
    return finishComponent.get();
}
platform::BoxCollider* Field::GroundCollider() const {
    return groundCollider.get();
}

}  // namespace Kivo

// finish and side may be left empty in the content; PlaceFinishLine then fills them from
// templates.
MEADOWRAID_TYPE(Kivo::Field, "Field") {
    type.field("scale", &Kivo::Field::scale);
    type.field("length", &Kivo::Field::length);
    type.field("grassSkin", &Kivo::Field::grassSkin);
    type.field("finish", &Kivo::Field::finish);
    type.field("side", &Kivo::Field::side);
}
