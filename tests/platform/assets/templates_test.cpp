/*
 * Checks how object templates loaded through Resources are read, copied and nested. The tests look
 * at a template's own components with templateComponent, or make live objects with instantiate and
 * cloneObject, then compare values and addresses. The address checks matter most: a reference to a
 * part inside the template must lead to the matching part of the copy, while references to assets
 * and other templates stay shared. Expected numbers and paths mirror the fixture assets, so both
 * have to change together.
 */
#include "platform/assets/Templates.h"

#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "tests/platform/assets/AssetTest.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

// Takes a slash-separated path below root and hands back what findChild gives, so a test can
// compare its address with a stored reference.
Transform* at(Object& root, std::string_view path) {
    return root.transform().findChild(path);
}
// The path must name an existing child, because the result of at() is dereferenced at once.
Object& objectAt(Object& root, std::string_view path) {
    return at(root, path)->object();
}

class TemplatesTest : public AssetTest {};

TEST_F(TemplatesTest, ATemplateReadsEveryFieldKindWithoutHooks) {
    log::Capture log;
    Ref<Object> guard = Resources::load<Object>("Characters/Guard");
    ASSERT_TRUE(guard);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_EQ(guard->name(), "Guard");
    EXPECT_EQ(guard->tag(), "Enemy");
    EXPECT_EQ(guard->layer(), 13);
    EXPECT_EQ(templateScale(guard), Vec3(0.5f, 0.5f, 0.5f));
    // A template is not live: its root reports inactive here, while a copy made from it comes up
    // active.
    EXPECT_FALSE(guard->activeInHierarchy());

    const TestMover* m = templateComponent<TestMover>(guard);
    ASSERT_NE(m, nullptr);
    // Loading fills in the fields but must not run the creation hook; the count becomes 1 only on
    // an instantiated copy.
    EXPECT_EQ(m->creations, 0);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, 3);
    EXPECT_TRUE(m->armed);
    EXPECT_EQ(m->label, "guard");
    EXPECT_EQ(m->kind, TestKind::Runner);
    EXPECT_EQ(m->ease, Ease::OutBack);
    EXPECT_EQ(m->loop, LoopType::Yoyo);
    EXPECT_EQ(m->path, PathType::Linear);
    EXPECT_EQ(m->tint, *Color::fromHex("#FF800080"));
    EXPECT_EQ(m->offset, Vec3(1, 2, 3));
    // Rotations are compared by the angle between them, since converting from Euler angles leaves
    // rounding that an exact comparison would trip over.
    EXPECT_LT(Quat::angle(m->turn, Quat::euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(m->points, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(m->pair, (std::array<int, 2>{4, 5}));
    // The mask holds one bit per layer, so layers 10 and 13 give 1024 + 8192 = 9216.
    EXPECT_EQ(m->mask.value, (1u << 10) | (1u << 13));
    EXPECT_EQ(m->stats.health, 3);
    EXPECT_EQ(m->stats.drops, (std::vector<int>{1, 2}));
    ASSERT_EQ(m->squad.size(), 2u);
    EXPECT_EQ(m->squad[0].health, 2);
    EXPECT_FLOAT_EQ(m->squad[1].armour, 0.5f);

    Object& model = objectAt(*guard, "Model");
    Transform* hand = at(*guard, "Model/Hand");
    // References of three kinds (object, transform, component) must resolve to the very parts that
    // a path lookup finds in this template, even when they sit inside a nested struct such as
    // stats.
    EXPECT_EQ(m->buddy.get(), &model);
    EXPECT_EQ(m->target.get(), hand);
    EXPECT_EQ(m->stats.anchor.get(), hand);
    EXPECT_EQ(m->counter.get(), guard->getComponent<TestCounter>());
    // Loading the same path again must compare equal to the stored reference, whether the template
    // is held as an object or through one of its components.
    EXPECT_EQ(m->shotTemplate, Resources::load<Object>("Projectiles/Shot"));
    EXPECT_EQ(m->shotMover, Resources::load<TestMover>("Projectiles/Shot"));
    ASSERT_TRUE(m->skin);
    EXPECT_EQ(m->skin->label, "Frog");
    EXPECT_EQ(m->skin->model, guard);  // the skin refers back to the template that refers to it
    ASSERT_NE(m->notes, nullptr);
    EXPECT_EQ(m->notes->text(), "hello, notes\n");
    EXPECT_EQ(m->shader, Shader::find("lit"));  // the very shader materials draw with
    EXPECT_EQ(m->onArrive.bindings().size(), 1u);

    // The object's active flag and the component's enabled flag are separate fields, and the
    // template sets both to off here.
    Object& alarm = objectAt(*guard, "Alarm");
    EXPECT_FALSE(alarm.activeSelf());
    EXPECT_FALSE(alarm.getComponent<TestMover>()->enabled());
}

TEST_F(TemplatesTest, ACopyPointsIntoItselfBeforeItsCreationHooksRun) {
    Ref<Object> guard = Resources::load<Object>("Characters/Guard");
    ASSERT_TRUE(guard);
    Object* copy = instantiate(guard);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Guard (copy)");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->scene(), world.firstScene());

    auto* m = copy->getComponent<TestMover>();
    Transform* hand = at(*copy, "Model/Hand");
    EXPECT_EQ(m->creations, 1);
    // These two values were recorded at creation. Finding the copy's own hand in them shows that
    // references were redirected before the hook ran, not after.
    EXPECT_FLOAT_EQ(m->speedAtCreate, 2.5f);
    EXPECT_EQ(m->targetAtCreate, hand);
    EXPECT_EQ(m->target.get(), hand);
    EXPECT_EQ(m->buddy.get(), &objectAt(*copy, "Model"));
    EXPECT_EQ(m->counter.get(), copy->getComponent<TestCounter>());
    EXPECT_EQ(m->stats.anchor.get(), hand);
    // Redirection also has to reach references held by structs inside a vector.
    EXPECT_EQ(m->squad[1].anchor.get(), at(*copy, "Model"));
    // Assets and other templates are shared, not copied.
    EXPECT_EQ(m->shotTemplate, Resources::load<Object>("Projectiles/Shot"));
    EXPECT_EQ(m->skin, Resources::load<TestSkin>("Skins/frog"));

    // The binding's target was redirected as well: the copy's counter goes from 1 to 2 while the
    // template's stays at 1.
    m->onArrive.raise();
    EXPECT_EQ(copy->getComponent<TestCounter>()->total, 2);
    EXPECT_EQ(templateComponent<TestCounter>(guard)->total, 1);

    // An inactive part stays inactive and is not created yet.
    Object& alarm = objectAt(*copy, "Alarm");
    EXPECT_FALSE(alarm.activeSelf());
    EXPECT_EQ(alarm.getComponent<TestMover>()->creations, 0);
}

TEST_F(TemplatesTest, ALiveObjectClonesWithItsCurrentValues) {
    Object* live = instantiate(Resources::load<Object>("Characters/Guard"));
    ASSERT_NE(live, nullptr);
    // The template has 2.5, so a clone with 4 can only have taken it from the live object.
    live->getComponent<TestMover>()->speed = 4.0f;
    Object* list = Object::create("List");

    Object* row = cloneObject(*live, list);
    ASSERT_NE(row, nullptr);
    // The suffix is added to the current name, so a copy of a copy carries it twice.
    EXPECT_EQ(row->name(), "Guard (copy) (copy)");
    EXPECT_EQ(row->transform().parent(), &list->transform());
    auto* m = row->getComponent<TestMover>();
    EXPECT_FLOAT_EQ(m->speed, 4.0f);
    EXPECT_EQ(m->target.get(), at(*row, "Model/Hand"));
    EXPECT_EQ(m->counter.get(), row->getComponent<TestCounter>());
    EXPECT_EQ(m->skin, live->getComponent<TestMover>()->skin);
}

TEST_F(TemplatesTest, InstantiatePlacesTheCopy) {
    Ref<Object> shot = Resources::load<Object>("Projectiles/Shot");
    Object* holder = Object::create("Holder");
    holder->transform().setLocalPosition({10, 0, 0});

    // By default the template's position counts as local to the parent, so the origin lands at
    // (10, 0, 0). Passing true keeps the world position instead, which under this holder takes a
    // local position of (-10, 0, 0).
    Object* local = instantiate(shot, holder);
    EXPECT_EQ(local->transform().position(), Vec3(10, 0, 0));
    Object* kept = instantiate(shot, holder, true);
    EXPECT_EQ(kept->transform().position(), Vec3(0, 0, 0));
    Object* placed = instantiate(shot, Vec3(3, 0, 1), Quat::euler(0, 90, 0));
    EXPECT_EQ(placed->transform().position(), Vec3(3, 0, 1));
    EXPECT_LT(Quat::angle(placed->transform().rotation(), Quat::euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(placed->layer(), 16);

    // A template held by one of its components gives that component of the copy.
    TestMover* mover = instantiate(Resources::load<TestMover>("Projectiles/Shot"));
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 9.0f);
    EXPECT_TRUE(mover->object().activeInHierarchy());
}

TEST_F(TemplatesTest, ANullTemplateIsRefusedWithAnError) {
    log::Capture log;
    // The object and the component overload each log one error, which makes the two counted below.
    EXPECT_EQ(instantiate(Ref<Object>()), nullptr);
    EXPECT_EQ(instantiate(Ref<TestMover>()), nullptr);
    EXPECT_EQ(log.count(LogSeverity::Error, "template is null"), 2);
}

TEST_F(TemplatesTest, NestedInstancesTakeTheirOverrides) {
    log::Capture log;
    Ref<Object> level = Resources::load<Object>("Levels/Level01");
    ASSERT_TRUE(level);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);

    Object& g1 = objectAt(*level, "Guard1");
    Object& g2 = objectAt(*level, "Guard2");
    EXPECT_EQ(g1.tag(), "Enemy");
    EXPECT_EQ(g1.transform().localPosition(), Vec3(1, 0, 5));
    EXPECT_EQ(g1.transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_LT(Quat::angle(g2.transform().localRotation(), Quat::euler(0, 180, 0)), 1e-3f);

    auto* m1 = g1.getComponent<TestMover>();
    auto* m2 = g2.getComponent<TestMover>();
    // The level overrides the speed of Guard1 alone; Guard2 keeps the 2.5 of the inner template.
    EXPECT_FLOAT_EQ(m1->speed, 7.0f);
    EXPECT_FLOAT_EQ(m2->speed, 2.5f);
    EXPECT_EQ(m1->label, "guard");  // what the override leaves alone comes from the inner template
    // The override points buddy at the sibling instance, where the plain guard template points it
    // at its own Model. The target is not overridden, so each instance keeps its own hand.
    EXPECT_EQ(m1->buddy.get(), &g2);
    EXPECT_EQ(m1->target.get(), at(g1, "Model/Hand"));
    EXPECT_EQ(m2->target.get(), at(g2, "Model/Hand"));
    // Overrides also reach parts deep inside an instance, and must not leak into the other
    // instance of the same template.
    EXPECT_FALSE(objectAt(g1, "Model/Hand").activeSelf());
    EXPECT_TRUE(objectAt(g2, "Model/Hand").activeSelf());
    EXPECT_TRUE(objectAt(g1, "Alarm").activeSelf());
    EXPECT_TRUE(objectAt(g1, "Alarm").getComponent<TestMover>()->enabled());

    auto* outer = level->getComponent<TestMover>();
    // A component of the outer template may refer to a part inside a nested instance.
    EXPECT_EQ(outer->target.get(), at(g1, "Model/Hand"));
    EXPECT_EQ(outer->counter.get(), objectAt(*level, "Exit").getComponent<TestCounter>());

    // The inner template itself is untouched.
    EXPECT_FLOAT_EQ(templateComponent<TestMover>(Resources::load<Object>("Characters/Guard"))->speed, 2.5f);

    Object* copy = instantiate(level);
    Object& c1 = objectAt(*copy, "Guard1");
    // Copying the level must redirect references across both levels of nesting, and each creation
    // hook still runs just once.
    EXPECT_EQ(c1.getComponent<TestMover>()->buddy.get(), &objectAt(*copy, "Guard2"));
    EXPECT_EQ(copy->getComponent<TestMover>()->target.get(), at(c1, "Model/Hand"));
    EXPECT_EQ(c1.getComponent<TestMover>()->creations, 1);
}

}  // namespace
}  // namespace platform::test
