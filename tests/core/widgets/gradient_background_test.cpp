/*
 * Checks a background quad whose vertex colours follow a gradient and whose size follows an
 * orthographic camera. The fixture sets up camera and gradient on an inactive object and then
 * activates it, which creates the quad. The tests read the colours back from the quad's mesh after
 * waking, after a direct change and during a timed fade, and expect the same quad object to be
 * reused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/GradientBackground.h"
#include "platform/anim/Gradient.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::GradientBackground;
using platform::Color;
using platform::Object;
using platform::Vec3;

const Color kNight{0.1f, 0.1f, 0.3f, 1.0f};
const Color kDusk{0.9f, 0.4f, 0.2f, 1.0f};
const Color kSea{0.0f, 0.5f, 0.8f, 1.0f};
const Color kSand{1.0f, 0.9f, 0.6f, 1.0f};

// Compares each channel within 1e-4, because blended colours carry rounding errors; the label
// tells which of several checks failed.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

// An orthographic camera of size 4 with the background on its object, the gradient set before it wakes.
class GradientBackgroundTest : public core_test::CoreTest {
protected:
    GradientBackgroundTest() {
        Object* holder = Object::create("Camera");
        // The object stays inactive while it is filled in, so the background does not wake before
        // its camera and gradient are assigned.
        holder->setActive(false);
        camera = holder->addComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 4.0f;
        background = holder->addComponent<GradientBackground>();
        background->camera = camera;
        background->gradient = platform::Gradient::between(kNight, kDusk);
        holder->setActive(true);
    }

    std::shared_ptr<platform::Mesh> Quad() const {
        // Fetches the mesh anew on each call, so a check still sees the current one if a colour
        // change has put another mesh in the filter.
        return background->bgObj->getComponent<platform::MeshFilter>()->mesh();
    }
    // Relies on the vertex order of the quad: 0 and 1 are the bottom corners, 2 and 3 the top
    // ones. A failed size check leaves only this helper, before any index is read.
    void ExpectQuadColors(Color bottom, Color top, const char* what) const {
        const std::vector<Color>& colors = Quad()->colors();
        ASSERT_EQ(colors.size(), 4u) << what;
        ExpectColor(colors[0], bottom, what);
        ExpectColor(colors[1], bottom, what);
        ExpectColor(colors[2], top, what);
        ExpectColor(colors[3], top, what);
    }

    platform::Camera* camera = nullptr;
    GradientBackground* background = nullptr;
};

TEST_F(GradientBackgroundTest, TheQuadRunsFromTheGradientsBottomColourToItsTop) {
    ExpectColor(background->color0, kNight, "color0");
    ExpectColor(background->color1, kDusk, "color1");
    ASSERT_TRUE(background->bgObj);
    Object& quad = *background->bgObj;
    EXPECT_EQ(quad.name(), "GradientBackgroundObject");
    EXPECT_EQ(quad.transform().parent(), &background->transform());
    EXPECT_TRUE(quad.hidden());
    EXPECT_EQ(quad.transform().localPosition(), Vec3(0, 0, 100));
    ExpectQuadColors(kNight, kDusk, "from the gradient");
    // Two triangles share the diagonal from vertex 0 to vertex 2. The normals point along -z, back
    // towards the camera, since the quad sits 100 units in front of it.
    EXPECT_EQ(Quad()->triangles(), (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(Quad()->normals(), std::vector<Vec3>(4, Vec3(0, 0, -1)));

    const auto* renderer = quad.getComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->castShadows || renderer->receiveShadows || renderer->useLightProbes ||
                 renderer->useReflectionProbes || renderer->dynamicOcclusion);
    EXPECT_NE(renderer->sharedMaterial(), nullptr);
}

TEST_F(GradientBackgroundTest, ItFillsTheOrthographicView) {
    const Vec3 scale = background->bgObj->transform().localScale();
    // The orthographic size is half the view height, so size 4 gives a height of 8, and the width
    // is that times the aspect ratio.
    EXPECT_NEAR(scale.x, 8.0f * camera->aspect(), 1e-4f);
    EXPECT_FLOAT_EQ(scale.y, 8.0f);
    EXPECT_FLOAT_EQ(scale.z, 0.0f);
}

TEST_F(GradientBackgroundTest, NewColoursRebuildTheSameQuad) {
    Object* quad = background->bgObj.get();
    background->SetGradientColor(kSea, kSand);
    ExpectQuadColors(kSea, kSand, "set directly");
    background->SetGradient(platform::Gradient::between(kDusk, kNight));
    ExpectQuadColors(kDusk, kNight, "a new gradient");
    // The same object and a single child show that a colour change reworks the quad; creating a
    // new one each time would pile up children.
    EXPECT_EQ(background->bgObj.get(), quad);
    EXPECT_EQ(background->transform().childCount(), 1);
}

TEST_F(GradientBackgroundTest, FadeToBlendsBothEndsOverOneSecond) {
    background->FadeTo(platform::Gradient::between(kSea, kSand));
    world.run(0.5);
    // Both ends on their way, by the same share of the road.
    const float share = (background->color0.b - kNight.b) / (kSea.b - kNight.b);
    EXPECT_GT(share, 0.1f);
    EXPECT_LT(share, 0.9f);
    // The top must have covered the same share of its own way from dusk to sand, so both ends run
    // on one clock.
    ExpectColor(background->color1, kDusk * (1.0f - share) + kSand * share, "the top, halfway");
    ExpectQuadColors(background->color0, background->color1, "the quad follows");
    // The total of 1.1 seconds lies past the one-second fade, so the end colours must be reached,
    // not just approached.
    world.run(0.6);
    ExpectQuadColors(kSea, kSand, "after the fade");
}

}  // namespace
