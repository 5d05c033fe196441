/*
 * Tests what graphics show and where layout groups put their children. Some tests call the fill
 * and markup functions directly with tables of cases, while others build objects on the canvas
 * fixture and read the resulting colours, text or draw items. The polygon helpers measure fill
 * shapes by area and corners, so the order of vertices need not be fixed. The layout fixture
 * creates children first, adds a group over them, and reads their rectangles from the group's
 * top-left corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace platform::ui {
namespace {

using test::UiTest;

// Sums the cross products of neighbouring vertices, the last joined back to the first by the
// modulo, and halves the total. The sign is kept, so a comparison with a positive area also fails
// for a clockwise polygon. An empty polygon gives 0, as the loop never reaches the modulo.
float area(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;  // positive for counter-clockwise polygons
}

// Looks for p among the vertices, within a small tolerance. A point merely inside the polygon or
// on an edge does not count.
bool contains(const std::vector<Vec2>& polygon, Vec2 p) {
    for (Vec2 v : polygon) {
        if (Vec2::distance(v, p) < 1e-3f) return true;
    }
    return false;
}

TEST(FillPolygon, ShowsTheFilledShareOfTheRectangle) {
    struct Case {
        const char* name;
        FillMethod method;
        // The number's meaning depends on the method: 1 is the right for horizontal fills and the
        // top for vertical ones, while 2 is the top for a full radial fill.
        int origin;
        float amount;
        bool clockwise;
        Vec2 mustHave;  // a vertex the shown part has
    };
    const Rect rect{0, 0, 200, 100};
    // The area and one corner together pin down the shape. A clockwise quarter from the bottom
    // spans (100, 50), (100, 0), (0, 0) and (0, 50), which is 5000 of 20000. The radial 90 half
    // must cut through the opposite corner, (200, 100): a true 45 degree ray would leave at (100,
    // 100) and not halve the area, so the sweep follows the rectangle's proportions.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.3f, true, {60, 100}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.3f, true, {140, 0}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, {0, 50}},
        {"radial 360 from the bottom, a quarter clockwise", FillMethod::Radial360, 0, 0.25f, true, {0, 50}},
        {"radial 360 from the bottom, a quarter the other way",
         FillMethod::Radial360,
         0,
         0.25f,
         false,
         {200, 50}},
        {"radial 360 three quarters from the top", FillMethod::Radial360, 2, 0.75f, true, {200, 100}},
        {"radial 90 half, around the bottom left", FillMethod::Radial90, 0, 0.5f, true, {200, 100}},
        {"radial 180 half, around the bottom middle", FillMethod::Radial180, 0, 0.5f, true, {0, 100}},
        {"radial 180 from the right", FillMethod::Radial180, 3, 0.5f, true, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> shown = fillPolygon(rect, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(area(shown), c.amount * rect.width * rect.height, 1e-1f);
        EXPECT_TRUE(contains(shown, c.mustHave));
    }
    // Nothing filled means no vertices at all, not a polygon of zero area.
    EXPECT_TRUE(fillPolygon(rect, FillMethod::Radial360, 0, 0.0f, true).empty());
    // A full fill covers the whole rectangle, here from another corner and in the other direction.
    EXPECT_NEAR(area(fillPolygon(rect, FillMethod::Radial90, 3, 1.0f, false)), 20000.0f, 1e-2f);
}

TEST_F(UiTest, AnImagesFillIsKeptInRange) {
    auto* bar = add<Image>("Bar", Vec2::zero(), {200, 20});
    bar->setType(ImageType::Filled);
    bar->setFillMethod(FillMethod::Horizontal);
    bar->setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    bar->setFillAmount(0.5f);
    // Half of 200 x 20. The amount above 1 was clamped, while the NaN and the bad origin below are
    // refused with a warning and leave the old values.
    EXPECT_NEAR(area(bar->shownPolygon()), 2000.0f, 1e-2f);

    log::Capture capture;
    bar->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    bar->setFillOrigin(3);  // horizontal fills have two origins
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(bar->fillOrigin(), 0);
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);

    // Origin 3 is valid for this method but must not survive the change to a vertical fill, so the
    // origin falls back to 0.
    bar->setFillMethod(FillMethod::Radial90);
    bar->setFillOrigin(3);
    bar->setFillMethod(FillMethod::Vertical);
    EXPECT_EQ(bar->fillOrigin(), 0);
    EXPECT_EQ(bar->sprite(), nullptr);  // no sprite: a plain rectangle of its colour
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheSubtree) {
    Object* outer = panel("Outer");
    outer->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Object* inner = panel("Inner", Vec2::zero(), {100, 100}, outer);
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->setAlpha(0.5f);
    auto* image = add<Image>("Image", Vec2::zero(), {10, 10}, inner);
    image->setColor({1, 1, 1, 0.8f});
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.2f);
    innerGroup->setIgnoreParentGroups(true);
    // The inner group now cuts off the outer one, leaving 0.8 * 0.5.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
    // Disabling the inner group drops its alpha and its cut-off together. The outer group applies
    // again, so the result is 0.4 by another route.
    innerGroup->setEnabled(false);
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
    innerGroup->setAlpha(7.0f);
    EXPECT_FLOAT_EQ(innerGroup->alpha(), 1.0f);
}

TEST(RichText, MarkupBecomesStyledRuns) {
    const Color base = Color::white();
    struct Case {
        const char* text;
        // Each run holds the text, colour and size, then bold and italic, which are off when left
        // out.
        std::vector<TextRun> runs;
    };
    const Color red = Color::fromPacked(0xff0000ff);
    // Tags that are unknown, unclosed or badly valued stay in the text as written. In the crossed
    // case the bold tag closes inside an open italic one, so both bold tags are shown literally,
    // and the closing one comes out italic because the italic pair is valid.
    const Case cases[] = {
        {"plain", {{"plain", base, 14}}},
        {"a <b>bold</b> word", {{"a ", base, 14}, {"bold", base, 14, true}, {" word", base, 14}}},
        {"<color=#FF0000>关卡</color> 3", {{"关卡", red, 14}, {" 3", base, 14}}},
        {"<color=red><size=30>x</size></color>", {{"x", red, 30}}},
        {"<b><i>both</i></b>", {{"both", base, 14, true, true}}},
        {"never <b>closed", {{"never <b>closed", base, 14}}},
        {"<b>crossed<i></b></i>", {{"<b>crossed", base, 14}, {"</b>", base, 14, false, true}}},
        {"<u>unknown</u> and 2 < 3 > 1", {{"<u>unknown</u> and 2 < 3 > 1", base, 14}}},
        {"<size=big>x</size>", {{"<size=big>x</size>", base, 14}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRichText(c.text, base, 14), c.runs);
    }
}

TEST_F(UiTest, ATextShowsItsMarkupOnlyWhenRichTextIsOn) {
    auto* label = add<Text>("Label");
    label->setText("<b>9</b>+");
    EXPECT_EQ(label->displayedText(), "9+");
    label->setSupportRichText(false);
    // With markup off the tags are ordinary characters. The stored text is the same in both
    // checks.
    EXPECT_EQ(label->displayedText(), "<b>9</b>+");
    log::Capture capture;
    // A size of 0 is replaced by the default, with a warning.
    label->setFontSize(0);
    EXPECT_EQ(label->fontSize(), Text::kDefaultFontSize);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not a size"), 1);
}

TEST_F(UiTest, TheDrawListStacksLikeThePointerDoes) {
    // This canvas is created before the other graphics, yet its image must come last in the list,
    // because order 50 puts it above the fixture's canvas.
    Object* top = Object::create("Top");
    top->addComponent<Canvas>()->setSortingOrder(50);
    auto* over = add<Image>("Over", Vec2::zero(), {10, 10}, top);
    auto* bar = add<Image>("Bar", Vec2::zero(), {200, 20});
    bar->setType(ImageType::Filled);
    bar->setFillMethod(FillMethod::Horizontal);
    bar->setFillAmount(0.5f);
    auto* label = add<Text>("Label");
    label->setText("<b>7</b>");
    // The inactive image and the text with nothing to show produce no draw item, so six graphics
    // in all give four items.
    add<Image>("Hidden")->object().setActive(false);
    add<Text>("Empty");
    auto* preview = add<RawImage>("Preview");
    preview->setUvRect({0.5f, 0.0f, 0.5f, 1.0f});
    // Added after the graphics, and still halves the alpha of those under this canvas. The image
    // in the separate canvas keeps 1.
    canvasObject->addComponent<CanvasGroup>()->setAlpha(0.5f);

    std::vector<UiDrawItem> items = collectDrawItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic, bar);
    EXPECT_EQ(items[1].graphic, label);
    EXPECT_EQ(items[2].graphic, preview);
    EXPECT_EQ(items[3].graphic, over);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[3].color.a, 1.0f);
    // The left half of the bar, x 440..540 on screen, as two triangles.
    ASSERT_EQ(items[0].vertices.size(), 4u);
    // A fan around vertex 0, so the four corners are shared between both triangles.
    EXPECT_EQ(items[0].triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(items[0].vertices[1].position, Vec3(540, 950, 0));
    // The texture is cut along with the rectangle, not squeezed into it: half the width ends at u
    // 0.5.
    EXPECT_EQ(items[0].vertices[1].uv, Vec2(0.5f, 0.0f));
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_TRUE(items[1].runs[0].bold);
    EXPECT_EQ(items[2].vertices[0].uv, Vec2(0.5f, 0.0f));
}

class LayoutTest : public UiTest {
protected:
    // Three children of the given sizes under a 300 x 200 group.
    template <class Group>
    Group* group(std::vector<Vec2> sizes) {
        Object* o = panel("Group", Vec2::zero(), {300, 200});
        // Children are kept in the order of the given sizes, and the indices used by the tests
        // rely on that.
        for (Vec2 size : sizes)
            children.push_back(&RectTransform::of(*panel("child", Vec2::zero(), size, o)));
        return o->addComponent<Group>();
    }
    // A child's rectangle from the group's top-left corner (y down): x, y, width, height.
    Rect fromTopLeft(int i) const {
        auto corners = children[static_cast<std::size_t>(i)]->worldCorners();  // bottom left, top left, ...
        // The group is centred on (540, 960), so its left edge is at 540 - 150 = 390 and its top
        // at 960 + 100 = 1060. Screen y grows upwards, hence the subtraction.
        return {corners[1].x - 390.0f, 1060.0f - corners[1].y, corners[2].x - corners[1].x,
                corners[1].y - corners[0].y};
    }
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, AHorizontalGroupPlacesChildrenInARow) {
    auto* row = group<HorizontalLayoutGroup>({{50, 40}, {60, 40}, {70, 40}});
    row->padding = {10, 10, 5, 5};
    row->spacing = 5;
    row->childForceExpandWidth = false;
    row->childAlignment = TextAnchor::MiddleLeft;
    world.step();  // layout runs after the late hooks
    // The left padding gives x 10, then 10 + 50 + 5 is 65 and 65 + 60 + 5 is 130. Vertically, 190
    // remain inside the padding, so a 40-high child sits at 5 + (190 - 40) / 2 = 80.
    EXPECT_EQ(fromTopLeft(0), Rect(10, 80, 50, 40));
    EXPECT_EQ(fromTopLeft(1), Rect(65, 80, 60, 40));
    EXPECT_EQ(fromTopLeft(2), Rect(130, 80, 70, 40));

    row->childControlWidth = true;
    row->childForceExpandWidth = true;  // the 155 left over is shared out
    row->childControlHeight = true;
    row->childForceExpandHeight = true;
    // An inactive child takes neither width nor a gap. That leaves 300 - 20 - 5 - 50 - 70 = 155,
    // or 77.5 for each of the other two.
    children[1]->object().setActive(false);
    row->arrange();
    EXPECT_EQ(fromTopLeft(0), Rect(10, 5, 50 + 77.5f, 190));
    EXPECT_EQ(fromTopLeft(2), Rect(142.5f, 5, 70 + 77.5f, 190));
}

TEST_F(LayoutTest, AVerticalGroupStacksFromTheTop) {
    auto* column = group<VerticalLayoutGroup>({{100, 30}, {100, 50}});
    column->spacing = 10;
    column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    column->arrange();
    // Centred across, (300 - 100) / 2 is 100; the next child starts at 30 + 10.
    EXPECT_EQ(fromTopLeft(0), Rect(100, 0, 100, 30));
    EXPECT_EQ(fromTopLeft(1), Rect(100, 40, 100, 50));
}

TEST_F(LayoutTest, AGridFillsRowsOfCells) {
    auto* grid = group<GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}});
    grid->cellSize = {80, 50};
    grid->spacing = {10, 10};
    // Three cells and two gaps take 260, and a fourth would need 350. The children's own 1 x 1
    // size gives way to the cell size.
    grid->arrange();  // 300 wide fits three columns
    EXPECT_EQ(fromTopLeft(2), Rect(180, 0, 80, 50));
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    grid->arrange();
    // The two columns still start at the group's left edge, but each row fills from the right: the
    // first child gets x 90, the second x 0, and the third opens the next row at y 60.
    EXPECT_EQ(fromTopLeft(0), Rect(90, 0, 80, 50));
    EXPECT_EQ(fromTopLeft(1), Rect(0, 0, 80, 50));
    EXPECT_EQ(fromTopLeft(2), Rect(90, 60, 80, 50));
}

}  // namespace
}  // namespace platform::ui
