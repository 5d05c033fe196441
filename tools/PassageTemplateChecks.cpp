/*
 * Goes through the templates in Objects and Levels and reports captives, jump pads, vents, doors,
 * teleports and glass walls whose needed parts are unset. The entry point switches the shared
 * content root to the given assets for the run and then restores it. CheckTemplate loads one
 * template, puts its file name on the shared checker and runs the four groups of checks, which
 * don't depend on each other's order. Parts a piece can't do without are errors; those it merely
 * wants are warnings.
 */
#include "tools/PassageTemplateChecks.h"

#include <string>
#include <vector>

#include "level/AutoDoor2.h"
#include "level/Baby.h"
#include "level/BreakGlass.h"
#include "level/CardDoor.h"
#include "level/Door.h"
#include "level/DoubleSlidingDoorController.h"
#include "level/GlassWall.h"
#include "level/GlassWall02.h"
#include "level/JumpDirection.h"
#include "level/NavElement.h"
#include "level/Prison.h"
#include "level/Teleport.h"
#include "level/TeleportIn.h"
#include "level/TriggerComponent.h"
#include "level/Vents.h"
#include "level/WhiteBabies.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "tools/TemplateChecker.h"

namespace tools {
namespace {

// Layers 10 and 17 are Characters and Block in GameContentChecks.cpp; the numbers must stay the
// same in both places.
constexpr int kSquadLayer = 10;
constexpr int kBlockLayer = 17;

using Checker = TemplateChecker;

// Looks at the object's own colliders only, so a trigger placed on a child does not satisfy the
// callers.
bool HasTrigger(const platform::Object& object) {
    for (const platform::Collider* collider : object.getComponents<platform::Collider>())
        if (collider->isTrigger()) return true;
    return false;
}

// G4, E6: a group with its trigger and its captives; captives waiting under a group with their body off.
void CheckCaptives(Checker& c, const platform::Object& root) {
    for (const Kivo::WhiteBabies* group : root.getComponentsInChildren<Kivo::WhiteBabies>(true)) {
        bool captive = false;
        // A group may hold ordinary babies too; a single one with isWhite on is enough. The
        // missing trigger and the missing captive are reported separately, so one group can give
        // two errors.
        for (const Kivo::Baby* baby : group->getComponentsInChildren<Kivo::Baby>(true))
            captive = captive || baby->isWhite;
        if (!HasTrigger(group->object())) c.error(group->object(), "a captive group needs a trigger");
        if (!captive) c.error(group->object(), "a captive group holds at least one captive");
    }
    for (const Kivo::Prison* prison : root.getComponentsInChildren<Kivo::Prison>(true))
        if (!prison->glass || !prison->baseObject || !prison->led)
            c.warning(prison->object(), "a prison wants its glass, baseObject and led");
    for (const Kivo::Baby* baby : root.getComponentsInChildren<Kivo::Baby>(true)) {
        if (!baby->isWhite) continue;
        // Searches upwards from the captive, the reverse of the group's search above, and so finds
        // captives that no group holds.
        if (!baby->getComponentInParent<Kivo::WhiteBabies>(true))
            c.warning(baby->object(), "a captive waits under a captive group");
        // A captive whose collider is unset passes; only one that is set and enabled is reported.
        if (baby->collider && baby->collider->enabled())
            c.warning(baby->object(), "a captive keeps its body collider off until it is freed");
    }
}

// An unset mouth has no relay either. Vents with pointA unset therefore get two errors, one for
// the mouth and one for the relay.
bool RelayAt(const platform::Ref<platform::Transform>& mouth) {
    return mouth && mouth->object().getComponentInChildren<Kivo::TriggerComponent>(true);
}

// G5: the pad and the vents.
void CheckLeaps(Checker& c, const platform::Object& root) {
    for (const Kivo::JumpDirection* pad : root.getComponentsInChildren<Kivo::JumpDirection>(true))
        if (!HasTrigger(pad->object()) || !pad->ani || !pad->endTransform)
            c.error(pad->object(), "a jump pad needs a trigger, an animator and endTransform");
    for (const Kivo::Vents* vents : root.getComponentsInChildren<Kivo::Vents>(true)) {
        if (!vents->pointA || !vents->pointB || !vents->aniA || !vents->aniB)
            c.error(vents->object(), "vents need both mouths and both animators");
        // contains() is given the layer's number, not a shifted bit.
        if (!vents->LayerMask.contains(kSquadLayer))
            c.error(vents->object(), "the vents' LayerMask holds the squad's layer 10");
        if (!RelayAt(vents->pointA) || !RelayAt(vents->pointB))
            c.error(vents->object(), "each vent mouth needs a TriggerComponent relay");
    }
}

// G6, G7: doors and teleports.
void CheckDoors(Checker& c, const platform::Object& root) {
    for (const Kivo::CardDoor* door : root.getComponentsInChildren<Kivo::CardDoor>(true))
        if (!door->model || !door->block || !door->boxCollider)
            c.error(door->object(), "a card door needs model, block and boxCollider");
    for (const Kivo::Door* door : root.getComponentsInChildren<Kivo::Door>(true)) {
        const platform::Object* blocker = door->navObject.get();
        // The null test must stay first, since the layer and the component are read through the
        // pointer. All three conditions share one message, so a door with a blocker on the wrong
        // layer reads the same as one with no blocker.
        const bool navigable =
            blocker && blocker->layer() == kBlockLayer && blocker->getComponent<Kivo::NavElement>();
        if (!door->wing || !door->endWing || !navigable)
            c.error(door->object(),
                    "a door needs wing, endWing and a navObject that is a NavElement on layer 17");
    }
    for (const Kivo::Teleport* link : root.getComponentsInChildren<Kivo::Teleport>(true))
        if (!link->start || !link->end || !link->meshLink)
            c.error(link->object(), "a teleport needs start, end and meshLink");
    for (const Kivo::TeleportIn* pad : root.getComponentsInChildren<Kivo::TeleportIn>(true))
        if (!pad->outPosTrans) c.error(pad->object(), "a teleport pad needs outPosTrans");
    for (const Kivo::AutoDoor2* door : root.getComponentsInChildren<Kivo::AutoDoor2>(true)) {
        // Both wings are tested before either is followed, so a door with one wing unset gives a
        // warning and not a null access. The box must be on the wing's own object.
        const bool boxes = door->leftDoor && door->rightDoor &&
                           door->leftDoor->object().getComponent<platform::BoxCollider>() &&
                           door->rightDoor->object().getComponent<platform::BoxCollider>();
        // A mask of 0 holds no layer at all.
        if (!boxes || door->interactLayer.value == 0)
            c.warning(door->object(),
                      "an automatic door wants box colliders on its wings and an interactLayer");
    }
    for (const auto* door : root.getComponentsInChildren<Kivo::DoubleSlidingDoorController>(true))
        if (!door->halfDoorLeftTransform || !door->halfDoorRightTransform || !door->audioSource)
            c.warning(door->object(), "a sliding door wants both halves and an audio source");
}

// G8: glass walls, and in a level something to break them with.
void CheckGlass(Checker& c, const platform::Object& root, bool isLevel) {
    // The two wall types are searched separately but share this flag, so either kind makes the
    // level need a breaker.
    bool anyWall = false;
    for (const Kivo::GlassWall* wall : root.getComponentsInChildren<Kivo::GlassWall>(true)) {
        anyWall = true;
        if (!wall->shatter || !wall->navMeshModifier)
            c.error(wall->object(), "a glass wall needs shatter and navMeshModifier");
    }
    for (const Kivo::GlassWall02* wall : root.getComponentsInChildren<Kivo::GlassWall02>(true)) {
        anyWall = true;
        if (!wall->shatter || !wall->navMeshModifier)
            c.error(wall->object(), "a glass wall needs shatter and navMeshModifier");
    }
    // Asked of levels only: a wall template under Objects is a single piece, and its breaker may
    // stand elsewhere in the level that uses it. The warning names the root, as no one wall is to
    // blame.
    if (isLevel && anyWall && root.getComponentsInChildren<Kivo::BreakGlass>(true).empty())
        c.warning(root, "the level's glass walls have nothing that breaks them");
}

void CheckTemplate(Checker& c, const std::string& path, bool isLevel) {
    const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(path);
    if (!root) return;
    c.file = path + ".tpl.json";
    CheckCaptives(c, *root);
    CheckLeaps(c, *root);
    CheckDoors(c, *root);
    CheckGlass(c, *root, isLevel);
}

// The levels flag is passed on to CheckGlass and changes nothing else. A missing folder is
// skipped, because iterating it would throw.
void CheckFolder(Checker& c, const std::filesystem::path& resources, const std::string& folder, bool levels) {
    if (!std::filesystem::is_directory(resources / folder)) return;
    for (const auto& file : std::filesystem::directory_iterator(resources / folder)) {
        const std::string name = file.path().filename().string();
        // Cutting the 9 characters of ".tpl.json" turns "Door.tpl.json" into the load path
        // "Objects/Door"; other files are ignored.
        if (name.ends_with(".tpl.json"))
            CheckTemplate(c, folder + "/" + name.substr(0, name.size() - 9), levels);
    }
}

}  // namespace

int checkPassageTemplates(const std::filesystem::path& assets) {
    const std::filesystem::path resources = assets / "Resources";
    const std::filesystem::path previous = platform::Resources::contentRoot();
    // Resources loads by paths relative to this root, which other code shares, so the earlier
    // value is kept and put back once both folders are done.
    platform::Resources::setContentRoot(resources);
    Checker c;
    CheckFolder(c, resources, "Objects", false);
    CheckFolder(c, resources, "Levels", true);
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
