/*
 * Checks a tree of square cells that sorts markers by x and z. The fixture owns a root cell and
 * makes markers in the test world; the tests insert them and read back which cell holds which. A
 * cell keeps its first four points, and the fifth makes it split and goes to a quarter. The last
 * test runs the demo component instead, with a camera and a fed pointer, and looks at its tree and
 * its debug lines.
 */
#include "level/QuadTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/MyTree.h"
#include "level/QuadtreeTest.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::MyTree;
using Kivo::QuadTree;
using platform::Object;
using platform::Vec3;

class QuadTreeTest : public platform::test::EngineTest {
protected:
    MyTree& TreeAt(float x, float z) {
        Object* marker = Object::create("Tree");
        marker->transform().setPosition({x, 1.5f, z});  // the height is never looked at
        return *marker->addComponent<MyTree>();
    }
    static std::vector<Vec3> Points(const QuadTree& node) {
        std::vector<Vec3> points;
        for (const auto& tree : node.Trees()) points.push_back(tree->transform().position());
        return points;
    }

    // The root covers -5 to 5 on both x and z. Its centre height of 7 has no effect: the quarters'
    // centres are expected at height 0.
    QuadTree root{Vec3(0, 7, 0), 10, 10};
};

TEST_F(QuadTreeTest, TheFifthPointSplitsTheRootAndTheFirstFourStay) {
    for (auto [x, z] : {std::pair{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}}) {
        EXPECT_TRUE(root.Insert(TreeAt(x, z)));
    }
    EXPECT_FALSE(root.Divided());
    EXPECT_TRUE(root.Insert(TreeAt(3, -3)));
    ASSERT_TRUE(root.Divided());
    EXPECT_EQ(root.Trees().size(), 4u);
    const auto children = root.Children();
    // The quarters come in the order -x+z, +x+z, -x-z, +x-z. Each is 5 wide, so its centre lies
    // 2.5 from the root's on both axes.
    EXPECT_EQ(children[0]->Bounds().center, Vec3(-2.5f, 0, 2.5f));
    EXPECT_EQ(children[1]->Bounds().center, Vec3(2.5f, 0, 2.5f));
    EXPECT_EQ(children[2]->Bounds().center, Vec3(-2.5f, 0, -2.5f));
    EXPECT_EQ(children[3]->Bounds().center, Vec3(2.5f, 0, -2.5f));
    EXPECT_EQ(children[3]->Bounds().size(), Vec3(5, 0, 5));
    // (3, -3) falls in x 0 to 5 and z -5 to 0, which is the last quarter.
    EXPECT_EQ(Points(*children[3]), (std::vector<Vec3>{Vec3(3, 1.5f, -3)}));

    // A split node stores nothing more itself; its quarters fill and split in their turn.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(root.Insert(TreeAt(-4 + i * 0.5f, 4)));
    EXPECT_EQ(root.Trees().size(), 4u);
    EXPECT_EQ(children[0]->Trees().size(), 4u);
    // The four points from x -4 to -2.5 have filled the first quarter, so this fifth one there
    // splits it.
    EXPECT_TRUE(root.Insert(TreeAt(-4, 4.5f)));
    EXPECT_TRUE(children[0]->Divided());
}

TEST_F(QuadTreeTest, APointOutsideIsRefused) {
    EXPECT_FALSE(root.Insert(TreeAt(5.01f, 0)));
    EXPECT_TRUE(root.Insert(TreeAt(5, 5))) << "the border is inside";
    EXPECT_EQ(root.Trees().size(), 1u);
}

TEST_F(QuadTreeTest, APointOnAnInnerBorderGoesToTheFirstQuarterThatHoldsIt) {
    // Four points on the same spot fill the root without splitting it. The first case then causes
    // the split, and each case is handed down to a quarter.
    for (int i = 0; i < 4; ++i) root.Insert(TreeAt(4, 4));
    struct Case {
        float x, z;
        int quarter;
    };
    // (0, 0) touches all four quarters and goes to 0; (0, -3) touches 2 and 3 and goes to 2.
    // Quarter 0 gets three points in all, fewer than would split it, so the newest is still the
    // last in its own list.
    for (const Case& c : {Case{0, 0, 0}, Case{0, -3, 2}, Case{2, 0, 1}, Case{-2, 0, 0}, Case{0, 3, 0}}) {
        ASSERT_TRUE(root.Insert(TreeAt(c.x, c.z)));
        const auto children = root.Children();
        EXPECT_EQ(Points(*children[c.quarter]).back(), Vec3(c.x, 1.5f, c.z)) << c.x << ", " << c.z;
    }
}

TEST_F(QuadTreeTest, TheDemoDropsATreeWhereThePointerMeetsTheGroundAndOutlinesTheCells) {
    Object* eye = Object::create("MainCamera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 10, 0});
    // Turned 90 degrees about x, the camera looks straight down, so the middle of the screen
    // points at the origin of the ground.
    eye->transform().setEulerAngles({90, 0, 0});
    eye->addComponent<platform::Camera>();

    Object* model = platform::Object::createDetached("Dev/MyTree");
    auto* demo = Object::create("Demo")->addComponent<Kivo::QuadtreeTest>();
    // The template is set before the first step, ahead of the demo being asked to drop a tree.
    demo->myTreeTemplate = model->addComponent<MyTree>();
    world.step();
    ASSERT_NE(demo->rootTree, nullptr);

    const platform::Vec2 middle{static_cast<float>(platform::Display::width()) / 2.0f,
                                static_cast<float>(platform::Display::height()) / 2.0f};
    platform::Input::feedPointerPosition(middle);
    platform::Input::feedPointerButton(0, true);
    world.step();
    ASSERT_EQ(demo->rootTree->Trees().size(), 1u);
    const Vec3 dropped = demo->rootTree->Trees()[0]->transform().position();
    EXPECT_NEAR(dropped.x, 0, 1e-3f);
    EXPECT_NEAR(dropped.y, 0, 1e-3f);
    EXPECT_NEAR(dropped.z, 0, 1e-3f);
    const auto& lines = platform::RenderWorld::current()->debugLines();
    // One undivided cell already needs four lines, one for each side.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.back().color, platform::Color::red());
}

}  // namespace
