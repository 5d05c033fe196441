/*
 * Gives the fixture types the names under which content files and the tests look them up. Each
 * block attaches text names to member pointers, so a field such as "count" in a file reaches
 * `TestMover::count` and an operation such as "Bump" reaches the method. Derived types name their
 * base and list just what they add. A member left out here stays ordinary C++ state that content
 * cannot set. The static hub reference also needs its single definition, which lives here.
 */
#include "tests/platform/assets/FixtureTypes.h"

#include "platform/assets/TypeRegistry.h"

namespace platform::test {
Ref<TestHub> TestHub::Instance;
}  // namespace platform::test

using namespace platform::test;

MEADOWRAID_TYPE(TestStats, "TestStats") {
    type.field("health", &TestStats::health);
    type.field("armour", &TestStats::armour);
    type.field("drops", &TestStats::drops);
    type.field("anchor", &TestStats::anchor);
}

// The registered name differs from the class name: files write "SkinTest", and error messages
// print it too.
MEADOWRAID_TYPE(TestSkin, "SkinTest") {
    type.field("tint", &TestSkin::tint);
    type.field("label", &TestSkin::label);
    type.field("model", &TestSkin::model);
}

MEADOWRAID_TYPE(TestSkill, "TestSkill") {
    type.field("level", &TestSkill::level);
}

MEADOWRAID_TYPE(TestHealSkill, "TestHealSkill") {
    // Brings in "level" ahead of "amount"; the registry test relies on that order.
    type.inherits<TestSkill>();
    type.field("amount", &TestHealSkill::amount);
}

MEADOWRAID_TYPE(TestSpeedSkill, "TestSpeedSkill") {
    type.inherits<TestSkill>();
    type.field("factor", &TestSpeedSkill::factor);
}

MEADOWRAID_TYPE(TestCounter, "TestCounter") {
    // `last` and `state` are not registered, so tests read them in C++ while content can set just
    // the total.
    type.field("total", &TestCounter::total);
    type.operation("Bump", &TestCounter::Bump);
    type.operation("Add", &TestCounter::Add);
    type.operation("Scale", &TestCounter::Scale);
    type.operation("SetLast", &TestCounter::SetLast);
    type.operation("State", &TestCounter::State);
}

MEADOWRAID_TYPE(TestDoubler, "TestDoubler") {
    type.inherits<TestCounter>();
    type.operation("Double", &TestDoubler::Double);
}

MEADOWRAID_TYPE(TestHub, "TestHub") {
    type.operation("Skip", &TestHub::Skip);
    // Passes the address of the reference, not its value: `Instance` is filled later, when a hub's
    // `onCreate` runs.
    type.staticInstance(&TestHub::Instance);
}

MEADOWRAID_TYPE(TestMover, "TestMover") {
    type.field("speed", &TestMover::speed);
    type.field("count", &TestMover::count);
    type.field("armed", &TestMover::armed);
    type.field("label", &TestMover::label);
    type.field("kind", &TestMover::kind);
    type.field("ease", &TestMover::ease);
    type.field("loop", &TestMover::loop);
    type.field("path", &TestMover::path);
    type.field("tint", &TestMover::tint);
    type.field("offset", &TestMover::offset);
    type.field("turn", &TestMover::turn);
    type.field("points", &TestMover::points);
    type.field("pair", &TestMover::pair);
    type.field("mask", &TestMover::mask);
    type.field("stats", &TestMover::stats);
    type.field("squad", &TestMover::squad);
    type.field("buddy", &TestMover::buddy);
    type.field("target", &TestMover::target);
    type.field("counter", &TestMover::counter);
    type.field("shotTemplate", &TestMover::shotTemplate);
    type.field("shotMover", &TestMover::shotMover);
    type.field("skin", &TestMover::skin);
    type.field("notes", &TestMover::notes);
    type.field("shader", &TestMover::shader);
    type.field("onArrive", &TestMover::onArrive);
    type.field("onScore", &TestMover::onScore);
    // Read back through `ExecutionOrder`; a type that sets none, such as `TestCounter`, has 0.
    type.priority(-5);
}
