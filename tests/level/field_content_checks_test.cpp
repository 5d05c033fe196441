/*
 * Runs the field template checker over the shipped content, which must give zero, and over a
 * broken field whose poly-lines, lakes and walkable must each be reported by name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tools/FieldTemplateChecks.h"

namespace {

using FieldContentChecks = platform::test::EngineTest;

TEST_F(FieldContentChecks, TheShippedContentPasses) {
    EXPECT_EQ(tools::checkFieldTemplates(MEADOWRAID_CONTENT_ROOT), 0);
}

TEST_F(FieldContentChecks, BrokenPolyLinesLakesAndWalkableAreEachReported) {
    platform::log::Capture log;
    // The seven counted here match the seven texts expected below: two for poly-lines, three for
    // lakes and two for the walkable.
    EXPECT_EQ(tools::checkFieldTemplates(std::filesystem::path(MEADOWRAID_TEST_DATA) / "BrokenField"), 7);
    EXPECT_TRUE(log.contains("CarvePoly \"One\": needs at least 2 Carve points"));
    EXPECT_TRUE(log.contains("CarvePoly \"Twice\": points 1 and 2 stand at the same place"));
    // The broken data also holds sound objects; looking for the quoted name catches a checker that
    // reports those too.
    EXPECT_FALSE(log.contains("\"Fine\""));
    EXPECT_TRUE(log.contains("Lake \"Short\": its path has 2 points"));
    EXPECT_TRUE(log.contains("Lake \"Crossed\": its path crosses itself"));
    EXPECT_TRUE(log.contains("Lake \"Crossed\": meshFilter, blockFilter and lineRender must all be set"));
    EXPECT_FALSE(log.contains("\"Good\""));
    EXPECT_TRUE(log.contains("the walkable belongs on layer 8"));
    EXPECT_TRUE(log.contains("the walkable's mesh is the 1 x 1 centred quad facing up"));
}

}  // namespace
