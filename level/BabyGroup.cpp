/*
 * Steers a level's squad from the joystick. Init takes the babies and the leader from the level,
 * StartGame sets up the camera and opens the overlay, and AppearEffect shows the babies; until
 * that has run, a frame does nothing. From then on a frame reads the stick, handles press and
 * release and, while the stick is tilted, sets the leader's velocity, the followers' destinations
 * and the running states, then cuts the grass ahead. These steps share babies and leaderBaby, and
 * a baby's state decides which orders it may get.
 */
#include "level/BabyGroup.h"

#include <algorithm>

#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "combat/RedMan.h"
#include "core/Config.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/SceneOpenType.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyAttackCollider.h"
#include "level/CameraController.h"
#include "level/Field.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/Joystick.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/Search.h"

namespace Kivo {
namespace {

// The leader walks in front of the others' avoidance.
constexpr int kLeaderAvoidancePriority = 1;

Field* CurrentField() {
    Gameplay* gameplay = Gameplay::Instance.get();
    Level* level = gameplay ? gameplay->Level() : nullptr;
    return level ? level->Field() : nullptr;
}

void OpenHome() {
    if (SceneManager* scenes = SceneManager::Instance())
        scenes->OpenScene(SceneID::Home, {}, SceneOpenType::Additive);
}

// A bonus level's guards stand unstarted until the camera's flight has shown them to the player.
void StartBonusGuards() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    if (!level) return;
    for (const platform::Ref<RedMan>& guard : level->Redmans())
        if (RedMan* redman = guard.get()) redman->InitActivity();
}

}  // namespace

void BabyGroup::onCreate() {
    if (Baby* spare = miniImposterBaby.get()) {
        spare->object().setActive(false);
        // Stays off until the baby's own EnableTargetSearch turns it on again.
        if (BabyAttackCollider* search = spare->AttackCollider()) search->enable = false;
    }
    RewardSpeedUp = false;
    Instance = platform::Ref<BabyGroup>(this);
    babyDead =
        Baby::OnBlueBabyDead.subscribe(platform::Handler<Baby*>::bind(this, &BabyGroup::Baby_OnBlueBabyDead));
    babyFinish =
        Baby::OnFinish.subscribe(platform::Handler<Baby*>::bind(this, &BabyGroup::Baby_OnBlueBabyFinish));
    showDetail =
        Gameplay::OnShowUIDetail.subscribe(platform::Handler<>::bind(this, &BabyGroup::AppearEffect));
}

// The HUD may be made after the squad within the scene's load; by the first frame it is all there.
void BabyGroup::onStart() {
    joystick = platform::findFirst<Kivo::Joystick>();
    if (!joystick) platform::log::error("BabyGroup: the scene has no joystick");
}

void BabyGroup::onDestroy() {
    babyDead.reset();
    babyFinish.reset();
    showDetail.reset();
    // Another squad may have put itself in Instance by now, so only this squad's own entry is
    // cleared.
    if (Instance.get() == this) Instance = {};
}

// A level without a squad is logged and changes nothing. Otherwise the level's list is copied, its
// first baby leads, and that baby's position is kept as the squad's start point. Every entry must
// be a live baby, since none is checked for null.
void BabyGroup::Init() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    if (!level || level->BlueBabies().empty()) {
        platform::log::error("BabyGroup: the level has no squad baby");
        return;
    }
    babies = level->BlueBabies();
    SetLeadear(babies.front().get());
    babyStartPosition = babies.front()->transform().position();
    for (const platform::Ref<Baby>& baby : babies) baby->object().setActive(false);
}

// Boss and bonus levels fly the camera to what waits at the end before the overlay opens.
void BabyGroup::StartGame() {
    const Field* field = CurrentField();
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    CameraController* camera = CameraController::Instance.get();
    const bool boss = field && field->IsBoss();
    const bool bonus = !boss && level && level->Bonus();
    if (camera && (boss || bonus)) {
        // A boss takes precedence over a bonus. The flags cover both reads: boss implies a field,
        // and bonus implies a level.
        const platform::Vec3 goal = boss ? field->BossPosition() : level->BonusGroupPosition();
        platform::Ref<BabyGroup> self(this);
        // The callback may come when the squad is already gone, so it holds a Ref instead of this;
        // the overlay opens either way.
        startRoutine(camera->CameraEffectShow(goal, [self, bonus] {
            if (BabyGroup* group = self.get()) group->FollowLeaderWithCamera();
            if (bonus) StartBonusGuards();
            OpenHome();
        }));
    } else {
        FollowLeaderWithCamera();
        OpenHome();
    }
    if (Baby* leader = leaderBaby.get())
        if (platform::NavAgent* agent = leader->Agent())
            agent->setAvoidancePriority(kLeaderAvoidancePriority);
    // The babies may still be hidden here; Crave cuts for them all the same.
    Crave();
}

