/*
 * Loads each template in the Hazards, Characters and Levels folders and looks through its object
 * tree for parts whose settings would keep them from working. The entry point aims the shared
 * content root at the given assets, walks the folders, and puts the old root back before it
 * returns. One checker goes through the whole run: CheckTemplate stamps the current file name on
 * it, the four Check functions report against that name, and its error count becomes the result.
 */
#include "tools/HazardTemplateChecks.h"

#include <string>
#include <vector>

#include "combat/Cannon.h"
#include "combat/Protector.h"
#include "combat/SimpleDrone.h"
#include "combat/Suicideman.h"
#include "combat/UFOShip.h"
#include "level/GamePath.h"
#include "level/TriggerDetect.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "tools/TemplateChecker.h"

namespace tools {
namespace {

// These match the layer table in GameContentChecks.cpp: 20 Detector, 10 Characters, 13 Enemy, 23
// Corpse. A layer renumbered there must change here and in the messages below, which spell the
// numbers out.
constexpr int kDetectorLayer = 20;
constexpr int kSquadLayer = 10;
constexpr int kEnemyLayer = 13;
constexpr int kCorpseLayer = 23;

using Checker = TemplateChecker;

// An unset zone fails first, so the layer is read only from a real object. Colliders that are not
// triggers may sit beside the trigger; one trigger is enough.
bool DetectorZone(const platform::Ref<Kivo::TriggerDetect>& zone) {
    if (!zone || zone->object().layer() != kDetectorLayer) return false;
    for (const platform::Collider* collider : zone->object().getComponents<platform::Collider>())
        if (collider->isTrigger()) return true;
    return false;
}

// F8.
void CheckDrones(Checker& c, const platform::Object& root) {
    for (const Kivo::SimpleDrone* drone : root.getComponentsInChildren<Kivo::SimpleDrone>(true)) {
        const platform::Object& at = drone->object();
        if (!DetectorZone(drone->triggerDetectiInPlace) || !DetectorZone(drone->triggerDetectMove))
            c.error(at, "a drone needs both TriggerDetect zones, each a trigger on layer 20");
        if (!drone->rotateStart || !drone->rotateEnd) c.error(at, "a drone needs rotateStart and rotateEnd");
        // A drone with movePath off may lack a GamePath altogether; with it on, a GamePath without
        // points fails like a missing one.
        const Kivo::GamePath* path = at.getComponent<Kivo::GamePath>();
        if (drone->movePath && (!path || path->LocalPoints().empty()))
            c.error(at, "a drone on a path needs a GamePath with an offset on its own object");
        // An empty list passes. What is caught is an entry that refers to nothing, with one error
        // for each such entry.
        for (const platform::Ref<Kivo::RedMan>& guard : drone->noticeRedmans)
            if (!guard) c.error(at, "every guard a drone alerts is one of the level's guards");
        for (const platform::Ref<Kivo::GunRedMan>& gunman : drone->noticeGunRedmans)
            if (!gunman) c.error(at, "every gunman a drone alerts is one of the level's gunmen");
    }
}

// Tests bounds, not exact shapes, so it is stricter than the collider itself: with a sphere of
// radius 1 at the origin, the point (0.9, 0.9, 0) is about 1.27 away yet still counts as inside.
// Triggers and the given zone are left out, since a muzzle may well stand within the cannon's own
// detection sphere.
bool InsideAnyCollider(const platform::Object& owner, platform::Vec3 point, const platform::Collider* zone) {
    for (const platform::Collider* collider : owner.getComponentsInChildren<platform::Collider>(true))
        if (collider != zone && !collider->isTrigger() && collider->bounds().contains(point)) return true;
    return false;
}

// F9.
void CheckCannons(Checker& c, const platform::Object& root) {
    for (const Kivo::Cannon* cannon : root.getComponentsInChildren<Kivo::Cannon>(true)) {
        const platform::Object& at = cannon->object();
        const platform::Object* shell = cannon->bulletTemplate.get();
        if (!shell || !shell->getComponent<platform::RigidBody>())
            c.error(at, "a cannon's bulletTemplate needs a rigid body");
        if (!cannon->detectCollider) c.error(at, "a cannon needs a sphere detectCollider");
        if (!cannon->bulletSpawnPos ||
            InsideAnyCollider(at, cannon->bulletSpawnPos->position(), cannon->detectCollider.get()))
            c.error(at, "a cannon's bulletSpawnPos lies outside its own colliders");
        if (cannon->movePath) c.warning(at, "a cannon with movePath on never pauses its sweep");
    }
}

// The loop leaves from the local origin and returns to it, so both end legs count. Points (3,0,0)
// and (3,0,4) give 3 + 5 for the ends and 4 between them, 12 in all. A single point at the origin
// gives 0.
float LoopLength(const std::vector<platform::Vec3>& points) {
    if (points.empty()) return 0.0f;
    float length = points.front().magnitude() + points.back().magnitude();
    for (std::size_t i = 1; i < points.size(); ++i)
        length += platform::Vec3::distance(points[i - 1], points[i]);
    return length;
}

bool ReachesWhatItTakes(int layer) {
    using platform::Physics;
    return Physics::layerCollision(layer, kSquadLayer) && Physics::layerCollision(layer, kEnemyLayer) &&
           Physics::layerCollision(layer, kCorpseLayer);
}

// F10.
void CheckSaucers(Checker& c, const platform::Object& root) {
    for (const Kivo::UFOShip* saucer : root.getComponentsInChildren<Kivo::UFOShip>(true)) {
        const platform::Object& at = saucer->object();
        // Written as "not above zero" so that a NaN length fails too.
        if (!(LoopLength(saucer->points) > 0.0f)) c.error(at, "a saucer's loop of points needs a length");
        bool beam = false;
        for (const platform::Collider* collider : at.getComponents<platform::Collider>())
            beam = beam || collider->isTrigger();
        if (!beam || !ReachesWhatItTakes(at.layer()))
            c.error(at,
                    "a saucer's beam is a trigger on its own object, on a layer that meets 10, 13 and 23");
    }
    for (const Kivo::Protector* protector : root.getComponentsInChildren<Kivo::Protector>(true))
        if (!protector->arc || !protector->spear)
            c.warning(protector->object(), "a protector wants arc and spear");
}

// F7: the death hides the runner, so a bomb left inside it would never be seen.
void CheckRunners(Checker& c, const platform::Object& root) {
    for (const Kivo::Suicideman* runner : root.getComponentsInChildren<Kivo::Suicideman>(true)) {
        const platform::Object& at = runner->object();
        if (!runner->arcView || !runner->deadGo || !runner->deadFx || !runner->warningArea)
            c.error(at, "a suicide runner needs arcView, deadGo, deadFx and warningArea");
        const platform::Object* bomb = runner->bomb.get();
        // A bomb is hidden when it hangs under the runner but not under deadFx. An unset bomb, or
        // one outside the runner, passes. With deadFx unset, a bomb under the runner counts as
        // hidden, so that runner gets two errors.
        const bool hidden = bomb && bomb->transform().isChildOf(at.transform()) &&
                            !(runner->deadFx && bomb->transform().isChildOf(runner->deadFx->transform()));
        if (hidden) c.error(at, "a suicide runner's bomb lies under its deadFx or outside the runner");
    }
}

void CheckTemplate(Checker& c, const std::string& path) {
    const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(path);
    if (!root) return;
    c.file = path + ".tpl.json";
    CheckDrones(c, *root);
    CheckCannons(c, *root);
    CheckSaucers(c, *root);
    CheckRunners(c, *root);
}

// A content set may lack a folder; iterating a missing one would throw, hence the test. Subfolders
// are not entered.
void CheckFolder(Checker& c, const std::filesystem::path& resources, const std::string& folder) {
    if (!std::filesystem::is_directory(resources / folder)) return;
    for (const auto& file : std::filesystem::directory_iterator(resources / folder)) {
        const std::string name = file.path().filename().string();
        // The suffix ".tpl.json" is 9 characters long, so "Cannon.tpl.json" in Hazards is loaded
        // as "Hazards/Cannon".
        if (name.ends_with(".tpl.json")) CheckTemplate(c, folder + "/" + name.substr(0, name.size() - 9));
    }
}

}  // namespace

int checkHazardTemplates(const std::filesystem::path& assets) {
    const std::filesystem::path resources = assets / "Resources";
    const std::filesystem::path previous = platform::Resources::contentRoot();
    // Load paths are relative to this shared root, so it must be set before the first load and
    // restored after the last.
    platform::Resources::setContentRoot(resources);
    Checker c;
    for (const char* folder : {"Hazards", "Characters", "Levels"}) CheckFolder(c, resources, folder);
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
