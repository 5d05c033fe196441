/*
 * Renders small scenes and compares pixels of the finished image. A test sets up cameras,
 * materials and squares through the fixture, calls frame() and samples points given as shares of
 * the image's width and height, counted from the bottom left. Objects stay in the world for the
 * whole test, so a second frame() shows the effect of edits made in between. Unless a test changes
 * the orthographic size, the view is 8/3 units wide and 2 high, which puts world x at 0.5 + x *
 * 3/8 across and world y at 0.5 + y / 2 up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/storage/Files.h"
#include "tests/desktop/AppProcess.h"
#include "tests/desktop/WindowFixture.h"

namespace platform::desktop::test {
namespace {

class WindowRender : public WindowTest {};

constexpr Color kSky(0.2f, 0.4f, 0.6f);
// The same colour in bytes, each channel times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
constexpr Color32 kSky32(51, 102, 153);

TEST_F(WindowRender, ClearsToTheBackgroundAndDrawsAnUnlitSquare) {
    camera(kSky);
    square(colored("unlit", Color(0.0f, 1.0f, 0.0f)));
    auto image = frame();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(0, 255, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.02f, 0.02f), kSky32));
}

TEST_F(WindowRender, TheCullingMaskLeavesOtherLayersOut) {
    // The last argument of square() is its layer, so this camera may draw only the second square.
    camera(kSky)->cullingMask = LayerMask::fromLayers({5});
    square(colored("unlit", Color::red()), {-0.5f, 0, 0}, 0.8f, 0);
    square(colored("unlit", Color::green()), {0.5f, 0, 0}, 0.8f, 5);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.3f, 0.5f), kSky32));
    EXPECT_TRUE(near(pixel(*image, 0.7f, 0.5f), Color32(0, 255, 0)));
}

TEST_F(WindowRender, AnOrthographicSizeIsHalfTheViewsHeight) {
    camera(kSky)->orthographicSize = 2.0f;
    // The view is now 4 high and 16/3 wide. A side of 4 fills the height and covers 0.125 to 0.875
    // of the width.
    square(colored("unlit", Color::red()), {}, 4.0f);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.02f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.98f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.02f, 0.5f), kSky32));  // wider than tall: the sides stay clear
}

TEST_F(WindowRender, ARenderTargetShowsWhatItsCameraDrew) {
    auto target = RenderTarget::create(16, 16);
    Camera* preview = camera(Color::blue(), "Preview");
    preview->setTargetTexture(target);
    // The layers keep the two views apart: the red square appears only in the target, and the
    // square that shows the target is never drawn into it.
    preview->cullingMask = LayerMask::fromLayers({12});
    // The lower depth makes this camera draw first, so the target is filled before the main camera
    // samples it.
    preview->depth = -1;
    square(colored("unlit", Color::red()), {}, 0.5f, 12);
    camera(kSky)->cullingMask = LayerMask::fromLayers({0});
    auto shown = colored("unlit", Color::white());
    shown->setMainTexture(target);
    square(shown, {}, 2.0f);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(255, 0, 0)));  // the preview's red square
    // The white square is as high as the view, so heights on screen match heights in the target.
    // The red square fills only the middle quarter there, 0.375 to 0.625, which leaves 0.1 to the
    // background.
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.1f), Color32(0, 0, 255)));  // its blue background
    EXPECT_TRUE(near(pixel(*image, 0.05f, 0.5f), kSky32));
    EXPECT_EQ(target->framesRendered(), 1);
}

TEST_F(WindowRender, TransparentColoursBlendOverWhatIsBehind) {
    camera(Color::blue());
    square(colored("unlit_transparent", Color(1.0f, 0.0f, 0.0f, 0.5f)), {}, 2.0f);
    // Half of red over half of blue gives 127.5 in both channels, rounded to 128.
    EXPECT_TRUE(near(pixel(*frame(), 0.5f, 0.5f), Color32(128, 0, 128)));
}

TEST_F(WindowRender, VertexColoursAndPerRendererTintsReachThePixels) {
    camera(kSky);
    auto shared = colored("unlit_vertex_colour", Color::white());
    MeshRenderer* gradient = square(shared, {-0.5f, 0, 0}, 0.9f);
    // The four colours go bottom, top, top, bottom, so this square runs from blue below to red
    // above. Samples near its edges are still mixtures, which is why the checks compare channels
    // and not exact colours.
    gradient->object().getComponent<MeshFilter>()->setSharedMesh(
        squareMesh({Color::blue(), Color::red(), Color::red(), Color::blue()}));
    MeshRenderer* tinted = square(shared, {0.5f, 0, 0}, 0.9f);
    tinted->object().getComponent<MeshFilter>()->setSharedMesh(
        squareMesh({Color::white(), Color::white(), Color::white(), Color::white()}));
    // Both squares share one material, so the green has to come from this renderer's own block. It
    // multiplies the white vertex colours and leaves the material as it was.
    PropertyBlock block;
    block.setColor("_Color", Color::green());
    tinted->setPropertyBlock(block);
    auto image = frame();
    const Color32 top = pixel(*image, 0.3f, 0.7f);
    const Color32 bottom = pixel(*image, 0.3f, 0.3f);
    EXPECT_GT(top.r, top.b);
    EXPECT_GT(bottom.b, bottom.r);
    EXPECT_TRUE(near(pixel(*image, 0.7f, 0.5f), Color32(0, 255, 0)));
}

TEST_F(WindowRender, RenderersSharingAMeshDrawEachAsTintedAndFollowMovesAndMeshChanges) {
    camera(kSky);
    auto mesh = squareMesh({Color::white(), Color::white(), Color::white(), Color::white()});
    auto shared = colored("unlit_vertex_colour", Color::white());
    std::vector<MeshRenderer*> squares;
    for (float x : {-0.8f, 0.0f, 0.8f}) {
        squares.push_back(square(shared, {x, 0.5f, 0}, 0.5f));
        // Replaces the mesh square() supplied, so the three renderers share mesh and material and
        // differ only in position and tint.
        squares.back()->object().getComponent<MeshFilter>()->setSharedMesh(mesh);
    }
    PropertyBlock red;
    red.setColor("_Color", Color::red());
    squares[1]->setPropertyBlock(red);
    // The view is 8/3 wide and 2 high around the origin.
    const float left = 0.2f, middle = 0.5f, right = 0.8f, high = 0.75f, low = 0.25f;
    // The squares at x -0.8, 0 and 0.8 land at 0.2, 0.5 and 0.8 across, and y 0.5 at 0.75 up.
    auto before = frame();
    EXPECT_TRUE(near(pixel(*before, left, high), Color32(255, 255, 255)));
    EXPECT_TRUE(near(pixel(*before, middle, high), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*before, right, high), Color32(255, 255, 255)));
    // Only the third square moves. Its old place must show sky again, which fails if positions
    // from the earlier frame are reused.
    squares[2]->transform().setPosition({0.8f, -0.5f, 0});
    auto moved = frame();
    EXPECT_TRUE(near(pixel(*moved, right, high), kSky32));
    EXPECT_TRUE(near(pixel(*moved, right, low), Color32(255, 255, 255)));
    // The mesh object stays the same and only its contents change, so comparing mesh pointers is
    // not enough to notice it. The middle square stays red because yellow times a red tint is red.
    mesh->setColors({Color::yellow(), Color::yellow(), Color::yellow(), Color::yellow()});
    auto recoloured = frame();
    EXPECT_TRUE(near(pixel(*recoloured, left, high), Color32(255, 235, 4)));
    EXPECT_TRUE(near(pixel(*recoloured, middle, high), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*recoloured, right, low), Color32(255, 235, 4)));
}

TEST_F(WindowRender, LitSurfacesAreAmbientWithoutLightAndBrightFacingOne) {
    camera(kSky);
    square(colored("lit", Color::white()), {-0.5f, 0, 0}, 0.9f);
    // This frame has to come before the light is added: 115 is what ambient alone gives a white
    // surface, about 0.45 of full.
    EXPECT_TRUE(near(pixel(*frame(), 0.3f, 0.5f), Color32(115, 115, 115)));
    Object* sun = Object::create("Sun");
    sun->addComponent<Light>();  // shines along +Z, onto the square's face
    // Ambient and a full light together exceed 255, so the result stops at white.
    EXPECT_TRUE(near(pixel(*frame(), 0.3f, 0.5f), Color32(255, 255, 255)));
}

TEST_F(WindowRender, TheHiddenOutlineShowsOnlyWhereSomethingStandsInFront) {
    camera(kSky);
    // The wall runs from x -1.5 to 0. The outline square behind it fills the whole view, so 0.4
    // across has something in front of it and 0.8 has nothing.
    square(colored("unlit", Color::white()), {-0.75f, 0, -1}, 1.5f);  // a wall over the left half, nearer
    auto outline = colored("outline_hidden", Color::red());
    // The outline is drawn while _show is 1. Setting it to 0 hides it even behind a wall.
    outline->setFloat("_show", 1.0f);
    square(outline, {}, 4.0f);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.4f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.8f, 0.5f), kSky32));
}

// Counts pixels near a colour in one horizontal band of the image (v from v0 to v1).
int countIn(const Texture& image, Color32 color, float v0, float v1) {
    int n = 0;
    // Both ends are truncated and the last row is left out, so bands that meet at the same v share
    // no row.
    for (int y = static_cast<int>(v0 * image.height()); y < static_cast<int>(v1 * image.height()); ++y) {
        // The tolerance of 40 also takes in edge pixels that are slightly blended with the
        // background.
        for (int x = 0; x < image.width(); ++x) n += near(image.getPixel32(x, y), color, 40) ? 1 : 0;
    }
    return n;
}

TEST_F(WindowRender, SpritesLinesTextAndParticlesDraw) {
    // The view is now 8 high, so world y lands at 0.5 + y / 8. The sprite at 3, line at 1, text at
    // -1 and particles at -3 are centred on 0.875, 0.625, 0.375 and 0.125, each in a band of its
    // own.
    camera(Color::black())->orthographicSize = 4.0f;
    auto sprite = Object::create("Sprite")->addComponent<SpriteRenderer>();
    // Eight pixels at 4 per unit make a sprite 2 units wide, pivoted at its centre. It spans y 2
    // to 4, which is exactly the top quarter of the image.
    sprite->setSprite(
        Sprite::create(Texture::create(8, 8, Color32(255, 0, 0)), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 4.0f));
    sprite->transform().setPosition({0, 3, 0});
    auto* line = Object::create("Line")->addComponent<LineRenderer>();
    line->setPositions({{-4, 1, 0}, {4, 1, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = Color::green();
    auto* label = Object::create("Label")->addComponent<TextMesh>();
    label->setText("关卡 AB");
    label->color = Color::white();
    label->characterSize = 1.5f;
    label->transform().setPosition({0, -1, 0});
    auto* sparks = Object::create("Sparks")->addComponent<ParticleSystem>();
    sparks->transform().setPosition({0, -3, 0});
    // No speed keeps the particles at their emitter, and a rate of zero leaves just the three from
    // emit(). The start values are set before that call, so that those three are made with them.
    sparks->startSpeed = 0.0f;
    sparks->startSize = 1.0f;
    sparks->startColor = Color::blue();
    sparks->rateOverTime = 0.0f;
    sparks->object().addComponent<ParticleSystemRenderer>();
    sparks->emit(3);
    auto image = frame();
    EXPECT_GT(countIn(*image, Color32(255, 0, 0), 0.75f, 1.0f), 4);      // sprite, top
    EXPECT_GT(countIn(*image, Color32(0, 255, 0), 0.55f, 0.7f), 20);     // line
    EXPECT_GT(countIn(*image, Color32(255, 255, 255), 0.3f, 0.5f), 10);  // text, CJK and Latin
    EXPECT_GT(countIn(*image, Color32(0, 0, 255), 0.0f, 0.25f), 4);      // particles, bottom
}

TEST_F(WindowRender, ASpriteAConeAndALineInOneSortedRunBlendFarToNear) {
    camera(Color::black());
    auto* sprite = Object::create("Sprite")->addComponent<SpriteRenderer>();  // 2 x 2, red, the farthest
    sprite->setSprite(
        Sprite::create(Texture::create(8, 8, Color32(255, 0, 0)), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 4.0f));
    sprite->transform().setPosition({0, 0, 2});
    square(colored("cone", Color::blue()), {0, 0, 1}, 2.0f);  // over the sprite, fading in to the right
    auto* line = Object::create("Line")->addComponent<LineRenderer>();  // green, across the middle, nearest
    line->setPositions({{-2, 0, 0}, {2, 0, 0}});
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = line->endColor = Color::green();
    auto image = frame();
    // The line covers 0.4 to 0.6 of the height and is opaque, so as the nearest it hides both
    // shapes behind it. The later samples at 0.8 are clear of it.
    EXPECT_TRUE(near(pixel(*image, 0.7f, 0.5f), Color32(0, 255, 0)));
    // Above the line, the cone over the red sprite: the view is 8/3 wide and the cone as opaque as far in.
    const auto overRed = [](float across) {
        // The distance from the centre times the view's width is world x, and -1 to 1 then becomes
        // 0 to 1 along the cone. At 0.7 across that gives about 0.77, so roughly a quarter of the
        // red remains under the blue.
        const float fade = ((across - 0.5f) * 8.0f / 3.0f + 1.0f) / 2.0f;
        const auto channel = [](float x) { return static_cast<std::uint8_t>(std::lround(x * 255.0f)); };
        return Color32(channel(1.0f - fade), 0, channel(fade));
    };
    for (float across : {0.3f, 0.7f}) EXPECT_TRUE(near(pixel(*image, across, 0.8f), overRed(across), 10));
}

TEST_F(WindowRender, TheOutputFollowsTheDisplaySize) {
    camera(kSky);
    // This is 8:5 where the fixture's view is 4:3, so the pair of sizes cannot match by chance.
    RenderWorld::current()->setScreenSize(32, 20);
    auto image = frame();
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 20);
}

TEST_F(WindowRender, AScreenCaptureWritesThePresentedFrame) {
    const std::string dir = freshDirectory("capture");
    // The screenshot gets a bare file name, which ends up under this directory.
    Files::setDataDirectory(dir);
    camera(kSky);
    square(colored("unlit", Color::red()));
    // This only asks for the capture. The file is written as the next frame is presented, so the
    // step has to come before loading it.
    captureScreenshot("shot.png");
    world.step();
    auto written = loadTexturePng(dir + "/shot.png");
    ASSERT_TRUE(written);
    EXPECT_TRUE(near(pixel(*written, 0.5f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*written, 0.02f, 0.02f), kSky32));
    // The directory is a static setting, so it is set back here and does not carry over into later
    // tests.
    Files::setDataDirectory({});
}

// Passes the camera's image through the ripple, which at amount 0 changes nothing.
class Ripple final : public Behaviour, public ImagePass {
public:
    // The destination is passed on as it came, so the pass need not know where the image goes
    // next.
    void onImagePass(RenderTarget& source, RenderTarget* destination) override {
        auto material = Material::create(Shader::find("ripple"));
        material->setFloat("_Amount", 0.0f);
        blit(source, destination, material.get());
    }
};

TEST_F(WindowRender, AnImagePassFiltersTheCamerasImageOnItsWayToTheScreen) {
    Camera* c = camera(kSky);
    // The pass belongs to the camera whose object carries it. As the ripple changes nothing, the
    // expected pixels are those of the plain scene, and a pass that failed to copy would lose
    // them.
    c->object().addComponent<Ripple>();
    square(colored("unlit", Color::red()));
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.5f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.02f, 0.02f), kSky32));
}

TEST_F(WindowRender, TheMainTextureIsScaledAndOffsetAsTheMaterialSays) {
    camera(kSky);
    auto picture = Texture::fromPixels(2, 1, {Color32(255, 0, 0), Color32(0, 255, 0)});  // red | green
    // Without point sampling the two pixels would blend into each other across the square, and no
    // sample would be reliably pure red or green.
    picture->setFilter(TextureFilter::Point);
    auto material = colored("unlit", Color::white());
    material->setMainTexture(picture);
    square(material, {}, 2.0f);
    auto image = frame();
    // The square covers 0.125 to 0.875 of the width, so 0.35 across is u 0.3, in the red half, and
    // 0.65 is u 0.7, in the green.
    EXPECT_TRUE(near(pixel(*image, 0.35f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.65f, 0.5f), Color32(0, 255, 0)));
    // u 0.3 becomes 0.8, which is green, and 0.7 becomes 1.2, which repeats as 0.2 and is red.
    material->setMainTextureOffset({0.5f, 0.0f});  // the picture slides by half: green | red
    image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.35f, 0.5f), Color32(0, 255, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.65f, 0.5f), Color32(255, 0, 0)));
    material->setMainTextureOffset({0.0f, 0.0f});
    // The offset is cleared first so that the scale acts alone. At 0.3 across u is about 0.23,
    // doubled 0.47 and red; at 0.45 it is about 0.43, doubled 0.87 and green.
    material->setMainTextureScale({2.0f, 1.0f});  // twice across: red green red green
    image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.3f, 0.5f), Color32(255, 0, 0)));
    EXPECT_TRUE(near(pixel(*image, 0.45f, 0.5f), Color32(0, 255, 0)));
}

TEST_F(WindowRender, APropertyBlockSetsAnyInputForItsRendererOnly) {
    camera(kSky);
    // The hidden outline draws only behind something, so this square covers the view to make both
    // of them eligible.
    square(colored("unlit", Color::white()), {0, 0, -1}, 4.0f);  // in front of both outlines
    auto outline = colored("outline_hidden", Color::red());
    outline->setFloat("_show", 1.0f);
    MeshRenderer* hidden = square(outline, {-0.6f, 0, 0}, 1.0f);
    square(outline, {0.6f, 0, 0}, 1.0f);
    PropertyBlock off;
    off.setFloat("_show", 0.0f);
    // The two outlines share a material with _show at 1. The block overrides it for the left one,
    // at 0.275 across, and must not reach the right one, at 0.725.
    hidden->setPropertyBlock(off);
    auto image = frame();
    EXPECT_TRUE(near(pixel(*image, 0.27f, 0.5f), Color32(255, 255, 255)));
    EXPECT_TRUE(near(pixel(*image, 0.73f, 0.5f), Color32(255, 0, 0)));
}

TEST_F(WindowRender, TheViewConeFadesInAlongU) {
    camera(Color::black());
    square(colored("cone", Color::white()), {}, 2.0f);  // u runs from 0 on the left to 1 on the right
    auto image = frame();
    // Opacity follows u, so 0.3 across gives about 0.23 of white, near 59, and 0.7 about 0.77,
    // near 195. The limits leave room on both sides.
    EXPECT_LT(pixel(*image, 0.3f, 0.5f).r, 80);
    EXPECT_GT(pixel(*image, 0.7f, 0.5f).r, 170);
}

TEST_F(WindowRender, GrassTipsSwayOverTimeAndRootsStay) {
    Camera* c = camera(Color::black());
    // The view is 4 high and centred on y 1, so it runs from -1 to 3 and the blade's 0 to 2 spans
    // 0.25 to 0.75 of the image.
    c->orthographicSize = 2.0f;
    c->transform().setPosition({0, 1, -5});
    auto blade = Mesh::create("Blade");
    blade->setVertices({{-0.1f, 0, 0}, {-0.1f, 2, 0}, {0.1f, 2, 0}, {0.1f, 0, 0}});
    // All four corners carry the same values, so a difference in sway between tip and root cannot
    // come from uv2.
    blade->setUv2({{0.3f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.3f}});
    blade->setTriangles({0, 1, 2, 0, 2, 3});
    MeshRenderer* grass = square(colored("unlit", Color::white()), {});
    grass->object().getComponent<MeshFilter>()->setSharedMesh(blade);
    grass->setSharedMaterial(colored("grass", Color::white()));
    // The middle of the lit pixels in one row (a share of the image's height from the bottom).
    auto litColumn = [](const Texture& image, float row) {
        const int y = static_cast<int>(row * static_cast<float>(image.height()));
        int sum = 0, n = 0;
        for (int x = 0; x < image.width(); ++x) {
            // Adds up the columns of bright pixels to get their average. A row without any gives
            // -1, which no real column can be, so a missing blade is told apart from one at the
            // left edge.
            if (image.getPixel32(x, y).r > 40) sum += x, ++n;
        }
        return n ? sum / n : -1;
    };
    constexpr float kTip = 0.7f;    // 1.8 units up the blade
    constexpr float kRoot = 0.27f;  // 0.08 units up
    auto first = frame();
    // Half a second of world time is the only thing that changes between the two frames.
    world.run(0.5);
    auto later = frame();
    EXPECT_NE(litColumn(*first, kTip), -1);
    EXPECT_NE(litColumn(*first, kTip), litColumn(*later, kTip));
    // This row lies slightly above the ground, so the blade may shift by a column here.
    EXPECT_NEAR(litColumn(*first, kRoot), litColumn(*later, kRoot), 1);
}

// After the shadow camera has drawn, hands its depth to the ground shaders as the game's caster does.
class ShadowGlobals final : public Behaviour {
public:
    std::shared_ptr<RenderTarget> depth;
    // Runs once the camera has finished, when the target holds its depths. The values set here are
    // global to all shaders, so they must be in place before the ground's camera draws.
    void onAfterRender(Camera& camera) override {
        // Halving and then adding 0.5 takes clip space from -1..1 to the 0..1 of texture
        // coordinates and stored depth: -1 becomes 0 and 1 stays 1.
        Mat4 bias = Mat4::scale({0.5f, 0.5f, 0.5f});
        bias.setColumn(3, Vec4(0.5f, 0.5f, 0.5f, 1.0f));
        // Applied from right to left: world to camera, camera to clip space, then clip space to
        // texture.
        Shader::setGlobalMatrix("_ShadowMatrix",
                                bias * camera.projectionMatrix() * camera.worldToCameraMatrix());
        Shader::setGlobalTexture("_ShadowTex", depth);
        Shader::setGlobalFloat("_ShadowBias", 0.005f);
        // A shadowed point keeps this share of the light, here half.
        Shader::setGlobalFloat("_OneMinusShadowStrength", 0.5f);
    }
};

TEST_F(WindowRender, LitGroundDarkensWhereTheShadowMapSeesACasterInFront) {
    auto depth = RenderTarget::create(64, 64, 16, RenderTargetFormat::Depth);
    Camera* shadow = camera(Color::white(), "Shadow");
    shadow->setTargetTexture(depth);
    // This camera draws everything with the caster shader in place of the objects' own materials.
    shadow->setReplacementShader(Shader::find("shadow_caster"));
    // The lower depth puts this camera before the main one, so map and globals are ready when the
    // ground is lit.
    shadow->depth = -1;
    shadow->farClip = 10.0f;  // a short range, so depths differ by more than the bias
    shadow->cullingMask = LayerMask::fromLayers({0, 3});
    // It sits on the shadow camera's own object, so it is called after that camera and not after
    // the main one.
    shadow->object().addComponent<ShadowGlobals>()->depth = depth;
    camera(kSky)->cullingMask = LayerMask::fromLayers({0});
    square(colored("unlit", Color::white()), {-1.0f, 0, -1}, 1.0f,
           3);                                         // the caster, seen only by the shadow camera
    square(colored("lit", Color::white()), {}, 4.0f);  // the ground
    // Half intensity keeps the open ground below white: ambient 115 plus 127 is 242. At full
    // intensity the sum would be cut at 255 and hide part of the difference.
    Object::create("Sun")->addComponent<Light>()->intensity = 0.5f;
    auto image = frame();
    // This point is at world x -0.8, behind the caster's -1.5 to -0.5, and the open one is at 0.8.
    // The shadow target is square, so its view reaches from -1 to 1 and holds both.
    const Color32 shaded = pixel(*image, 0.2f, 0.5f);
    const Color32 open = pixel(*image, 0.8f, 0.5f);
    EXPECT_TRUE(near(open, Color32(242, 242, 242)));
    // The shadow halves only the light and leaves the ambient: 115 plus half of 127 is about 178.
    EXPECT_TRUE(near(shaded, Color32(178, 178, 178)));
}

}  // namespace
}  // namespace platform::desktop::test