void BabyGroup::OnStart() {
    released = true;
    SetActive(dummyJoystick, true);
}

void BabyGroup::AppearEffect() {
    // Steers waits for this flag, so no input moves the squad before the babies are shown.
    initialized = true;
    FxController* fx = FxController::Instance.get();
    for (const platform::Ref<Baby>& baby : babies) {
        if (!baby) continue;
        baby->object().setActive(true);
        if (fx) fx->ShowAppearSkinVFX(baby.get());
    }
}

// Stick x and y become world x and z, with the length kept. With joystickStay at 0.2, a stick of
// (0.1, 0.1) has length 0.14 and gives zero, while (0.3, 0.4) gives (0.3, 0, 0.4).
platform::Vec3 BabyGroup::Direction() const {
    const Kivo::Joystick* stick = joystick.get();
    if (!stick) return platform::Vec3::zero();
    const platform::Vec2 input = stick->Direction();
    if (input.magnitude() < joystickStay) return platform::Vec3::zero();
    return {input.x, 0.0f, input.y};
}

// Input counts only in a started level, after the babies have appeared, before the finish, and
// with a leader that is neither dead nor winning.
bool BabyGroup::Steers() const {
    const Baby* leader = leaderBaby.get();
    const Gameplay* gameplay = Gameplay::Instance.get();
    if (finished || !initialized || !leader || !gameplay || !gameplay->Started()) return false;
    return leader->State() != Baby::BabyState::Dead && leader->State() != Baby::BabyState::Win;
}

void BabyGroup::onFrame() {
    if (!Steers()) return;
    // Comes first because the press handling and Direction below read the stick.
    if (Kivo::Joystick* stick = joystick.get()) stick->DoFrame();
    if (platform::Input::pointerDown(0)) OnPress();
    if (platform::Input::pointerUp(0)) OnRelease();
    const platform::Vec3 direction = Direction();
    // The limit is a squared length, so 0.001 means a length of about 0.03. With the dead zone at
    // 0.2, a non-zero direction is at least 0.04 when squared and passes.
    isRunning = direction.sqrMagnitude() >= RunDectectDistance;
    if (!isRunning || Teleporting) return;
    SetActive(dummyJoystick, false);
    SteerLeader(direction);
    SteerFollowers(direction);
    RunAll();
    // Comes after SteerLeader, which turns the leader, because each cut lies along the baby's
    // forward.
    Crave();
}

// A press that does not tilt the stick stops everyone where they are.
void BabyGroup::OnPress() {
    SetActive(dummyJoystick, false);
    if (Direction().sqrMagnitude() >= RunDectectDistance) return;
    if (!runningStarted) {
        runningStarted = true;
        OnRunnningStart.raise();
    }
    for (const platform::Ref<Baby>& ref : babies) {
        Baby* baby = ref.get();
        if (!baby || !FreeToRun(*baby)) continue;
        baby->ChangeState(Baby::BabyState::Idle);
        if (baby != leaderBaby.get()) baby->Agent()->setDestination(baby->transform().position());
    }
}

// Letting go hides the squad in place.
void BabyGroup::OnRelease() {
    SetActive(dummyJoystick, true);
    isRunning = false;
    for (const platform::Ref<Baby>& ref : babies) {
        Baby* baby = ref.get();
        if (!baby || !FreeToRun(*baby)) continue;
        baby->Agent()->setDestination(baby->transform().position());
        // Under either rune, or with dummies turned off in Config, the babies stand idle instead
        // of hiding.
        const bool stands = InvisibleRune::IsActive || GiantRune::IsActive || Config::RemoveDummy();
        baby->ChangeState(stands ? Baby::BabyState::Idle : Baby::BabyState::Dummy);
    }
}

// A partly tilted stick walks the leader slower.
void BabyGroup::SteerLeader(platform::Vec3 direction) {
    Baby* leader = leaderBaby.get();
    platform::NavAgent* agent = leader ? leader->Agent() : nullptr;
    if (!agent || !Steerable(*leader) || !agent->isOnNavMesh()) return;
    const platform::Vec3 heading = direction.normalized();
    platform::Transform& body = leader->transform();
    agent->setDestination(body.position() + heading * LookAhead);
    body.setRotation(platform::Quat::lookRotation(heading));
    // At agent speed 4 and a stick length of 0.5 the leader goes at 2. The joystick needs no
    // check: without one Direction gives zero and onFrame returns before steering.
    agent->setVelocity(heading * agent->speed() * joystick->Direction().magnitude());
}

