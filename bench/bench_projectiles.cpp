// One frame of a busy boss fight: 200 enemy bullets and cannon shells in flight over a walled field of
// 5 x 22, crossing it both ways between damageable targets, some dipping to the ground, the shells cutting
// no grass. Every shot that bursts is replaced by a new one from its template, so 200 stay in flight from
// frame to frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/Bullet.h"
#include "combat/CannonDamage.h"
#include "level/IDamage.h"
#include "platform/assets/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace platform;

constexpr int kEnemyShot = 15;
constexpr int kCharacters = 10;
constexpr int kGround = 9;
constexpr int kDamage = 19;
constexpr int kBlock = 17;
constexpr int kTargets = 20;
constexpr double kFrame = 1.0 / 60;

// Takes every hit and never dies, so the targets stay for the whole run.
class Dummy : public Behaviour, public Kivo::IDamage {
public:
    int GetHealth() override { return 1; }
    int TakeDamage(Kivo::DamageInfo) override { return 1; }
    Transform* Attacker() override { return nullptr; }
    void SetAttacker(Transform*) override {}
    bool Attacking() override { return false; }
};

Object* shotTemplate(bool shell) {
    Object* o = Object::createDetached(shell ? "CannonShell" : "EnemyBullet");
    o->setLayer(kEnemyShot);
    o->addComponent<RigidBody>()->setUseGravity(false);
    auto* sphere = o->addComponent<SphereCollider>();
    sphere->setRadius(0.05f);
    sphere->setTrigger(true);
    o->addComponent<Kivo::Bullet>();
    if (shell) {
        Object* piece = Object::create("Damage", o);
        piece->setLayer(kEnemyShot);
        auto* trigger = piece->addComponent<SphereCollider>();
        trigger->setRadius(0.05f);
        trigger->setTrigger(true);
        piece->addComponent<Kivo::CannonDamage>();
    }
    return o;
}

void buildField() {
    for (int a = 0; a < Physics::kLayerCount; ++a)
        Physics::setLayerCollision(kEnemyShot, a,
                                   a == kCharacters || a == kGround || a == kBlock || a == kDamage);
    for (const Vec3 wall : {Vec3(-2.75f, 0.5f, 10), Vec3(2.75f, 0.5f, 10)}) {
        Object* side = Object::create("Wall");
        side->setLayer(kBlock);
        side->transform().setPosition(wall);
        side->addComponent<BoxCollider>()->setSize({0.5f, 1, 23});
    }
    for (const Vec3 wall : {Vec3(0, 0.5f, -1.25f), Vec3(0, 0.5f, 21.25f)}) {
        Object* end = Object::create("Wall");
        end->setLayer(kBlock);
        end->transform().setPosition(wall);
        end->addComponent<BoxCollider>()->setSize({6, 1, 0.5f});
    }
    Object* ground = Object::create("Ground");
    ground->setTag("Ground");
    ground->setLayer(kGround);
    ground->transform().setPosition({0, -0.5f, 10});
    ground->addComponent<BoxCollider>()->setSize({10, 1, 30});
    for (int i = 0; i < kTargets; ++i) {
        Object* baby = Object::create("Baby");
        baby->setLayer(kCharacters);
        baby->transform().setPosition(
            {-2.0f + 0.2f * static_cast<float>(i), 0.2f, 1 + static_cast<float>(i)});
        baby->addComponent<RigidBody>()->setKinematic(true);
        baby->addComponent<CapsuleCollider>()->setRadius(0.1f);
        baby->addComponent<Dummy>();
    }
}

// Tops the shots in flight up to `inFlight`, forgetting those that burst.
void fire(const std::vector<Ref<Kivo::Bullet>>& templates, std::vector<Ref<Kivo::Bullet>>& flying,
          int inFlight, int& serial) {
    std::erase_if(flying, [](const Ref<Kivo::Bullet>& shot) { return !shot; });
    for (int i = static_cast<int>(flying.size()); i < inFlight; ++i, ++serial) {
        Kivo::Bullet* shot = instantiate(templates[static_cast<std::size_t>(serial % 2)]);
        flying.emplace_back(shot);
        // Spread over the field by the golden ratio, half of them each way, every fourth dipping.
        const float u = static_cast<float>(serial) * 0.618034f, v = static_cast<float>(serial) * 0.381966f;
        const float x = -2.3f + 4.6f * (u - static_cast<float>(static_cast<int>(u)));
        const float z = 20.0f * (v - static_cast<float>(static_cast<int>(v)));
        const float side = serial % 3 == 0 ? 0.3f : -0.2f;
        const Vec3 direction(side, serial % 4 == 0 ? -0.03f : 0.0f, serial % 2 == 0 ? 1.0f : -1.0f);
        shot->Init({x, 0.2f, z}, direction);
    }
}

void BM_ProjectilesFrame(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::registerScene("Bench", {});
    SceneLoader::loadFirst("Bench");
    buildField();
    const std::vector<Ref<Kivo::Bullet>> templates{
        Ref<Kivo::Bullet>(shotTemplate(false)->getComponent<Kivo::Bullet>()),
        Ref<Kivo::Bullet>(shotTemplate(true)->getComponent<Kivo::Bullet>())};
    const int inFlight = static_cast<int>(state.range(0));
    int serial = 0;
    std::vector<Ref<Kivo::Bullet>> flying;
    fire(templates, flying, inFlight, serial);
    for (int warm = 0; warm < 120; ++warm) {
        engine.runFrame(kFrame);
        fire(templates, flying, inFlight, serial);
    }
    const int before = serial;
    for (auto _ : state) {
        engine.runFrame(kFrame);
        fire(templates, flying, inFlight, serial);
    }
    state.counters["burst_per_frame"] =
        benchmark::Counter(static_cast<double>(serial - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ProjectilesFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
