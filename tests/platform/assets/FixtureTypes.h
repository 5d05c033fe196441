#pragma once
// Small registered types the asset tests and the fixture content under tests/data use: one component
// with a field of every kind, a counter with named operations, a class with a static instance, and a
// family of data assets. The content validator built for tests/data links them too.

#include <array>
#include <string>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/WiredEvent.h"
#include "platform/math/Color.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/render/Shader.h"
#include "platform/tween/Ease.h"
#include "platform/tween/WaypointCurve.h"

namespace platform::test {

enum class TestKind { Walker = 0, Runner = 1, Flyer = 5 };
MEADOWRAID_ENUM(TestKind, {"Walker", TestKind::Walker}, {"Runner", TestKind::Runner},
                {"Flyer", TestKind::Flyer})

// A plain record nested in fields; its reference shows that records are re-pointed in copies too.
struct TestStats {
    int health = 1;
    float armour = 0.0f;
    std::vector<int> drops;
    Ref<Transform> anchor;
};

class TestSkin : public DataAsset {
public:
    Color tint;
    std::string label;
    Ref<Object> model;
};

class TestSkill : public DataAsset {
public:
    int level = 0;
};
class TestHealSkill : public TestSkill {
public:
    float amount = 0.0f;
};
class TestSpeedSkill : public TestSkill {
public:
    float factor = 1.0f;
};

class TestCounter : public Behaviour {
public:
    int total = 0;
    std::string last;
    bool state = false;

    void Bump() { ++total; }
    void Add(int n) { total += n; }
    void Scale(float f) { total = static_cast<int>(static_cast<float>(total) * f); }
    void SetLast(const std::string& text) { last = text; }
    void State(bool on) { state = on; }
};

// A counter kind with an operation of its own; "Bump" comes from the base.
class TestDoubler : public TestCounter {
public:
    void Double() { total *= 2; }
};

class TestHub : public Behaviour {
public:
    static Ref<TestHub> Instance;
    int skips = 0;

    void onCreate() override { Instance = Ref<TestHub>(this); }
    void Skip() { ++skips; }
};

class TestMover : public Behaviour {
public:
    float speed = 1.0f;
    int count = 0;
    bool armed = false;
    std::string label;
    TestKind kind = TestKind::Walker;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Restart;
    PathType path = PathType::CatmullRom;
    Color tint = Color::white();
    Vec3 offset;
    Quat turn;
    std::vector<Vec3> points;
    std::array<int, 2> pair{};
    LayerMask mask;
    TestStats stats;
    std::vector<TestStats> squad;

    Ref<Object> buddy;
    Ref<Transform> target;
    Ref<TestCounter> counter;
    Ref<Object> shotTemplate;
    Ref<TestMover> shotMover;
    Ref<TestSkin> skin;
    std::shared_ptr<TextAsset> notes;
    std::shared_ptr<Shader> shader;

    WiredEvent<> onArrive;
    WiredEvent<int> onScore;

    // What the creation hook saw: a copy's fields and references are complete before it runs.
    float speedAtCreate = -1.0f;
    Transform* targetAtCreate = nullptr;
    int creations = 0;
    void onCreate() override {
        ++creations;
        speedAtCreate = speed;
        targetAtCreate = target.get();
    }
};

}  // namespace platform::test
