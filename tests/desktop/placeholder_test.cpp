#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFiles.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// A texture that fails to load leaves a checker on screen, never a silent white, and says so once.
TEST(MissingTexture, AMaterialWhoseTextureFailsShowsTheCheckerAndLogsIt) {
    log::Capture capture;
    const auto json = nlohmann::json::parse(R"({"shader": "lit", "mainTexture": "Textures/Gone"})");
    auto material = parseMaterialJson(json, "Ground.mat.json", [](const std::string&) { return nullptr; });
    ASSERT_TRUE(material);
    auto texture = material->mainTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "Missing");
    EXPECT_EQ(texture->getPixel32(0, 0), Color32(255, 0, 255));
    EXPECT_EQ(texture->getPixel32(2, 0), Color32(0, 0, 0));
    EXPECT_EQ(capture.count(LogSeverity::Error, "Textures/Gone"), 1);
}

}  // namespace
}  // namespace platform
