/*
 * Loads the templates found directly in five content folders and inspects the components in each
 * tree for references and wiring that their code relies on. One checker goes through the whole
 * run: CheckTemplate sets the file it reports under, the four checks add their findings, and its
 * error count is the result. Warnings reach the log without changing that result. Templates load
 * by paths relative to the content root, so the root is pointed at the given assets first and put
 * back at the end.
 */
#include "tools/CritterTemplateChecks.h"

#include <string>

#include "combat/GasBomb.h"
#include "combat/GemChicken.h"
#include "combat/GunRedMan.h"
#include "combat/KillStreak.h"
#include "combat/RedMan.h"
#include "combat/SetDeadColor.h"
#include "combat/SetRedmanColor.h"
#include "level/BabyKick.h"
#include "level/HitEnemyCollider.h"
#include "level/MovePath.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tools/TemplateChecker.h"

namespace tools {
namespace {

using Checker = TemplateChecker;

// G12: a prop needs its body to be pushed or to feel a hit; a vase that keeps standing needs both models.
void CheckProps(Checker& c, const platform::Object& root) {
    for (const Kivo::BabyKick* prop : root.getComponentsInChildren<Kivo::BabyKick>(true)) {
        if (!prop->getComponent<platform::RigidBody>()) c.error(prop->object(), "a kick prop needs a rigid body");
        // The two models matter only when shattedModel is set; a prop without it passes with both
        // empty.
        if (prop->shattedModel && (!prop->beforeModel || !prop->afterModel))
            c.error(prop->object(), "a prop that keeps its broken model needs beforeModel and afterModel");
    }
    for (const Kivo::GasBomb* barrel : root.getComponentsInChildren<Kivo::GasBomb>(true)) {
        // The barrel's own parts and its cloud are judged apart, so one barrel can give two
        // errors.
        const platform::Object* cloud = barrel->damageCollider.get();
        if (!barrel->getComponent<platform::RigidBody>() || !barrel->fragmentExplosion || !barrel->explostionFx)
            c.error(barrel->object(), "a gas barrel needs a rigid body, fragmentExplosion and explostionFx");
        // The cloud's own active flag is read, not whether its parents are active: it has to be
        // saved switched off in the template. A missing cloud gets the same message, and the null
        // test must come first.
        if (!cloud || cloud->activeSelf() || !cloud->getComponent<Kivo::HitEnemyCollider>())
            c.error(barrel->object(), "a gas barrel's damageCollider is an inactive gas cloud");
    }
}

// N2: the chicken flies off only when its mover's end is wired to it.
void CheckChickens(Checker& c, const platform::Object& root) {
    for (const Kivo::GemChicken* chicken : root.getComponentsInChildren<Kivo::GemChicken>(true)) {
        const Kivo::MovePath* mover = chicken->getComponent<Kivo::MovePath>();
        // Stays false when there is no MovePath at all, so that case is reported by the same line
        // as a missing binding.
        bool wired = false;
        if (mover) {
            // The binding must point at this very chicken; one that calls OnMoveComplete on
            // another chicken does not count. The operation can be null, so it is tested before
            // its name is read.
            for (const platform::WiredBinding& binding : mover->OnComplete.bindings())
                wired = wired || (binding.target.get() == chicken && binding.operation &&
                                  binding.operation->name() == "OnMoveComplete");
        }
        if (!wired) c.error(chicken->object(), "a gem chicken's MovePath.OnComplete calls its OnMoveComplete");
        if (!chicken->gemTemplate) c.warning(chicken->object(), "a gem chicken without gemTemplate drops nothing");
    }
}

// F5: every guard's model is tinted, and a tinted corpse or puff has the guard's tint beside it.
void CheckTints(Checker& c, const platform::Object& root) {
    // A tint anywhere in the guard's tree is enough here, whereas a SetDeadColor further down
    // needs its SetRedmanColor on the same object.
    auto untinted = [](const platform::Object& guard) {
        return guard.getComponentsInChildren<Kivo::SetRedmanColor>(true).empty();
    };
    for (const Kivo::RedMan* guard : root.getComponentsInChildren<Kivo::RedMan>(true))
        if (untinted(guard->object())) c.warning(guard->object(), "a guard's model wants a SetRedmanColor");
    for (const Kivo::GunRedMan* gunman : root.getComponentsInChildren<Kivo::GunRedMan>(true))
        if (untinted(gunman->object())) c.warning(gunman->object(), "a gunman's model wants a SetRedmanColor");
    for (const Kivo::SetDeadColor* dead : root.getComponentsInChildren<Kivo::SetDeadColor>(true))
        if (!dead->getComponent<Kivo::SetRedmanColor>())
            c.warning(dead->object(), "a SetDeadColor wants a SetRedmanColor on the same object");
}

// N2: the streak popup pops from its own show clip.
void CheckStreakPopups(Checker& c, const platform::Object& root) {
    for (const Kivo::KillStreak* popup : root.getComponentsInChildren<Kivo::KillStreak>(true)) {
        bool pops = false;
        // Only animators on the popup's own object are looked at, not those of its children. A
        // single TextEffect event in one of their clips is enough, and an animator without a
        // controller adds nothing.
        for (const platform::Animator* animator : popup->object().getComponents<platform::Animator>()) {
            if (!animator->controller()) continue;
            for (const auto& clip : animator->controller()->animationClips())
                for (const platform::AnimEvent& event : clip->events()) pops = pops || event.function == "TextEffect";
        }
        if (!pops) c.warning(popup->object(), "a streak popup's own animation calls TextEffect");
    }
}

void CheckTemplate(Checker& c, const std::string& path) {
    const platform::Ref<platform::Object> root = platform::Resources::load<platform::Object>(path);
    // A template that does not load is passed over and adds nothing to the count here.
    if (!root) return;
    c.file = path + ".tpl.json";
    CheckProps(c, *root);
    CheckChickens(c, *root);
    CheckTints(c, *root);
    CheckStreakPopups(c, *root);
}

}  // namespace

// The root is held as a copy in previous before it is changed, so that later loads in the same
// process find their own content again.
int checkCritterTemplates(const std::filesystem::path& assets) {
    const std::filesystem::path resources = assets / "Resources";
    const std::filesystem::path previous = platform::Resources::contentRoot();
    platform::Resources::setContentRoot(resources);
    Checker c;
    for (const char* folder : {"Characters", "Critters", "Fx", "Levels", "Objects"}) {
        // A content set may lack some of these folders, and directory_iterator would throw on a
        // missing one.
        if (!std::filesystem::is_directory(resources / folder)) continue;
        for (const auto& file : std::filesystem::directory_iterator(resources / folder)) {
            const std::string name = file.path().filename().string();
            // The ending ".tpl.json" is 9 characters long, so "Vase.tpl.json" in Objects (13
            // characters) keeps its first 4 and loads as "Objects/Vase". Subfolders are not
            // entered.
            if (name.ends_with(".tpl.json"))
                CheckTemplate(c, std::string(folder) + "/" + name.substr(0, name.size() - 9));
        }
    }
    platform::Resources::setContentRoot(previous);
    return c.errors;
}

}  // namespace tools
