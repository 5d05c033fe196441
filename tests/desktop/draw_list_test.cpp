#include <gtest/gtest.h>

#include "platform/backend/desktop/DrawList.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/ParticleVisuals.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "tests/desktop/WindowFixture.h"
#include "tests/support/TestWorld.h"

namespace platform::desktop {
namespace {

using test::colored;
using test::squareMesh;

class DrawList : public ::testing::Test {
protected:
    MeshRenderer* meshAt(Vec3 position, std::vector<std::shared_ptr<Material>> materials,
                         std::shared_ptr<Mesh> mesh = nullptr) {
        Object* o = Object::create("Thing");
        o->transform().setPosition(position);
        o->addComponent<MeshFilter>()->setSharedMesh(mesh ? mesh : square_);
        auto* r = o->addComponent<MeshRenderer>();
        r->setSharedMaterials(std::move(materials));
        view_.renderers.push_back(r);
        return r;
    }
    SpriteRenderer* spriteAt(Vec3 position, std::shared_ptr<Texture> texture) {
        Object* o = Object::create("Sprite");
        o->transform().setPosition(position);
        auto* s = o->addComponent<SpriteRenderer>();
        s->setSprite(Sprite::fromTexture(std::move(texture)));
        view_.renderers.push_back(s);
        return s;
    }
    const PreparedPass& build() {
        // The camera sits at z = -10 looking along +Z.
        view_.worldToCamera = Mat4::worldToCamera({0.0f, 0.0f, -10.0f}, Quat::identity());
        builder_.build(view_, 1, pass_);
        return pass_;
    }
    Color tintOf(std::uint32_t instance) const {
        const float* t = pass_.instances[instance].tint;
        return {t[0], t[1], t[2], t[3]};
    }

    platform::test::TestWorld world;
    GlyphAtlas atlas_{std::vector<std::shared_ptr<Font>>{}};
    ParticleVisuals particles_;
    DrawListBuilder builder_{atlas_, particles_};
    CameraView view_;
    PreparedPass pass_;
    std::shared_ptr<Mesh> square_ = squareMesh();
};

TEST_F(DrawList, EqualRenderersShareOneInstancedDrawAndBlocksOnlyTintTheirInstance) {
    auto grass = colored("lit", Color::green());
    meshAt({0, 0, 0}, {grass});
    MeshRenderer* tinted = meshAt({1, 0, 0}, {grass});
    meshAt({2, 0, 0}, {grass});
    PropertyBlock block;
    block.setColor("_Color", Color::red());
    tinted->setPropertyBlock(block);
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 1u);
    EXPECT_EQ(pass.batches[0].instanceCount, 3u);
    int reds = 0;
    for (std::uint32_t i = 0; i < 3; ++i) reds += tintOf(i) == Color::red();
    EXPECT_EQ(reds, 1);
}

TEST_F(DrawList, WhatSplitsABatch) {
    auto grass = colored("lit", Color::green());
    auto uncached = colored("lit", Color::green());
    uncached->setInstancingEnabled(false);
    meshAt({0, 0, 0}, {grass});
    MeshRenderer* blocked = meshAt({1, 0, 0}, {grass});
    PropertyBlock block;
    block.setFloat("_show", 1.0f);
    blocked->setPropertyBlock(block);
    meshAt({2, 0, 0}, {grass})->transform().setLocalScale({-1, 1, 1});
    meshAt({3, 0, 0}, {uncached});
    meshAt({4, 0, 0}, {uncached});
    const PreparedPass& pass = build();
    // The plain one, the blocked one, the mirrored one and the two that opted out of instancing.
    EXPECT_EQ(pass.batches.size(), 5u);
    int mirrored = 0;
    int withBlock = 0;
    for (const DrawBatch& b : pass.batches) {
        mirrored += b.mirrored;
        withBlock += b.block != nullptr;
        EXPECT_EQ(b.instanceCount, 1u);
    }
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(withBlock, 1);
}

TEST_F(DrawList, TransparentThingsComeLastAndFarthestFirst) {
    auto glass = colored("unlit_transparent", Color(1, 1, 1, 0.5f));
    auto near = colored("unlit_transparent", Color(1, 0, 0, 0.5f));
    auto solid = colored("unlit", Color::white());
    meshAt({0, 0, -5}, {near});
    meshAt({0, 0, 5}, {glass});
    meshAt({0, 0, 0}, {solid});
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 3u);
    EXPECT_EQ(pass.batches[0].material, solid.get());
    EXPECT_EQ(pass.batches[1].material, glass.get());
    EXPECT_EQ(pass.batches[2].material, near.get());
}

