#pragma once
// A level driver in the gameplay scene's shape (navigation surface, walkable parents, squad), over the
// small level templates under tests/data/level, with the publisher's bridge recorded. StartLevel sets
// the profile's level and runs the driver's first frame, which loads and plays that level, then shows
// the level's details as the home overlay does, so the squad appears.

#include <filesystem>
#include <string>
#include <vector>

#include "level/Gameplay.h"
#include "tests/core/WithPublisher.h"

namespace Kivo {
class Baby;
class BabyGroup;
class Level;
}  // namespace Kivo

namespace level_test {

class LevelTest : public core_test::WithPublisher {
protected:
    LevelTest();
    ~LevelTest() override;

    Kivo::Gameplay& StartLevel(int profileLevel);
    Kivo::Level& Level() const { return *gameplay->Level(); }
    // The squad's babies in template order.
    std::vector<Kivo::Baby*> Squad() const;
    // Names of the analytics events since the last look.
    std::vector<std::string> Events();
    // The flow machine's current state is an S.
    template <class S>
    bool In() const {
        return dynamic_cast<const S*>(gameplay->CurrentState()) != nullptr;
    }

    Kivo::Gameplay* gameplay = nullptr;
    Kivo::BabyGroup* squad = nullptr;

private:
    const std::filesystem::path shippedRoot_;
};

}  // namespace level_test
