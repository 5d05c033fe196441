/*
 * Copies object hierarchies with instantiate and checks names, references, placement and the
 * moment hooks run. The fixture installs a copier that knows one component type: copy makes the
 * new component with its old reference, and remap then redirects that reference if its target was
 * copied too. Hooks on the copy run after both, so onCreate already sees the final target. The
 * last test runs without a copier and gets the bare hierarchy.
 */
#include "platform/object/Clone.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

// A field that may point into its own hierarchy; what it points at is checked from onCreate.
struct Pointer : Behaviour {
    Object* target = nullptr;
    Object* seenAtCreate = nullptr;
    // Keeps the target as it was when the hook ran, so a test can tell a reference remapped in
    // time from one remapped later.
    void onCreate() override { seenAtCreate = target; }
};

// The registry's part, for one type.
class PointerCopier : public ComponentCopier {
public:
    Component* copy(const Component& original, Object& into) override {
        auto* from = dynamic_cast<const Pointer*>(&original);
        // Null tells the caller that this copier does not handle the type.
        if (!from) return nullptr;
        auto* made = into.addComponent<Pointer>();
        // Still the original's target. It cannot be translated here, because the object it names
        // may not have been copied yet; remap does that.
        made->target = from->target;
        return made;
    }
    void remap(Component& copy, const Component&, const CloneMap& map) override {
        auto& p = static_cast<Pointer&>(copy);
        // A target outside the copied hierarchy comes back unchanged, so the pointer to "Outside"
        // survives.
        p.target = map.copyOf(p.target);
    }
};

class CloneTest : public EngineTest {
protected:
    // The copier is shared state outside the fixture, so the previous one is kept and put back in
    // TearDown, before this fixture's copier is destroyed.
    void SetUp() override { previous = setComponentCopier(&copier); }
    void TearDown() override { setComponentCopier(previous); }

    // A detached template: root with an inner child "Inner" (inactive) pointing at the root, and a
    // pointer on the root aimed outside.
    Object* makeTemplate(Object* outside) {
        Object* root = Object::createDetached("Guard");
        root->transform().setLocalPosition({1, 2, 3});
        root->setTag("Enemy");
        root->setLayer(9);
        root->addComponent<Pointer>()->target = outside;
        Object* inner = Object::create("Inner", root);
        // Inactive before its component is added, so the copy of this child also has to wait for
        // activation before it runs onCreate.
        inner->setActive(false);
        inner->addComponent<Pointer>()->target = root;
        return root;
    }

    PointerCopier copier;
    ComponentCopier* previous = nullptr;
};

TEST_F(CloneTest, ACopyIsNamedRemappedAndGoesLiveInTheFirstScene) {
    Object* outside = Object::create("Outside");
    Object* tmpl = makeTemplate(outside);
    EXPECT_FALSE(tmpl->scene().isValid());
    EXPECT_FALSE(tmpl->getComponent<Pointer>()->isCreated()) << "a template never gets hooks";

    Object* copy = instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Guard (copy)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->scene(), world.firstScene());
    EXPECT_TRUE(approxEqual(copy->transform().localPosition(), Vec3(1, 2, 3)));

    auto* rootPointer = copy->getComponent<Pointer>();
    EXPECT_EQ(rootPointer->seenAtCreate, outside) << "outside references are kept";
    Transform* inner = copy->transform().findChild("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->object().name(), "Inner");
    EXPECT_FALSE(inner->object().activeSelf());
    auto* innerPointer = inner->object().getComponent<Pointer>();
    EXPECT_EQ(innerPointer->target, copy) << "inner references point at the copy";
    EXPECT_FALSE(innerPointer->isCreated()) << "inactive in the copy as in the template";
    // Activation runs the postponed onCreate, which must find the copied root and not the
    // template.
    inner->object().setActive(true);
    EXPECT_EQ(innerPointer->seenAtCreate, copy);
}

TEST_F(CloneTest, PlacementUnderAParent) {
    Object* tmpl = makeTemplate(nullptr);
    Object* parent = Object::create("Parent");
    parent->transform().setPosition({10, 0, 0});

    // The template's local position is kept under the parent: 1 + 10 gives x = 11.
    Object* local = instantiate(*tmpl, parent);
    EXPECT_TRUE(approxEqual(local->transform().position(), Vec3(11, 2, 3)));
    // The flag keeps the world position instead, so the parent's offset of 10 does not show.
    Object* kept = instantiate(*tmpl, parent, true);
    EXPECT_TRUE(approxEqual(kept->transform().position(), Vec3(1, 2, 3)));
    // The given position and rotation are in world space. They replace the template's own and are
    // not shifted by the parent.
    Object* placed = instantiate(*tmpl, Vec3(0, 0, 7), Quat::euler(0, 90, 0), parent);
    EXPECT_TRUE(approxEqual(placed->transform().position(), Vec3(0, 0, 7)));
    EXPECT_LT(Quat::angle(placed->transform().rotation(), Quat::euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
}

// Runs on the plain engine fixture, so the copier of CloneTest is not installed. The component is
// left out with one warning that names its type, and the child is still copied.
TEST_F(EngineTest, WithoutACopierOnlyTheHierarchyIsCopied) {
    log::Capture capture;
    Object* original = Object::create("Live");
    original->addComponent<Pointer>();
    Object::create("Kid", original);
    Object* copy = instantiate(*original);
    EXPECT_EQ(copy->getComponent<Pointer>(), nullptr);
    EXPECT_NE(copy->transform().findChild("Kid"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Pointer"), 1);
}

}  // namespace
}  // namespace platform
