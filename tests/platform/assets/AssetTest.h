#pragma once
// A fresh engine whose content root is the fixture content under tests/data, put back afterwards.

#include <filesystem>

#include "platform/assets/Resources.h"
#include "tests/support/TestWorld.h"

namespace platform::test {

inline std::filesystem::path fixtureAssets() {
    return std::filesystem::path(MEADOWRAID_TEST_DATA);
}

class AssetTest : public EngineTest {
protected:
    void SetUp() override {
        previousRoot_ = Resources::contentRoot();
        Resources::setContentRoot(fixtureAssets() / "Resources");
    }
    void TearDown() override { Resources::setContentRoot(previousRoot_); }

private:
    std::filesystem::path previousRoot_;
};

}  // namespace platform::test
