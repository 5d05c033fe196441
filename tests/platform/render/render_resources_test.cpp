/*
 * Writes a small content tree to a temporary folder, points Resources at it and checks what comes
 * back for each kind of asset. Files refer to each other by path without extension, so loading a
 * template pulls in materials, textures, sounds and animation. A shared load of one path must give
 * one object, which the tests check by comparing pointers. The content root is shared state: SetUp
 * moves it and TearDown must put it back for later tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "tests/platform/render/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A small content root written per test: an image, a sprite side file, a mesh, a material, a sound,
// animation files and a template that uses them all.
class RenderResourcesTest : public test::EngineTest {
protected:
    void SetUp() override {
        write("Anim/Guard.anim.json", R"({"kind": "controller", "parameters": [{"name": "Chase"}],
            "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true}],
            "states": [{"name": "Idle", "clip": "Idle", "transitions": [{"to": "Chase", "conditions": [{"parameter": "Chase"}]}]},
                       {"name": "Chase", "clip": "Run"}]})");
        // Builds on the controller above: its states stay, but where they play "Run" they now play
        // "Sprint". The template test relies on this.
        write("Anim/Guard_Fast.anim.json", R"({"kind": "override", "base": "Anim/Guard",
            "clips": [{"name": "Sprint", "length": 0.25, "loop": true}], "overrides": {"Run": "Sprint"}})");
        write("Anim/Swap.clip.json", R"({"kind": "clip", "length": 2})");
        write("Meshes/Tuft.mesh.json",
              R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]})");
        write("Obstacle.mat.json",
              R"({"shader": "lit", "color": "#FF0000", "mainTexture": "Textures/Checker"})");
        // This image has a side file and Checker has none, which gives the load test one sprite
        // with a set pivot and one with the default.
        write("UISkins/frog.png.json", R"({"pivot": [0.5, 0]})");
        // Made by hand because writing a PNG does not create folders and no write() call goes to
        // Textures. UISkins already exists, thanks to the side file.
        fs::create_directories(root / "Textures");
        writeTexturePng(*Texture::create(4, 4, Color32(10, 20, 30)),
                        (root / "Textures/Checker.png").string());
        writeTexturePng(*Texture::create(8, 8, Color32(0, 200, 0)), (root / "UISkins/frog.png").string());
        // The rate of 1000 has to match the one fixed in the header that writeWav builds.
        auto clip = AudioClip::silence("", 0.1f, 1000);
        writeWav("Sound/gem01.wav", *clip);
        write("Characters/Lamp.tpl.json", R"({"components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "Builtin/Cube"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Obstacle"}], "castShadows": false}},
            {"type": "AudioSource", "fields": {"clip": {"asset": "Sound/gem01"}, "playOnAwake": false, "volume": 0.5}},
            {"type": "Animator", "fields": {"controller": {"asset": "Anim/Guard_Fast"}}},
            {"type": "Camera", "fields": {"fieldOfView": 40, "clearFlags": "SolidColor", "cullingMask": [5, 12]}}]})");
        Resources::setContentRoot(root);
    }
    // Without this, later tests in the same process would look for their content in this fixture's
    // folder.
    void TearDown() override { Resources::setContentRoot(fs::path(MEADOWRAID_CONTENT_ROOT) / "Resources"); }
    // Creates the parent folders first, as an ofstream cannot open a file in a missing one. An
    // existing file is overwritten.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // Builds a mono, 16-bit WAV at 1000 Hz by hand. The clip supplies just its sample count; the
    // data written is silence. With 100 samples the data takes 200 bytes and the RIFF size field
    // is 236, which at 2000 bytes per second lasts 0.1 s, the length the load test expects.
    void writeWav(const std::string& path, const AudioClip& clip) {
        std::string bytes = "RIFF";
        // Appends the low n bytes of v, lowest first, as RIFF wants: put(1000, 4) adds E8 03 00
        // 00.
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
        };
        const auto dataSize = static_cast<std::uint32_t>(clip.samples().size() * 2);
        put(36 + dataSize, 4);
        bytes += "WAVEfmt ";
        // In order: size of the format block, PCM, one channel, sample rate, bytes per second
        // (1000 * 2), bytes per sample frame, bits per sample.
        put(16, 4), put(1, 2), put(1, 2), put(1000, 4), put(2000, 4), put(2, 2), put(16, 2);
        bytes += "data";
        put(dataSize, 4);
        bytes.append(dataSize, '\0');
        write(path, bytes);
    }
    test::TempFolder folder;
    const fs::path& root = folder.path();
};

TEST_F(RenderResourcesTest, EveryKindLoadsByPathAndStaysTheSameObject) {
    log::Capture capture;
    auto texture = Resources::loadShared<Texture>("Textures/Checker");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "Checker");
    EXPECT_EQ(texture->getPixel32(3, 3), Color32(10, 20, 30));
    // Compares pointers: a second load must hand out the same texture, not an equal one.
    EXPECT_EQ(Resources::loadShared<Texture>("Textures/Checker"), texture);
    auto sprite = Resources::loadShared<Sprite>("UISkins/frog");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0));
    // One path serves two types here. The sprite must share the texture that a plain texture load
    // gives instead of decoding its own.
    EXPECT_EQ(sprite->texture(), Resources::loadShared<Texture>("UISkins/frog"));
    auto plain = Resources::loadShared<Sprite>("Textures/Checker");  // an image without a side file
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(plain->texture(), texture);
    EXPECT_EQ(Resources::loadShared<Mesh>("Meshes/Tuft")->vertexCount(), 3);
    auto material = Resources::loadShared<Material>("Obstacle");
    // The material names its texture by path in JSON, and that has to lead to the object loaded
    // above.
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(material->color(), Color::red());
    auto clip = Resources::loadShared<AudioClip>("Sound/gem01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "gem01");
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(Resources::loadShared<AnimationClip>("Anim/Swap")->length(), 2.0f);
    // Asking for the wrong kind gives null without a log entry, as the check at the end of the
    // test confirms.
    EXPECT_EQ(Resources::loadShared<AnimationClip>("Anim/Guard"), nullptr);  // a controller, not a clip
    EXPECT_TRUE(capture.entries().empty());
}

// Nothing under "Builtin" is written by SetUp, so those three load without a file. Paths that
// match nothing give null.
TEST_F(RenderResourcesTest, BuiltinsAndMissingPaths) {
    EXPECT_EQ(Resources::loadShared<Mesh>("Builtin/Quad")->vertexCount(), 4);
    EXPECT_EQ(Resources::loadShared<Texture>("Builtin/White")->getPixel(0, 0), Color::white());
    EXPECT_NE(Resources::loadShared<Font>("Builtin/UIFont"), nullptr);
    EXPECT_EQ(Resources::loadShared<AudioClip>("Sound/missing"), nullptr);
    EXPECT_EQ(Resources::loadShared<Sprite>("UISkins/none"), nullptr);
}

TEST_F(RenderResourcesTest, TemplatesSetTheComponentsFields) {
    log::Capture capture;
    // The load gives the template and instantiate() the live copy that the checks below look at.
    Object* lamp = instantiate(Resources::load<Object>("Characters/Lamp"));
    ASSERT_NE(lamp, nullptr);
    // entries()[0] is evaluated just when the check fails, and then there is at least one entry.
    EXPECT_TRUE(capture.entries().empty()) << capture.entries()[0].text;
    EXPECT_EQ(lamp->getComponent<MeshFilter>()->sharedMesh(), Resources::loadShared<Mesh>("Builtin/Cube"));
    auto* renderer = lamp->getComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), Resources::loadShared<Material>("Obstacle"));
    EXPECT_FALSE(renderer->castShadows);
    // Has to come after the sharedMaterial() check: material() puts a private copy into the slot,
    // so from here on the slot no longer holds the asset.
    EXPECT_NE(renderer->material(),
              renderer->sharedMaterials().empty() ? nullptr : Resources::loadShared<Material>("Obstacle"));
    auto* source = lamp->getComponent<AudioSource>();
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->isPlaying());
    auto* camera = lamp->getComponent<Camera>();
    EXPECT_EQ(camera->fieldOfView(), 40.0f);
    EXPECT_EQ(camera->clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(camera->cullingMask, LayerMask::fromLayers({5, 12}));
    auto* animator = lamp->getComponent<Animator>();
    // The trigger leads from Idle to Chase. Chase plays "Run", which Guard_Fast replaces, so after
    // one step "Sprint" with its 0.25 s must be the current clip.
    animator->setTrigger("Chase");
    world.step();
    EXPECT_EQ(animator->currentClips(), (std::vector<AnimClipInfo>{{"Sprint", 0.25f}}));
}

}  // namespace
}  // namespace platform
