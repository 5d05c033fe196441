#pragma once
// The field level of tests/data/field (2 roots of square tufts, two carved circles and a carved route at
// x 1.6) loaded by the driver, for the things that cut grass on their own: mowers and latches. The grass
// west of x 1 between z -1 and 3.5 is uncut.

#include <filesystem>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/GrassBlock.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "tests/level/FieldWorld.h"

namespace level_test {

class CutterWorld : public FieldWorld {
protected:
    CutterWorld() : shippedRoot(platform::Resources::contentRoot()) {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "field" /
                                            "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::Profile::Instance()->SetLevel(1);
        driver->Init();
        platform::NavSurface::flushSync();
        Kivo::Field::grassDisplayUpdated = true;
    }
    ~CutterWorld() override {
        platform::Resources::setContentRoot(shippedRoot);
        Kivo::AssetManager::ReloadLevelList();
    }

    Kivo::Field& TheField() const { return *driver->Level()->Field(); }
    // Tufts left on the leaf holding (x, z); 16 on an uncut leaf.
    int TuftsAt(float x, float z) const {
        const Kivo::GrassBlock* leaf = LeafAt(TheField(), x, z);
        return leaf ? UnitCount(*leaf) : 0;
    }

    const std::filesystem::path shippedRoot;
};

}  // namespace level_test
