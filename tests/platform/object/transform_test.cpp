/*
 * Poses small object trees and checks what their transforms report back: world and local poses,
 * directions, change counters, sibling order and child lookup. TransformTest cases begin from the
 * posed parent and child that SetUp builds, while the EngineTest cases build their own trees. Many
 * tests are chains in which a step starts from the pose or order left by the one before, so moving
 * a step changes the expected numbers after it. Poses are compared within a tolerance because they
 * pass through floating-point rotation arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/object/Object.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

// The stringized operands name the two expressions on failure; their values are not printed.
#define EXPECT_VEC3_NEAR(a, b) EXPECT_TRUE(approxEqual((a), (b), 1e-4f)) << #a " vs " #b
// Measures the angle between the two rotations instead of comparing components, because q and -q
// describe the same rotation.
#define EXPECT_ROTATION_NEAR(a, b) EXPECT_LT(Quat::angle((a), (b)), 0.01f)

// A parent moved, turned 90 degrees about Y and scaled by 2, and a child at local (1, 0, 0).
class TransformTest : public EngineTest {
protected:
    // The child is placed with setLocalPosition, so its (1, 0, 0) is read in the parent's turned
    // and scaled frame. With setPosition it would be a world point and the composed values below
    // would not hold.
    void SetUp() override {
        parent = &Object::create("parent")->transform();
        parent->setPosition({10, 0, 0});
        parent->setRotation(Quat::euler(0, 90, 0));
        parent->setLocalScale({2, 2, 2});
        child = &Object::create("child", &parent->object())->transform();
        child->setLocalPosition({1, 0, 0});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

// Scale applies first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
// -2), then (10, 0, -2).
TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
    // +X turned 90 degrees about +Y points at -Z; doubled by the scale.
    EXPECT_VEC3_NEAR(child->position(), Vec3(10, 0, -2));
    EXPECT_ROTATION_NEAR(child->rotation(), Quat::euler(0, 90, 0));
    EXPECT_VEC3_NEAR(child->lossyScale(), Vec3(2, 2, 2));
    EXPECT_VEC3_NEAR(child->forward(), Vec3(1, 0, 0));

    // A point off all three axes, so a swapped or dropped axis shows up in the round trip.
    Vec3 p{0.5f, 3, -1};
    EXPECT_VEC3_NEAR(child->inverseTransformPoint(child->transformPoint(p)), p);
    // A direction is only rotated and keeps length 1. The vector further down is also scaled and
    // comes out with length 2, and neither picks up the parent's position.
    EXPECT_VEC3_NEAR(child->transformDirection(Vec3::forward()), Vec3::right());
    EXPECT_VEC3_NEAR(child->inverseTransformDirection(Vec3::right()), Vec3::forward());
    EXPECT_VEC3_NEAR(child->transformVector(Vec3::forward()), Vec3(2, 0, 0));
    EXPECT_VEC3_NEAR(child->worldToLocalMatrix().multiplyPoint3x4(child->position()), Vec3::zero());

    // The child's pose has been read above, so a stale cached value would still give (10, 0, -2).
    parent->setPosition({0, 5, 0});  // a cached child follows its parent
    EXPECT_VEC3_NEAR(child->position(), Vec3(0, 5, -2));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    Transform* other = &Object::create("other")->transform();
    other->setPosition({0, 1, 0});
    Vec3 world = child->position();
    Quat rotation = child->rotation();

    // The new parent is unrotated and unscaled at (0, 1, 0), so the kept world position (10, 0,
    // -2) becomes local (10, -1, -2), and the world scale of 2 becomes the local scale.
    child->setParent(other);  // keeps the world pose
    EXPECT_VEC3_NEAR(child->position(), world);
    EXPECT_ROTATION_NEAR(child->rotation(), rotation);
    EXPECT_VEC3_NEAR(child->lossyScale(), Vec3(2, 2, 2));
    EXPECT_VEC3_NEAR(child->localPosition(), Vec3(10, -1, -2));

    // Here the world pose is what changes: the local scale of 2 carried over from the previous
    // step now sits under a parent that is itself scaled by 2.
    child->setParent(parent, false);  // keeps the local pose
    EXPECT_VEC3_NEAR(child->localPosition(), Vec3(10, -1, -2));
    EXPECT_VEC3_NEAR(child->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(child->parent(), parent);

    child->setParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->root(), child);
}

// Either call would close a loop in the hierarchy. A refusal leaves both parent links as they were
// and logs one warning, hence two in total.
TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
    log::Capture capture;
    parent->setParent(child);
    parent->setParent(parent);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST_F(TransformTest, EulerAnglesReadBackCanonically) {
    // The angles read back are one fixed choice among the triples for a rotation. A pitch of 100
    // returns as 80 with yaw and roll at 180, 400 wraps to 40, and -30 becomes 330.
    struct Case {
        Vec3 written;
        Vec3 read;
    };
    const Case cases[] = {
        {{100, 0, 0}, {80, 180, 180}},
        {{0, 400, 0}, {0, 40, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        child->setLocalEulerAngles(c.written);
        EXPECT_VEC3_NEAR(child->localEulerAngles(), c.read);
        // The triples may differ, so the rotation itself is compared as well.
        EXPECT_ROTATION_NEAR(child->localRotation(), Quat::euler(c.written));
        // Through the parent's 90 degrees of yaw the world read-back is the composed rotation.
        EXPECT_ROTATION_NEAR(Quat::euler(child->eulerAngles()),
                             Quat::euler(0, 90, 0) * Quat::euler(c.written));
    }
    // The world yaw asked for equals the parent's own, so nothing is left for the local rotation.
    child->setEulerAngles({0, 90, 0});
    EXPECT_ROTATION_NEAR(child->localRotation(), Quat::identity());
}

TEST_F(TransformTest, RotateLookAtAndTranslate) {
    Transform* t = &Object::create("t")->transform();
    t->rotate({0, 90, 0});
    EXPECT_VEC3_NEAR(t->forward(), Vec3::right());
    t->rotate({90, 0, 0}, Space::Self);  // pitch about its own right (-Z): nose down
    EXPECT_VEC3_NEAR(t->forward(), Vec3::down());
    // Back to identity, so the next turn does not build on the two before it: 90 degrees about +Z
    // then takes right from +X to +Y.
    t->setRotation(Quat::identity());
    t->rotate({0, 0, 90}, Space::World);
    EXPECT_VEC3_NEAR(t->right(), Vec3::up());

    t->setRotation(Quat::euler(0, 90, 0));
    // Without a space argument the move follows the object's own axes; after the yaw its forward
    // is world +X. The World move after it adds plain +Z, giving (1, 0, 1).
    t->translate(Vec3::forward());
    EXPECT_VEC3_NEAR(t->position(), Vec3::right());
    t->translate(Vec3::forward(), Space::World);
    EXPECT_VEC3_NEAR(t->position(), Vec3(1, 0, 1));

    // The target lies straight along +Z from (1, 0, 1), so looking at it undoes the yaw.
    t->lookAt({1, 0, 5});
    EXPECT_VEC3_NEAR(t->forward(), Vec3::forward());
    // Both position and facing turn about the origin: +X goes to -Z and +Z to +X, so (1, 0, 1)
    // lands on (1, 0, -1).
    t->rotateAround(Vec3::zero(), Vec3::up(), 90);
    EXPECT_VEC3_NEAR(t->position(), Vec3(1, 0, -1));
    EXPECT_VEC3_NEAR(t->forward(), Vec3::right());
}

TEST_F(TransformTest, AnAncestorsChangeCountsAsAChange) {
    std::uint64_t before = child->changeCount();
    // Cleared first, so a true flag afterwards can only come from the parent's move.
    child->setHasChanged(false);
    parent->setLocalPosition({1, 2, 3});
    EXPECT_GT(child->changeCount(), before);
    EXPECT_TRUE(child->hasChanged());
}

// Empty on purpose: adding it changes an object's components and nothing else.
class Marker : public Behaviour {};

// Each change names the subtrees it touches (of a, b and a's second child); the others keep their versions.
TEST_F(EngineTest, ASubtreesVersionGrowsWithChangesInsideItOnly) {
    Transform& a = Object::create("a")->transform();
    Transform& b = Object::create("b")->transform();
    Transform& inA = Object::create("inA", &a.object())->transform();
    Transform& inA2 = Object::create("inA2", &a.object())->transform();
    Transform& inB = Object::create("inB", &b.object())->transform();
    struct Case {
        const char* change;
        std::function<void()> run;
        bool touchesA, touchesB, touchesInA2;
    };
    // The cases run in order on one tree. Moving inA from a to b touches both, as one loses a
    // child and the other gains it, and the last case then takes inB out of b with inA still below
    // it.
    const Case cases[] = {
        {"re-parent inside b", [&] { Object::create("x", &b.object())->transform().setParent(&inB); }, false,
         true, false},
        {"component under a", [&] { inA.object().addComponent<Marker>(); }, true, false, false},
        {"sibling order under a", [&] { inA.setAsLastSibling(); }, true, false, false},
        {"a child for inA2", [&] { Object::create("y", &inA2.object()); }, true, false, true},
        {"from a to b", [&] { inA.setParent(&inB, false); }, true, true, false},
        {"b's child to the scene's roots", [&] { inB.setParent(nullptr, false); }, false, true, false},
    };
    for (const Case& c : cases) {
        // Taken afresh for each case. Only a difference is checked, so a change may raise a
        // version by more than one.
        const std::uint64_t beforeA = a.subtreeVersion(), beforeB = b.subtreeVersion(),
                            beforeInA2 = inA2.subtreeVersion();
        c.run();
        EXPECT_EQ(a.subtreeVersion() != beforeA, c.touchesA) << c.change;
        EXPECT_EQ(b.subtreeVersion() != beforeB, c.touchesB) << c.change;
        EXPECT_EQ(inA2.subtreeVersion() != beforeInA2, c.touchesInA2) << c.change;
    }
}

TEST_F(EngineTest, SiblingIndexIsClampedAfterRemoval) {
    Transform* parent = &Object::create("p")->transform();
    for (const char* name : {"a", "b", "c"}) Object::create(name, &parent->object());
    auto order = [&] {
        std::string names;
        for (int i = 0; i < parent->childCount(); ++i) names += parent->child(i)->object().name();
        return names;
    };
    struct Case {
        const char* moved;
        int index;
        const char* expected;
    };
    // Each row starts from the order the previous one left. The moved child is taken out before
    // the index is clamped and applied: "c" to 1 in "cba" leaves "ba", and inserting at 1 gives
    // "bca".
    const Case cases[] = {
        {"a", 2, "bca"}, {"a", 99, "bca"}, {"c", -5, "cba"}, {"b", 1, "cba"}, {"c", 1, "bca"},
    };
    for (const Case& c : cases) {
        Transform* moved = parent->findChild(c.moved);
        moved->setSiblingIndex(c.index);
        EXPECT_EQ(order(), c.expected) << c.moved << " to " << c.index;
    }
    EXPECT_EQ(parent->findChild("a")->siblingIndex(), 2);
    parent->findChild("a")->setAsFirstSibling();
    EXPECT_EQ(order(), "abc");
}

TEST_F(EngineTest, RootsHaveASiblingOrderInTheirScene) {
    Object* x = Object::create("x");
    Object* y = Object::create("y");
    y->transform().setSiblingIndex(0);
    std::vector<Object*> roots = world.firstScene().rootObjects();
    // Stops the test here on a wrong count, since the next check indexes the list.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], y);
    EXPECT_EQ(x->transform().siblingIndex(), 1);
}

TEST_F(EngineTest, FindChildByNameOrPathIncludesInactiveChildren) {
    Object* a = Object::create("A");
    Object* b = Object::create("B", a);
    Object* c = Object::create("C", b);
    b->setActive(false);
    EXPECT_EQ(a->transform().findChild("B"), &b->transform());
    EXPECT_EQ(a->transform().findChild("B/C"), &c->transform());
    EXPECT_EQ(a->transform().findChild("C"), nullptr) << "direct children only";
    // A trailing slash leaves an empty last name, which matches no child, just as the empty path
    // does.
    EXPECT_EQ(a->transform().findChild("B/"), nullptr);
    EXPECT_EQ(a->transform().findChild(""), nullptr);
    EXPECT_EQ(c->transform().root(), &a->transform());
    EXPECT_EQ(a->transform().childCount(), 1);

    log::Capture capture;
    // One past the last child: the answer is null plus a warning.
    EXPECT_EQ(a->transform().child(1), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "out of range"), 1);
}

}  // namespace
}  // namespace platform
