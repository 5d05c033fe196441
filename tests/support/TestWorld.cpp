/*
 * Starts the engine before it registers and loads the first scene, and puts a Recorder on a new
 * object named by the same label its journal lines carry.
 */
#include "tests/support/TestWorld.h"

namespace platform::test {

TestWorld::TestWorld(SceneBuilder firstSceneBuilder) : engine_(std::make_unique<Engine>()) {
    SceneLoader::registerScene(kFirstScene, std::move(firstSceneBuilder));
    first_ = SceneLoader::loadFirst(kFirstScene);
}

TestWorld::~TestWorld() = default;

Recorder* addRecorded(Journal& journal, const std::string& label, Object* parent) {
    return Object::create(label, parent)->addComponent<Recorder>(journal, label);
}

}  // namespace platform::test