// A character fading in or out keeps its lit material; its see-through tint alone moves it to the blended
// draws, behind which the ground it stands on has already been drawn.
TEST_F(DrawList, AnOpaqueMaterialTintedSeeThroughIsDrawnBlendedWithTheTransparentThings) {
    auto fading = colored("lit", Color(0.3f, 0.8f, 1.0f, 0.5f));
    auto glass = colored("unlit_transparent", Color(1, 1, 1, 0.5f));
    auto solid = colored("lit", Color::white());
    meshAt({0, 0, -5}, {fading});
    meshAt({0, 0, 5}, {glass});
    meshAt({0, 0, 0}, {solid});
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 3u);
    EXPECT_EQ(pass.batches[0].material, solid.get());
    EXPECT_FALSE(pass.batches[0].fading);
    EXPECT_EQ(pass.batches[1].material, glass.get());
    EXPECT_FALSE(pass.batches[1].fading) << "a transparent shader blends anyway";
    EXPECT_EQ(pass.batches[2].material, fading.get());
    EXPECT_TRUE(pass.batches[2].fading);
}

TEST_F(DrawList, EquallyFarTransparentThingsKeepTheRenderersOrder) {
    // Enough of them that an unstable sort would reorder them.
    std::vector<std::shared_ptr<Material>> glass;
    for (int i = 0; i < 40; ++i) {
        glass.push_back(colored("unlit_transparent", Color(1, 0, 0, 0.5f)));
        meshAt({0, 0, 0}, {glass.back()});
    }
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), glass.size());
    for (std::size_t i = 0; i < glass.size(); ++i) EXPECT_EQ(pass.batches[i].material, glass[i].get()) << i;
}

TEST_F(DrawList, AnEmptySlotDrawsMagentaAndSlotsBeyondTheSubMeshesDrawNothing) {
    meshAt({0, 0, 0}, {nullptr, colored("unlit", Color::white())});
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 1u);  // one sub-mesh, so only slot 0 draws
    EXPECT_EQ(tintOf(0), Color(1, 0, 1, 1));
}

TEST_F(DrawList, AReplacementShaderDrawsMatchingMeshesOnly) {
    meshAt({0, 0, 0}, {colored("lit", Color::white())});
    meshAt({1, 0, 0}, {colored("unlit_transparent", Color::white())});
    spriteAt({2, 0, 0}, Texture::create(4, 4));
    const auto caster = Shader::find("shadow_caster");
    view_.replacement = caster.get();
    view_.replacementTag = "RenderType";
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 1u);  // the opaque mesh; the transparent one and the sprite are left out
    EXPECT_EQ(pass.batches[0].shader, caster.get());
}

TEST_F(DrawList, NeighbouringSpritesOfOnePictureShareADraw) {
    auto a = Texture::create(4, 4);
    auto b = Texture::create(4, 4);
    spriteAt({0, 0, 3}, a);
    spriteAt({0, 0, 2}, a);
    spriteAt({0, 0, 1}, b);
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 2u);
    EXPECT_EQ(pass.batches[0].mainTexture, a.get());
    EXPECT_EQ(pass.batches[0].indexCount, 12u);
    EXPECT_EQ(pass.batches[1].mainTexture, b.get());
    EXPECT_EQ(pass.stream.vertices.size(), 12u);
}

// Gizmo lines come last, as ribbons in the lines' own shader, in the screen's view only: an end-on line
// shows nothing.
TEST_F(DrawList, GizmoLinesDrawLastOnTheScreenOnly) {
    meshAt({0, 0, 0}, {colored("lit", Color::white())});
    const std::vector<DebugLine> lines{{{-1, 0, 0}, {1, 0, 0}, Color::red()},
                                       {{0, 1, 0}, {0, -1, 0}, Color::red()},
                                       {{0, 0, 0}, {0, 0, 5}, Color::red()}};
    view_.debugLines = &lines;
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), 2u);
    EXPECT_EQ(pass.batches.back().mesh, nullptr);
    EXPECT_EQ(pass.batches.back().shader, Shader::find("line").get());
    EXPECT_EQ(pass.batches.back().indexCount, 12u) << "two ribbons of two triangles";
    EXPECT_EQ(pass.stream.vertices.front().color[1], 0) << "red";

    const auto texture = RenderTarget::create(64, 64);
    view_.target = texture.get();
    EXPECT_EQ(build().batches.size(), 1u) << "no gizmos in a preview";
}

