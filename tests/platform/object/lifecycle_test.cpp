/*
 * Checks the order in which behaviours receive their hooks, from creation through start, physics,
 * frame and late frame. Recorder components write a line to a journal for each hook, and the tests
 * compare those lines after activating objects or stepping the world. Taking the journal also
 * empties it, so each comparison covers only what happened since the last one. The step length
 * matters: 0.01 is short of a physics step, and the time left over counts towards the next step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;
using test::Journal;
using test::Recorder;
using test::TestWorld;
using Lines = std::vector<std::string>;

// ---- which hooks a type overrides ----

struct Plain : Behaviour {};
struct FrameOnly : Behaviour {
    void onFrame() override {}
};
class HiddenLate : public Behaviour {
    void onLateFrame() override {}  // private override still counts
};
// Overrides nothing itself. The frame hook it inherits must still count, or a derived behaviour
// would silently miss its frames.
struct InheritsFrame : FrameOnly {};

static_assert(hookMaskOf<Plain>() == 0);
static_assert(hookMaskOf<FrameOnly>() == static_cast<HookMask>(Hook::Frame));
static_assert(hookMaskOf<HiddenLate>() == static_cast<HookMask>(Hook::LateFrame));
static_assert(hookMaskOf<InheritsFrame>() == static_cast<HookMask>(Hook::Frame));
// Recorder also writes lines for create and enable, yet its mask holds just these four. The mask
// covers start and the per-frame hooks only.
static_assert(hookMaskOf<Recorder>() ==
              (static_cast<HookMask>(Hook::Start) | static_cast<HookMask>(Hook::Frame) |
               static_cast<HookMask>(Hook::LateFrame) | static_cast<HookMask>(Hook::PhysicsStep)));

// ---- creation ----

TEST_F(EngineTest, EachComponentIsCreatedAndEnabledBeforeTheNext) {
    Object* o = Object::create("o");
    o->setActive(false);
    o->addComponent<Recorder>(journal, "a");
    // Disabled before the object is activated, so this one gets its create hook and no enable.
    o->addComponent<Recorder>(journal, "b")->setEnabled(false);
    o->addComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.take().empty()) << "an inactive object's components wait for its activation";

    o->setActive(true);
    // The lines come in pairs for each component, so when a later component is created the earlier
    // ones are already enabled.
    EXPECT_EQ(journal.take(), (Lines{"a.create", "a.enable", "b.create", "c.create", "c.enable"}));
}

TEST_F(EngineTest, AddComponentOnAnActiveObjectRunsCreateAndEnableInsideTheCall) {
    addRecorded(journal, "x");
    EXPECT_EQ(journal.take(), (Lines{"x.create", "x.enable"}));
}

TEST(Lifecycle, ASceneIsCreatedAndEnabledWholeBeforeAnyStart) {
    Journal journal;
    // The function fills the scene while it is loading. Creation and enabling are done when the
    // constructor returns, and starts wait for the first step.
    TestWorld world([&](SceneRef) {
        Object* parent = Object::create("p");
        parent->addComponent<Recorder>(journal, "p");
        Object::create("c", parent)->addComponent<Recorder>(journal, "c");
        Object::create("q")->addComponent<Recorder>(journal, "q");
    });
    EXPECT_EQ(journal.take(),
              (Lines{"p.create", "p.enable", "c.create", "c.enable", "q.create", "q.enable"}));
    world.step();
    Lines frame = journal.take();
    ASSERT_GE(frame.size(), 3u);
    // Only the first three lines are compared, since frame hooks of the same step follow. What
    // matters is that all starts come before them.
    EXPECT_EQ(Lines(frame.begin(), frame.begin() + 3), (Lines{"p.start", "c.start", "q.start"}));
}

// Spawns a recorded object from its first onFrame.
struct Spawner : Behaviour {
    explicit Spawner(Journal& j) : journal(j) {}
    void onFrame() override {
        // The new object is created and enabled inside this call, in the middle of the frame
        // phase.
        if (!spawned) addRecorded(journal, "new");
        spawned = true;
    }
    Journal& journal;
    bool spawned = false;
};

TEST_F(EngineTest, AnObjectCreatedDuringAFrameGetsNoFrameHookThatFrame) {
    Object::create("spawner")->addComponent<Spawner>(journal);
    world.step(0.01);  // short of a physics step
    EXPECT_EQ(journal.take(), (Lines{"new.create", "new.enable"}));
    world.step(0.01);
    // The two steps of 0.01 add up to one physics step of 0.02, so a physics line stands between
    // start and frame.
    EXPECT_EQ(journal.take(), (Lines{"new.start", "new.physics", "new.frame", "new.late"}));
}

// Makes one recorded object ("new") the first time the named hook runs.
struct HookSpawner : Behaviour {
    HookSpawner(Journal& j, std::string hook) : journal(j), hook(std::move(hook)) {}
    void onStart() override { spawnIn("start"); }
    void onPhysicsStep() override { spawnIn("physics"); }
    void spawnIn(const char* running) {
        // Ignores any hook but the one asked for, and spawns only once even when a frame has two
        // physics steps.
        if (spawned || hook != running) return;
        spawned = true;
        addRecorded(journal, "new");
    }
    Journal& journal;
    std::string hook;
    bool spawned = false;
};

bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whatever the number of physics steps, an object made before the frame's start phase gets that frame's
// frame hooks, and one made from the start phase on gets them first in the next frame.
TEST(Lifecycle, TheFirstFrameHookOfANewObjectDoesNotDependOnPhysicsSteps) {
    struct Case {
        const char* madeIn;  // "queued" (before the start phase), "start" or "physics"
        double delta;        // 0.01: no physics step; 0.02: one; 0.04: two
        bool framesAtOnce;
    };
    const Case cases[] = {
        {"queued", 0.01, true}, {"queued", 0.04, true},   {"start", 0.01, false},   {"start", 0.02, false},
        {"start", 0.04, false}, {"physics", 0.02, false}, {"physics", 0.04, false},
    };
    for (const Case& c : cases) {
        Journal journal;
        // Each case gets its own world, so physics time left from one case cannot add a step to
        // the next.
        TestWorld world;
        if (std::string(c.madeIn) == "queued") {
            // Queued work runs inside the step and ahead of the start phase, so this object is
            // there in time for the frame hooks of the same step.
            MainThread::enqueue([&] { addRecorded(journal, "new"); });
        } else {
            Object::create("spawner")->addComponent<HookSpawner>(journal, c.madeIn);
        }
        world.step(c.delta);
        const Lines first = journal.take();
        const std::string label = std::string(c.madeIn) + " at " + std::to_string(c.delta);
        ASSERT_TRUE(has(first, "new.create")) << label;
        EXPECT_EQ(has(first, "new.frame"), c.framesAtOnce) << label;
        EXPECT_EQ(has(first, "new.late"), c.framesAtOnce) << label;
        world.step(c.delta);
        const Lines second = journal.take();
        EXPECT_TRUE(has(second, "new.frame") && has(second, "new.late")) << label;
        // In which of the two steps the start falls depends on the case, so the test asks only
        // that it has happened by the end of the second.
        EXPECT_TRUE(has(first, "new.start") || has(second, "new.start")) << label;
    }
}

TEST_F(EngineTest, StartWaitsUntilTheBehaviourIsEnabled) {
    Recorder* r = addRecorded(journal, "r");
    r->setEnabled(false);
    journal.take();
    // Passes with no start and no frame hook. Its 0.01 still counts as physics time, which is why
    // a physics line appears after the next step.
    world.step(0.01);
    EXPECT_TRUE(journal.take().empty());
    r->setEnabled(true);
    world.step(0.01);
    // Enabling writes its line at once. The start that was held back comes in the next step, ahead
    // of the first physics and frame hooks.
    EXPECT_EQ(journal.take(), (Lines{"r.enable", "r.start", "r.physics", "r.frame", "r.late"}));
    EXPECT_TRUE(r->hasStarted());
}

// ---- activation ----

TEST_F(EngineTest, SetActiveCascadesEnableAndDisableThroughTheSubtree) {
    Recorder* parent = addRecorded(journal, "p");
    Recorder* child = addRecorded(journal, "c", &parent->object());
    Recorder* off = addRecorded(journal, "off", &child->object());
    off->setEnabled(false);
    journal.take();

    parent->object().setActive(false);
    // The child loses its enabled state through the parent, while "off" was already disabled and
    // so has no line.
    EXPECT_EQ(journal.take(), (Lines{"p.disable", "c.disable"}));
    EXPECT_TRUE(child->object().activeSelf());
    EXPECT_FALSE(child->object().activeInHierarchy());

    // The child is already inactive through its parent, so this changes only its own flag and runs
    // no hook. That flag then keeps it asleep when the parent comes back.
    child->object().setActive(false);
    parent->object().setActive(true);
    EXPECT_EQ(journal.take(), (Lines{"p.enable"}));
    child->object().setActive(true);
    EXPECT_EQ(journal.take(), (Lines{"c.enable"}));
    EXPECT_TRUE(off->object().activeInHierarchy());
    // Its object is active again, but the component's own enabled flag was never touched by the
    // cascade.
    EXPECT_FALSE(off->isActiveAndEnabled());
}

// Turns its own object off the first time it is enabled.
struct SelfDisabler : Behaviour {
    void onEnable() override {
        // Deactivates the object from within the activation that is still walking over it. The
        // flag lets the second activation go through.
        if (!fired) object().setActive(false);
        fired = true;
    }
    bool fired = false;
};

TEST_F(EngineTest, AHookThatDeactivatesItsObjectStopsTheActivation) {
    Object* o = Object::create("o");
    o->setActive(false);
    o->addComponent<SelfDisabler>();
    o->addComponent<Recorder>(journal, "after");
    addRecorded(journal, "child", o);
    o->setActive(true);
    EXPECT_TRUE(journal.take().empty()) << "neither the later component nor the child came alive";
    EXPECT_FALSE(o->activeInHierarchy());
    o->setActive(true);
    // The second activation reaches the components the first one never got to. Their create hooks
    // run now for the first time, so stopping early had lost nothing.
    EXPECT_EQ(journal.take(), (Lines{"after.create", "after.enable", "child.create", "child.enable"}));
}

TEST_F(EngineTest, DisabledAndInactiveBehavioursGetNoPerFrameHooks) {
    Recorder* disabled = addRecorded(journal, "d");
    Recorder* inactive = addRecorded(journal, "i");
    // Gets the starts and a first physics step out of the way, so that silence after the next step
    // can only come from the disabled states.
    world.step(0.02);
    journal.take();
    disabled->setEnabled(false);
    inactive->object().setActive(false);
    EXPECT_EQ(journal.take(), (Lines{"d.disable", "i.disable"}));
    world.step(0.02);
    EXPECT_TRUE(journal.take().empty());
}

// ---- execution order ----

struct Early : Recorder {
    using Recorder::Recorder;
};
struct Late : Recorder {
    using Recorder::Recorder;
};

TEST_F(EngineTest, HooksRunByTypePriorityThenCreationOrder) {
    // Priorities belong to the type and outlast the object, so both are set back to 0 at the end
    // of the test.
    ExecutionOrder::set<Early>(-10);
    ExecutionOrder::set<Late>(10);
    Object* o = Object::create("o");
    o->setActive(false);
    o->addComponent<Late>(journal, "late1");
    o->addComponent<Recorder>(journal, "plain");
    o->addComponent<Early>(journal, "early");
    addRecorded(journal, "other");  // another object, created later, priority 0
    o->setActive(true);
    // The lines of "other" come first because it was created active while "o" was still asleep. On
    // activation, the components of "o" run by priority -10, 0 and 10, not in the order they were
    // added.
    EXPECT_EQ(journal.take(), (Lines{"other.create", "other.enable", "early.create", "early.enable",
                                     "plain.create", "plain.enable", "late1.create", "late1.enable"}));
    // Creation order is the order the components were added, not the order their hooks ran.
    world.step(0.01);
    // Across objects, priority comes before creation order: "plain" and "other" both have 0, and
    // "plain" was added earlier although it came alive later.
    EXPECT_EQ(journal.take(),
              (Lines{"early.start", "plain.start", "other.start", "late1.start", "early.frame", "plain.frame",
                     "other.frame", "late1.frame", "early.late", "plain.late", "other.late", "late1.late"}));
    ExecutionOrder::set<Early>(0);
    ExecutionOrder::set<Late>(0);
}

// ---- failures inside hooks ----

struct Thrower : Behaviour {
    void onCreate() override { throw std::runtime_error("creation went wrong"); }
    void onFrame() override { throw std::runtime_error("frame went wrong"); }
};

TEST_F(EngineTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    log::Capture capture;
    Object* o = Object::create("thrower");
    // The exception from onCreate stays inside the call. The component is still added and
    // returned, and it goes on to receive its frame hook.
    EXPECT_NE(o->addComponent<Thrower>(), nullptr);
    addRecorded(journal, "r");
    journal.take();
    world.step(0.01);
    // The thrower is older and runs first, so these lines show that its exception did not stop the
    // hooks that follow.
    EXPECT_EQ(journal.take(), (Lines{"r.start", "r.frame", "r.late"}));
    EXPECT_EQ(capture.count(LogSeverity::Exception, "creation went wrong"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Exception, "frame went wrong"), 1);
    EXPECT_TRUE(capture.contains("Thrower.onFrame on 'thrower'"));
}

// ---- component lookups ----

struct Base : Behaviour {};
struct Derived : Base {};

TEST_F(EngineTest, ComponentLookupsMatchBaseClassesAndRespectInactiveObjects) {
    Object* root = Object::create("root");
    Object* a = Object::create("a", root);
    Object* a1 = Object::create("a1", a);
    Object* b = Object::create("b", root);
    auto* inA1 = a1->addComponent<Derived>();
    auto* inB = b->addComponent<Derived>();
    // Being disabled does not hide a component from lookups. Only an inactive object does, unless
    // the caller passes true.
    inB->setEnabled(false);

    EXPECT_EQ(root->getComponent<Base>(), nullptr);
    EXPECT_EQ(a1->getComponent<Base>(), inA1);
    EXPECT_EQ(root->getComponentInChildren<Base>(), inA1) << "pre-order: a's subtree before b";
    EXPECT_EQ(root->getComponentsInChildren<Base>(), (std::vector<Base*>{inA1, inB}))
        << "disabled ones count";
    EXPECT_EQ(a1->getComponentInParent<Derived>(), inA1);

    // Makes "a1" inactive through its parent, so its component drops out of the default lookups
    // although its own flags are unchanged.
    a->setActive(false);
    // The search passes over the inactive subtree and goes on to "b", while the call with true
    // finds the first component in tree order again.
    EXPECT_EQ(root->getComponentInChildren<Base>(), inB);
    EXPECT_EQ(root->getComponentInChildren<Base>(true), inA1);
    EXPECT_EQ(a1->getComponentInParent<Derived>(), nullptr) << "itself inactive";
    EXPECT_EQ(a1->getComponentInParent<Derived>(true), inA1);
    // The starting object gets no exemption: it is inactive itself, so its own component is not
    // returned.
    EXPECT_EQ(a1->getComponentInChildren<Derived>(), nullptr);
    EXPECT_EQ(&a1->transform(), a1->getComponent<Transform>());
}

}  // namespace
}  // namespace platform
