/*
 * Checks how a material resolves an input: its own value first, then the shader's default, and
 * zero or null with a warning when neither exists. The shader tests cover the lookup by name and
 * the declarations that those defaults rest on. The rest covers copies, null shaders, the exchange
 * between colours and vectors, and PropertyBlock, which holds values without a shader behind it.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

TEST(Shader, BuiltinsAreFoundByNameAndStayTheSame) {
    for (std::string_view name : Shader::builtinNames()) {
        auto shader = Shader::find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->name(), name);
        // Compares pointers: looking a name up again gives the same shader object and not an equal
        // copy.
        EXPECT_EQ(shader, Shader::find(name));
    }
    log::Capture capture;
    // An unknown name gives null and a warning that names it, so a caller must check the result.
    EXPECT_EQ(Shader::find("Standard"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Standard"), 1);
}

TEST(Shader, DeclaresTheInputsTheGameSets) {
    EXPECT_TRUE(Shader::find("lit")->declares("_Color"));
    EXPECT_TRUE(Shader::find("lit")->declares("_MainTex"));
    EXPECT_TRUE(Shader::find("outline_hidden")->declares("_show"));
    EXPECT_TRUE(Shader::find("ripple")->declares("_CenterY"));
    // The tests below use cone as a shader that lacks this input.
    EXPECT_FALSE(Shader::find("cone")->declares("_MainTex"));
    EXPECT_EQ(Shader::find("unlit_transparent")->tag("RenderType"), "Transparent");
    EXPECT_FALSE(Shader::find("lit")->isTransparent());
}

TEST(Material, UnsetInputsReadTheShaderDefaults) {
    // Nothing has been set yet, so white and 0 come from the shader's declarations.
    auto m = Material::create(Shader::find("outline_hidden"));
    EXPECT_EQ(m->color(), Color::white());
    EXPECT_EQ(m->getFloat("_show"), 0.0f);
    m->setFloat("_show", 1.0f);
    EXPECT_EQ(m->getFloat("_show"), 1.0f);
    // True because the input is set and declared; _Amount is neither.
    EXPECT_TRUE(m->hasProperty("_show"));
    EXPECT_FALSE(m->hasProperty("_Amount"));
}

TEST(Material, AnInputNeitherSetNorDeclaredWarnsAndReadsZero) {
    auto m = Material::create(Shader::find("cone"));
    log::Capture capture;
    // Each read warns by itself and still returns a usable value: zero for a number, null for a
    // texture.
    EXPECT_EQ(m->getFloat("_Amount"), 0.0f);
    EXPECT_EQ(m->getTexture("_MainTex"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST(Material, MainTextureKeepsItsScaleAndOffset) {
    auto m = Material::create(Shader::find("lit"));
    auto tex = Texture::create(2, 2);
    // The scale is set before the texture on purpose: assigning a texture must not reset it, so
    // the order of the setters does not matter.
    m->setMainTextureScale({3, 4});
    m->setMainTexture(tex);
    m->setMainTextureOffset({0.5f, 0});
    EXPECT_EQ(m->mainTexture(), tex);
    EXPECT_EQ(m->mainTextureScale(), Vec2(3, 4));
    EXPECT_EQ(m->mainTextureOffset(), Vec2(0.5f, 0));
}

TEST(Material, CopiesAreIndependent) {
    auto shared = Material::create(Shader::find("lit"));
    shared->setName("Guard");
    shared->setColor(Color::red());
    // Name and inputs are duplicated, so a colour set on the copy does not reach the original. The
    // shader is still the same shared object.
    auto copy = Material::copyOf(*shared);
    copy->setColor(Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(copy->color(), Color::blue());
    EXPECT_EQ(copy->name(), "Guard");
    EXPECT_EQ(copy->shader(), shared->shader());
}

TEST(Material, ANullShaderFallsBackOrIsIgnored) {
    log::Capture capture;
    // A material is never left without a shader: creation falls back to unlit, and a later null is
    // ignored. Each of the two logs one warning.
    auto m = Material::create(nullptr);
    EXPECT_EQ(m->shader()->name(), "unlit");
    m->setShader(nullptr);
    EXPECT_EQ(m->shader()->name(), "unlit");
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST(Material, ColoursAndVectorsReadAsEachOther) {
    auto m = Material::create(Shader::find("lit"));
    // Components map in order, x y z w to r g b a, without conversion in either direction.
    m->setVector("_Color", Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
    m->setColor("_Tint", Color(0, 1, 0, 0.5f));
    EXPECT_EQ(m->getVector("_Tint"), Vec4(0, 1, 0, 0.5f));
}

TEST(PropertyBlock, HoldsOnlyWhatWasSet) {
    PropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.setColor("_Color", Color::green());
    EXPECT_TRUE(block.has("_Color"));
    EXPECT_FALSE(block.has("_MainTex"));
    EXPECT_EQ(block.getColor("_Color"), Color::green());
    // A value that was not set reads as zero, since a block has no shader defaults to fall back
    // on. Use has to tell it from a stored zero.
    EXPECT_EQ(block.getFloat("_show"), 0.0f);
    block.clear();
    EXPECT_TRUE(block.isEmpty());
}

}  // namespace
}  // namespace platform
