/*
 * Feeds JSON literals to the mesh and material parsers, then checks both the object that comes
 * back and what was logged on the way. Good input must give full values and an empty log, while a
 * bad value must give one message and still an object, not null. The file name passed in matters
 * twice: the object's name is cut from it, and messages carry it in front of the JSON path of the
 * bad value.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/RenderFiles.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

using nlohmann::json;

TEST(MeshFile, ReadsEveryArrayAndComputesMissingNormals) {
    const json j = json::parse(R"({
        "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 1], [1, 0, 0]],
        "uv": [[0, 0], [0, 1], [1, 1], [1, 0]], "uv2": [[0.5, 0], [0.5, 0], [0.5, 0], [0.5, 0]],
        "colors": ["#FF0000FF", [0, 1, 0], [0, 0, 1, 1], "#FFFFFF"],
        "subMeshes": [[0, 1, 2], [0, 2, 3]]})");
    log::Capture capture;
    auto mesh = parseMeshJson(j, "Meshes/Tuft_A.mesh.json");
    ASSERT_NE(mesh, nullptr);
    // Covers the colour spellings too: hex and array, each with and without alpha, must be
    // accepted without a message.
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(mesh->name(), "Tuft_A");
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->triangles(1), (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(mesh->colors()[1], Color::green());
    EXPECT_EQ(mesh->uv2()[3], Vec2(0.5f, 0));
    // The JSON has no normals, so they come from the triangles. For 0, 1, 2 the edges from vertex
    // 0 are (0, 0, 1) and (1, 0, 1), whose cross product is (0, 1, 0), which is up.
    EXPECT_EQ(mesh->normals()[0], Vec3::up());
}

TEST(MeshFile, BadArraysAreReportedAndLeftEmpty) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"vertices": [[0, 0]]})", "$.vertices[0]"},
        {R"({"vertices": [[0, 0, 0]], "uv": "none"})", "$.uv"},
        {R"({"vertices": [[0, 0, 0]], "colors": ["red"]})", "$.colors[0]"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, -1, 0]})", "$.triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture capture;
        EXPECT_NE(parseMeshJson(json::parse(c.text), "Meshes/Bad.mesh.json"), nullptr);
        // ASSERT leaves the test on an empty log, because the next check reads entries()[0] for
        // its failure text.
        ASSERT_EQ(capture.entries().size(), 1u);
        EXPECT_TRUE(capture.contains(std::string("Meshes/Bad.mesh.json: ") + c.where))
            << capture.entries()[0].text;
    }
}

TEST(MaterialFile, ReadsShaderValuesAndTextures) {
    auto checker = Texture::create(2, 2);
    auto resolve = [&](const std::string& path) { return path == "Textures/Checker" ? checker : nullptr; };
    const json j = json::parse(R"({"shader": "lit", "color": "#00FF0080", "mainTexture": "Textures/Checker",
        "mainTextureScale": [4, 2], "floats": {"_show": 1}, "renderQueue": 2500, "instancing": false})");
    log::Capture capture;
    auto m = parseMaterialJson(j, "Obstacle_NoInstancing.mat.json", resolve);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(m->name(), "Obstacle_NoInstancing");
    EXPECT_EQ(m->shader()->name(), "lit");
    EXPECT_EQ(m->color().g, 1.0f);
    // 0x80 is 128, and 128 / 255 is about 0.502, hence a tolerance here while the full green above
    // is compared exactly.
    EXPECT_NEAR(m->color().a, 0.5f, 0.01f);
    EXPECT_EQ(m->mainTexture(), checker);
    EXPECT_EQ(m->mainTextureScale(), Vec2(4, 2));
    EXPECT_EQ(m->getFloat("_show"), 1.0f);
    EXPECT_EQ(m->renderQueue(), 2500);
    EXPECT_FALSE(m->instancingEnabled());
}

TEST(MaterialFile, BadValuesAreReportedOnce) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"shader": "Standard"})", "$.shader"},
        {R"({})", "$.shader"},
        {R"({"shader": "lit", "mainTexture": "Textures/None"})", "$.mainTexture"},
        {R"({"shader": "lit", "floats": {"_show": "on"}})", "$.floats._show"},
        {R"({"shader": "lit", "color": "#12"})", "$.color"},
        {R"({"shader": "lit", "renderQueue": 1.5})", "$.renderQueue"},
        {R"({"shader": "lit", "name": 7, "instancing": 1})", "$.instancing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture capture;
        // The resolver is empty, so the row that names a texture must fail at $.mainTexture while
        // the other rows get by without one.
        EXPECT_NE(parseMaterialJson(json::parse(c.text), "Bad.mat.json", {}), nullptr);
        ASSERT_EQ(capture.count(LogSeverity::Error), 1);
        EXPECT_TRUE(capture.contains(std::string("Bad.mat.json: ") + c.where));
    }
}

}  // namespace
}  // namespace platform