// There are no formation slots: a follower heads for the leader while the leader is ahead of it along
// the move, and keeps its old destination otherwise; the agents' radii and avoidance space them out.
void BabyGroup::SteerFollowers(platform::Vec3 direction) {
    const Baby* leader = leaderBaby.get();
    const platform::Vec3 lead = leader->transform().position();
    for (const platform::Ref<Baby>& ref : babies) {
        Baby* baby = ref.get();
        if (!baby || baby == leader || !baby->object().activeInHierarchy()) continue;
        // Attack isn't among the skipped states, so an attacking follower still gets a
        // destination, though RunAll leaves its state alone.
        const Baby::BabyState state = baby->State();
        if (state == Baby::BabyState::Finish || state == Baby::BabyState::Win ||
            state == Baby::BabyState::Jump)
            continue;
        platform::Vec3 toLeader = lead - baby->transform().position();
        toLeader.y = 0.0f;
        platform::NavAgent* agent = baby->Agent();
        // The dot product is positive while the leader is ahead along the move. Moving by (0, 0,
        // 1) with the leader at z 5, a follower at z 3 gives 2 and follows; one at z 6 gives -1
        // and keeps its destination.
        if (agent && agent->isOnNavMesh() && platform::Vec3::dot(toLeader, direction) > 0.0f)
            agent->setDestination(lead);
    }
}

void BabyGroup::RunAll() {
    for (const platform::Ref<Baby>& ref : babies) {
        Baby* baby = ref.get();
        if (baby && baby->object().activeInHierarchy() && Steerable(*baby))
            baby->ChangeState(Baby::BabyState::Running);
    }
}

// Cuts just ahead of each baby and gathers the rectangle around their positions, with world z kept
// in y: babies at x 1, z 2 and at x 4, z 0 give (1, 0) to (4, 2).
void BabyGroup::Crave() {
    Field* field = CurrentField();
    if (!field || babies.empty()) return;
    bool cut = false;
    platform::Vec2 min{babies.front()->transform().position().x, babies.front()->transform().position().z};
    platform::Vec2 max = min;
    for (const platform::Ref<Baby>& ref : babies) {
        if (!ref) continue;
        const platform::Transform& body = ref->transform();
        const platform::Vec3 position = body.position();
        platform::Vec3 point = position + body.forward() * LookAhead;
        point.y = 0.0f;
        if (field->Carve(point, nullptr)) {
            cut = true;
            if (SoundManager* sound = SoundManager::Instance()) sound->DoCuttingSFX();
        }
        min = {std::min(min.x, position.x), std::min(min.y, position.z)};
        max = {std::max(max.x, position.x), std::max(max.y, position.z)};
    }
    // Done once after the loop, and only when grass went, so walking over cut ground costs no
    // navigation update.
    if (cut) Field::UpdateNavRegion(min, max);
}

void BabyGroup::HideJoyStick() {
    if (Kivo::Joystick* stick = joystick.get()) stick->object().setActive(false);
    SetActive(dummyJoystick, false);
}

void BabyGroup::FollowLeaderWithCamera() const {
    CameraController* camera = CameraController::Instance.get();
    Baby* leader = leaderBaby.get();
    if (camera && leader) camera->Follow(&leader->transform());
}

bool BabyGroup::Driving() const {
    const Baby* leader = leaderBaby.get();
    return leader && leader->Driving();
}

int BabyGroup::ActionBabyCount() const {
    return static_cast<int>(std::count_if(babies.begin(), babies.end(), [](const platform::Ref<Baby>& baby) {
        return baby && baby->State() != Baby::BabyState::Finish && baby->State() != Baby::BabyState::Dead;
    }));
}

std::vector<Baby*> BabyGroup::BabiesAttacking() const {
    std::vector<Baby*> attacking;
    for (const platform::Ref<Baby>& baby : babies)
        if (baby && baby->Attacking()) attacking.push_back(baby.get());
    return attacking;
}

bool BabyGroup::Steerable(const Baby& baby) {
    const Baby::BabyState state = baby.State();
    return state != Baby::BabyState::Attack && state != Baby::BabyState::Finish &&
           state != Baby::BabyState::Win && state != Baby::BabyState::Jump;
}

// Callers use the agent without a null check once this returns true. The agent must also be on the
// mesh, as they may set its destination right afterwards.
bool BabyGroup::FreeToRun(const Baby& baby) {
    const platform::NavAgent* agent = baby.Agent();
    return baby.object().activeInHierarchy() && agent && agent->isActiveAndEnabled() &&
           agent->isOnNavMesh() && Steerable(baby);
}

// An unset reference is skipped, so the scene may leave dummyJoystick empty.
void BabyGroup::SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (platform::Object* target = object.get()) target->setActive(active);
}

}  // namespace Kivo

// Lists only the editor-set fields; the squad's own state is built up by Init and the later calls.
MEADOWRAID_TYPE(Kivo::BabyGroup, "BabyGroup") {
    type.field("joystickStay", &Kivo::BabyGroup::joystickStay);
    type.field("miniImposterBaby", &Kivo::BabyGroup::miniImposterBaby);
    type.field("dummyJoystick", &Kivo::BabyGroup::dummyJoystick);
    type.staticInstance(&Kivo::BabyGroup::Instance);
}