// Sprites, lines, text and view cones in one sorted run: which neighbours share a draw, and that the run's
// geometry keeps their back-to-front order. Each letter is one thing, the first the farthest: a and b
// sprites of two pictures, l a line, t a label, c a cone, x a cone whose block sets more than its tint.
struct SharedRunCase {
    const char* things;
    std::size_t draws;
    const char* pictures;  // per draw: a, b, or - for none
};

class SharedTransparentRun : public DrawList, public ::testing::WithParamInterface<SharedRunCase> {
protected:
    static char letterOf(StreamShade shade) {
        switch (shade) {
            case StreamShade::Picture:
                return 's';
            case StreamShade::Glyphs:
                return 't';
            case StreamShade::Plain:
                return 'l';
            case StreamShade::FadeAlongU:
                return 'c';
        }
        return '?';
    }
};

TEST_P(SharedTransparentRun, KeepsTheOrderAndSplitsOnlyOnPictures) {
    const SharedRunCase& c = GetParam();
    auto a = Texture::create(4, 4);
    auto b = Texture::create(4, 4);
    auto cone = colored("cone", Color(1, 1, 0, 0.5f));
    std::string expectedShades;
    float z = 20.0f;
    for (const char* p = c.things; *p; ++p, z -= 2.0f) {
        const char thing = *p;
        if (thing == 'a' || thing == 'b') {
            spriteAt({0, 0, z}, thing == 'a' ? a : b);
        } else if (thing == 'l') {
            auto* line = Object::create("Line")->addComponent<LineRenderer>();
            line->setPositions({{-1, 0, z}, {1, 0, z}});
            view_.renderers.push_back(line);
        } else if (thing == 't') {
            auto* label = Object::create("Label")->addComponent<TextMesh>();
            label->setText("A");
            label->transform().setPosition({0, 0, z});
            view_.renderers.push_back(label);
        } else {
            MeshRenderer* r = meshAt({0, 0, z}, {cone});
            if (thing == 'x') {
                PropertyBlock block;
                block.setFloat("_show", 1.0f);
                r->setPropertyBlock(block);
            }
        }
        expectedShades += thing == 'a' || thing == 'b' ? 's' : thing == 'x' ? '-' : thing;
    }
    const PreparedPass& pass = build();
    ASSERT_EQ(pass.batches.size(), c.draws);
    for (std::size_t i = 0; i < pass.batches.size(); ++i) {
        const Texture* picture = pass.batches[i].mainTexture;
        EXPECT_EQ(picture == a.get() ? 'a' : picture == b.get() ? 'b' : '-', c.pictures[i]) << "draw " << i;
    }
    // The draws' triangles show the things far to near (no two neighbours here are of one kind, so each
    // change of shade starts the next thing); the blocked cone draws as its mesh.
    std::string shades;
    for (const DrawBatch& batch : pass.batches) {
        if (batch.mesh) {
            shades += '-';
            continue;
        }
        EXPECT_EQ(batch.texture, BatchTexture::Shared);
        for (std::size_t k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
            const float shade = pass.stream.vertices[pass.stream.indices[k]].uv2[0];
            const char letter = letterOf(static_cast<StreamShade>(static_cast<int>(shade)));
            if (shades.empty() || shades.back() != letter) shades += letter;
        }
    }
    EXPECT_EQ(shades, expectedShades);
}

INSTANTIATE_TEST_SUITE_P(DrawList, SharedTransparentRun,
                         ::testing::Values(SharedRunCase{"calt", 1, "a"},     // every kind in one draw
                                           SharedRunCase{"ltbc", 1, "b"},     // the picture comes later
                                           SharedRunCase{"alb", 2, "ab"},     // a second picture splits
                                           SharedRunCase{"lxl", 3, "---"}));  // so does a cone with inputs

}  // namespace
}  // namespace platform::desktop
