/*
 * Builds small scenes, steps the test world and reads back the draws, blits and captures that the
 * null render backend recorded. Cameras draw by rising depth, their after-render hooks and image
 * passes follow, and pending screenshots are written as the frame ends. The draw list describes
 * the latest frame, so a test must read it before stepping again. The particle tests need the
 * world just for its clock, and the screenshot tests add a temporary data directory and a tiny
 * display.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/null/NullRenderBackend.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/routine/Routine.h"
#include "platform/storage/Files.h"
#include "platform/time/Time.h"
#include "tests/platform/render/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

class RenderFrameTest : public EngineTest {
protected:
    // Both pointers are followed unchecked, so call this while a RenderWorld is current and runs
    // on the null backend.
    NullRenderBackend& backend() { return *RenderWorld::current()->nullBackend(); }

    // The object's name is what the backend's records show as the camera, so tests tell cameras
    // apart by it.
    Camera* cameraObject(const std::string& name, float depth = 0.0f) {
        auto* c = Object::create(name)->addComponent<Camera>();
        c->depth = depth;
        return c;
    }
    // The filter gets no mesh. The backend still lists the renderer under its object's name, which
    // is enough to test who is drawn.
    Object* drawn(const std::string& name, int layer) {
        Object* o = Object::create(name);
        o->setLayer(layer);
        o->addComponent<MeshFilter>();
        o->addComponent<MeshRenderer>();
        return o;
    }
};

// Main is created last but has depth 0, so it draws before the preview camera at depth 1. Its
// untouched mask lets layers 10 and 12 through, while {5, 12} leaves the preview camera with
// "Preview" alone. "Hidden" shares layer 10 with "Baby" and is missing just because its renderer
// is disabled.
TEST_F(RenderFrameTest, CamerasDrawByDepthWhatTheirMaskLets) {
    drawn("Baby", 10);
    drawn("Preview", 12);
    Object* hidden = drawn("Hidden", 10);
    hidden->getComponent<MeshRenderer>()->setEnabled(false);
    Camera* preview = cameraObject("PreviewCamera", 1.0f);
    preview->cullingMask = LayerMask::fromLayers({5, 12});
    preview->setTargetTexture(RenderTarget::create(128, 128));
    preview->targetTexture()->setName("PreviewTarget");
    cameraObject("Main", 0.0f);
    world.step();
    ASSERT_EQ(backend().framesPresented(), 1);
    ASSERT_EQ(backend().draws().size(), 2u);
    EXPECT_EQ(backend().draws()[0].camera, "Main");
    EXPECT_EQ(backend().draws()[0].renderers, (std::vector<std::string>{"Baby", "Preview"}));
    EXPECT_EQ(backend().draws()[1].target, "PreviewTarget");
    EXPECT_EQ(backend().draws()[1].width, 128);
    EXPECT_EQ(backend().draws()[1].renderers, (std::vector<std::string>{"Preview"}));
    EXPECT_EQ(preview->targetTexture()->framesRendered(), 1);
}

// Sets a global after its camera drew, as the shadow caster does.
class ShadowGlobals : public Behaviour {
public:
    void onAfterRender(Camera& camera) override {
        // Reads right to left: a world point goes into camera space first and is then projected,
        // so swapping the factors would give a different matrix.
        Shader::setGlobalMatrix("_ShadowMatrix", camera.projectionMatrix() * camera.worldToCameraMatrix());
        Shader::setGlobalFloat("_ShadowBias", 0.005f);
        ++calls;
    }
    int calls = 0;
};

TEST_F(RenderFrameTest, ReplacementShaderAndAfterRenderHook) {
    Camera* shadow = cameraObject("Shadow");
    shadow->setReplacementShader(Shader::find("shadow_caster"));
    auto* hook = shadow->object().addComponent<ShadowGlobals>();
    world.step();
    EXPECT_EQ(backend().draws()[0].replacementShader, "shadow_caster");
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(Shader::globals().getFloat("_ShadowBias"), 0.005f);
    EXPECT_TRUE(Shader::globals().getMatrix("_ShadowMatrix").has_value());
    // A disabled behaviour gets no after-render call, so the counter must still be 1 after the
    // second frame.
    hook->setEnabled(false);
    world.step();
    EXPECT_EQ(hook->calls, 1);
}

class Ripple : public Behaviour, public ImagePass {
public:
    void onImagePass(RenderTarget& source, RenderTarget* destination) override {
        blit(source, destination, material.get());
    }
    // One material per pass, so a test can replace it on one Ripple and recognise that pass by its
    // shader in the blit record.
    std::shared_ptr<Material> material = Material::create(Shader::find("ripple"));
};

TEST_F(RenderFrameTest, ImagePassFiltersTheCamerasImageOnItsWayOut) {
    Camera* main = cameraObject("Main");
    main->object().addComponent<Ripple>();
    world.step();
    ASSERT_EQ(backend().blits().size(), 1u);
    EXPECT_EQ(backend().blits()[0].source, "Main image");
    EXPECT_EQ(backend().blits()[0].destination, "");
    EXPECT_EQ(backend().blits()[0].shader, "ripple");
    // With a pass on its object the camera draws into an intermediate image named after it, and
    // the blit carries that image on.
    EXPECT_EQ(backend().draws()[0].target, "Main image");
}

TEST_F(RenderFrameTest, ADisabledImagePassLetsTheImageThrough) {
    Camera* main = cameraObject("Main");
    auto* first = main->object().addComponent<Ripple>();
    // The second pass gets another shader, so the single blit recorded below shows which of the
    // two ran.
    main->object().addComponent<Ripple>()->material = Material::create(Shader::find("unlit"));
    first->setEnabled(false);
    world.step();
    ASSERT_EQ(backend().blits().size(), 1u) << "only the enabled pass runs";
    EXPECT_EQ(backend().blits()[0].shader, "unlit");
    EXPECT_EQ(backend().blits()[0].destination, "");
}

TEST_F(RenderFrameTest, ParticleEmitCounts) {
    Object* fx = Object::create("CoinFx");
    auto* ps = fx->addComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());  // plays on activation
    // Stopped before counting, so that the rate adds nothing and the numbers below come from
    // emit() alone.
    ps->stop();
    ps->startLifetime = 0.5f;
    ps->emit(5);
    // A negative count emits nothing and takes nothing away, so five particles remain.
    ps->emit(-2);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // 0.6 s outlasts the 0.5 s lifetime, so all five are gone.
    world.run(0.6, 0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->rateOverTime = 50.0f;
    ps->play();
    world.run(1.0, 0.1);
    // One second at 50 per second adds 50. The total still holds the 5 from before, so neither
    // stop() nor play() resets it.
    EXPECT_EQ(ps->totalEmitted(), 5 + 50);
    ps->maxParticles = 3;
    ps->clear();
    // Ten are asked for, but clear() left none and the cap is 3, so three fit.
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
    fx->setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

// Emission ends with the duration: 0.5 s at 10 per second gives 5 particles, although the world
// runs for 1 s. Their 10 s lifetime keeps the system alive after it has stopped playing.
TEST_F(RenderFrameTest, NonLoopingSystemStopsAfterItsDuration) {
    auto* ps = Object::create("Burst")->addComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 10.0f;
    world.run(1.0, 0.1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->totalEmitted(), 5);
    EXPECT_TRUE(ps->isAlive());
}

TEST_F(RenderFrameTest, PlayAndStopReachChildSystems) {
    Object* parent = Object::create("Fx");
    auto* root = parent->addComponent<ParticleSystem>();
    auto* child = Object::create("Sparks", parent)->addComponent<ParticleSystem>();
    root->stop();
    EXPECT_FALSE(child->isPlaying());
    // With false the call stays on the root. The plain play() below and the stop() above reach the
    // child as well.
    root->play(false);
    EXPECT_FALSE(child->isPlaying());
    root->play();
    EXPECT_TRUE(child->isPlaying());
}

// The first line has no duration and lasts one frame. The second has 0.5 s: it is still drawn at
// 0.25 + 0.2 = 0.45 s and gone at 0.55 s.
TEST_F(RenderFrameTest, DebugLinesLastTheirTime) {
    cameraObject("Main");
    debugLine({0, 0, 0}, {1, 0, 0});
    debugLine({0, 0, 0}, {0, 0, 1}, Color::red(), 0.5f);
    world.step(0.25);
    EXPECT_EQ(backend().draws()[0].debugLines, 2);
    world.step(0.2);
    EXPECT_EQ(backend().draws()[0].debugLines, 1);
    world.step(0.1);
    EXPECT_EQ(backend().draws()[0].debugLines, 0);
}

class ScreenshotTest : public RenderFrameTest {
protected:
    void SetUp() override {
        // The folder has to exist beforehand, since a capture into a missing one is refused with a
        // warning.
        std::filesystem::create_directories(dir / "Screenshots");
        Files::setDataDirectory(dir);
        Display::setSize(8, 4);
    }
    // The data directory outlives the fixture, so it is reset here, before the members and with
    // them the folder are destroyed.
    void TearDown() override { Files::setDataDirectory({}); }
    test::TempFolder folder;
    // Must stay below folder: members are initialised in declaration order, and this binds to its
    // path.
    const std::filesystem::path& dir = folder.path();
};

TEST_F(ScreenshotTest, WritesAClearedFrameAtTheEndOfTheFrame) {
    Camera* main = cameraObject("Main");
    main->clearFlags = CameraClear::SolidColor;
    main->backgroundColor = Color::green();
    captureScreenshot("Screenshots/screen_1.png");
    // The call just files a request. The image is written while the frame runs, so nothing may
    // exist yet.
    EXPECT_FALSE(std::filesystem::exists(dir / "Screenshots/screen_1.png"));
    world.step();
    const auto written = dir / "Screenshots/screen_1.png";
    ASSERT_EQ(backend().captures(), (std::vector<std::string>{written.string()}));
    auto image = loadTexturePng(written.string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 8);
    EXPECT_EQ(image->getPixel(3, 2), Color::green());
}

TEST_F(ScreenshotTest, ACaptureAskedForAtTheEndOfTheFrameIsThatFramesEvenWithACamera) {
    cameraObject("Main");  // the render facility exists before the routines'
    auto* host = Object::create("host")->addComponent<Behaviour>();
    int askedIn = 0;
    host->startRoutine([&]() -> Routine {
        co_await wait::endOfFrame();
        askedIn = Time::frameCount();
        captureScreenshot("Screenshots/end.png");
    });
    // A single step on purpose: a capture put off to the following frame would leave the list
    // below empty.
    world.step();
    ASSERT_EQ(askedIn, 1);
    EXPECT_EQ(backend().captures(), (std::vector<std::string>{(dir / "Screenshots/end.png").string()}));
}

TEST_F(ScreenshotTest, ANewFolderMadeForCapturesIsInTheDataDirectory) {
    // Kept to prove that the relative path was resolved against the data directory and not the
    // working directory.
    const auto cwd = std::filesystem::current_path();
    Files::createDirectory("Shots");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Shots"));
    EXPECT_FALSE(std::filesystem::exists(cwd / "Shots"));
    captureScreenshot("Shots/level_2.png");
    world.step();
    EXPECT_EQ(backend().captures(), (std::vector<std::string>{(dir / "Shots/level_2.png").string()}));
}

// Two refusals with two different warnings: the first path names a folder nobody made, which must
// not be created as a side effect, and the second climbs out of the data directory.
TEST_F(ScreenshotTest, AMissingFolderOrAnEscapingPathWritesNothing) {
    log::Capture capture;
    captureScreenshot("Preview/Level_001.png");
    captureScreenshot("../outside.png");
    world.step();
    EXPECT_TRUE(backend().captures().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "Preview"));
    EXPECT_EQ(capture.count(LogSeverity::Warning, "folder does not exist"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "refused"), 1);
}

}  // namespace
}  // namespace platform
