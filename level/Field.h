#pragma once
// The play field of a level: the grass strip and its cutting, the finish and the side ground, and the
// navigation mesh of the level. It stands at the world origin without rotation or scale, so the grass's
// own coordinates are world coordinates.
//
// At creation it places the finish (with the ship) and the side strip, lays the grass out as root blocks
// of 6.4 along z, cuts the template's carve shapes, builds the navigation mesh once and moves the level's
// static navigation geometry under the driver's collection root. During play every cut that should reach
// the agents is followed by a local navigation update, and the grass display is rebuilt at most once a
// frame, in DoFrame, when the navigation has asked for it.

#include <memory>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
class Mesh;
class MeshFilter;
class NavModifier;
class NavSurface;
class Transform;
}  // namespace platform

namespace Kivo {

class Boss;
class Finish;
class Gameplay;
class GrassBlock;
class GrassRenderer;
class GrassSkin;
class Lake;
class EntranceShopSkills;
class Latch;
class Level;
class RectDomain;
class Ship;

class Field : public platform::Behaviour {
public:
    static constexpr float SPACING = 0.1f;  // side of one grass cell
    static constexpr float SPACING_HALF = 0.05f;
    static constexpr float SPACING_QUARTER = 0.025f;
    static constexpr int COUNT_X = 64;
    static constexpr float BLOCK_WIDTH = 6.4f;  // side of a root block
    static constexpr float WIDTH = 4.5f;
    static constexpr float MIN_X = -2.25f;  // the grass strip spans MIN_X < x < MAX_X
    static constexpr float MAX_X = 2.25f;

    // Every navigation modifier under the surface, active or not, collected after the first build.
    static inline std::vector<platform::Ref<platform::NavModifier>> navModifiers;
    // World side of one navigation tile.
    static inline float tileSize = 0;
    // The level has no grass (its ship type is ShipTest).
    static inline bool noGrass = false;
    // False after a cut until the grass display has been rebuilt.
    static inline bool grassDisplayUpdated = true;

    // Runs SetUp.
    void onCreate() override;
    // The grass's walkables, which wait under the driver, go with the field.
    void onDestroy() override;
    // The creation steps, once: the level's own creation calls it first, since it reads IsBoss.
    void SetUp();

    // --- cutting (each returns at once, false, when the level has no grass) ---
    // Circle cut of every unfinished root block, plus the domain when there is one; true when any tuft
    // went. No navigation update.
    bool Carve(platform::Vec3 p, const RectDomain* domain, float radius);
    // The same with radius 0.4: the squad's and the mower's cut; they update the navigation themselves.
    bool Carve(platform::Vec3 p, const RectDomain* domain);
    // Rectangle cut along the segment p0-p1, `radius` to each side. No navigation update.
    bool Carve(platform::Vec3 p0, platform::Vec3 p1, float radius);
    // Circle cut with its grass puff and its own local navigation update.
    void Carve(platform::Vec3 position, float radius);

    // --- navigation ---
    // The local update over the ground rectangle whose corners hold (x, z).
    static void UpdateNavRegion(platform::Vec2 min, platform::Vec2 max);
    // The local update over the square of `radius` around the position.
    static void UpdateNavRegion(platform::Vec3 position, float radius);
    // A whole asynchronous rebuild of the surface, queued behind the local updates.
    static void UpdateNavMesh();
    // The box a local update rebuilds: each edge rounded to the nearest tile boundary and pushed 2.5 tiles
    // out; the height runs from -0.5 to 0.5.
    static platform::Bounds NavRegionBounds(platform::Vec2 min, platform::Vec2 max, float tile);
    // Moves the active walkables touching the bounds under the driver's activeWalkable ...
    void CollectWalkable(const platform::Bounds& bounds);
    // ... and every one of them back under inactiveWalkable.
    static void CleanUpWalkable();

    // The driver's parents of the grass walkables: under the local updates' collection root while one
    // collects them, outside it otherwise. Null without a driver.
    static platform::Transform* ActiveWalkable();
    static platform::Transform* InactiveWalkable();
    // The walkable meshes of partly cut leaves. A finished leaf gives its mesh back for the next leaf cut: a
    // running squad finishes about as many leaves as it starts, so steady cutting makes no new meshes.
    std::shared_ptr<platform::Mesh> TakeWalkableMesh();
    void GiveBackWalkableMesh(std::shared_ptr<platform::Mesh> mesh);
    // The grass puff at a cut tuft, when the effects controller is there.
    static void ShowGrassFx(platform::Vec3 position);

    // --- per frame ---
    // Rebuilds the grass display when a cut asked for it, then runs every latch's step.
    void DoFrame();
    // Each quadrant renderer whose blocks changed rebuilds its mesh.
    void UpdateGrassDisplay();

    // --- ground ---
    // The side strip's first ground tile and every ground tile under the field.
    void SetGroundColor(platform::Color color);
    // Side strip scale (scale, 1, sideLength), and the driver's side grounds follow.
    void UpdateGroundScale();

    // --- what creation found ---
    std::shared_ptr<Kivo::GrassSkin> GrassSkin() const { return grassSkin; }
    Kivo::Ship* Ship() const;
    const std::vector<platform::Ref<Lake>>& Lakes() const { return lakes; }
    const std::vector<platform::Ref<Latch>>& Latches() const { return latches; }
    // The field's skill-store entrance, when it has one.
    EntranceShopSkills* SkillStore() const { return skillStore.get(); }
    bool IsBoss() const { return isBoss; }
    Kivo::Boss* Boss() const;
    Kivo::Finish* Finish() const;
    platform::Vec3 BossPosition() const { return bossPosition; }
    platform::BoxCollider* GroundCollider() const;
    const std::vector<std::unique_ptr<GrassBlock>>& Blocks() const { return blocks; }
    const std::vector<platform::Ref<GrassRenderer>>& Grass() const { return grass; }
    float SideLength() const { return sideLength; }

    ~Field() override;

    // Editor-set.
    float scale = 1;  // width scale of the side strip
    int length = 3;   // root blocks along z; below 1 counts as 1
    std::shared_ptr<Kivo::GrassSkin> grassSkin;
    platform::Ref<platform::Transform> finish;  // created from "Finishes/" + ship name when unset
    platform::Ref<platform::Transform> side;    // created from the side template when unset

private:
    void PlaceFinishLine();
    void FindBoss();
    void BakeGrass();
    void AddRootBlock(platform::Vec3 centre, platform::MeshFilter& walkableTemplate);
    void CarveShapes();
    void CarvePolyLines();
    void BuildNavigation();
    void WarnOfUncollectedParents(const platform::NavSurface& surface, const Gameplay& driver);
    // Circle cut of every unfinished root block; true when any tuft went.
    bool CarveBlocks(platform::Vec3 p, const RectDomain* domain, float radius);

    bool setUp = false;
    platform::Ref<Kivo::Level> level;
    platform::Ref<Kivo::Ship> ship;
    platform::Ref<Kivo::Finish> finishComponent;
    platform::Ref<Kivo::Boss> boss;
    platform::Ref<platform::BoxCollider> groundCollider;
    std::vector<platform::Ref<Lake>> lakes;
    std::vector<platform::Ref<Latch>> latches;
    platform::Ref<EntranceShopSkills> skillStore;
    bool isBoss = false;
    platform::Vec3 bossPosition{};
    float sideLength = 0;
    std::vector<std::unique_ptr<GrassBlock>> blocks;
    std::vector<platform::Ref<GrassRenderer>> grass;
    std::vector<std::shared_ptr<platform::Mesh>> spareWalkableMeshes;
};

}  // namespace Kivo
