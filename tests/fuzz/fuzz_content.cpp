// Content files as the engine loads them: the first byte names the kind, the rest is the file's text.
//   T template   D data asset (the game's asset types included)   S scene   M material   E mesh
//   A animation controller   C animation clip   L physics layer settings
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/DataAsset.h"
#include "platform/object/Object.h"
#include "platform/physics/LayerSettings.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneFiles.h"
#include "tests/fuzz/FuzzWorld.h"

namespace {

template <class T>
void loadAs(const char* extension, std::string_view text) {
    fuzz::FuzzWorld::get().putResource(std::string("Fuzz") + extension, text);
    if constexpr (std::is_same_v<T, platform::Object> || std::is_same_v<T, platform::DataAsset>) {
        (void)platform::Resources::load<T>("Fuzz");
    } else {
        (void)platform::Resources::loadShared<T>("Fuzz");
    }
}

void buildScene(std::string_view text) {
    const fuzz::FuzzWorld& world = fuzz::FuzzWorld::get();
    std::filesystem::create_directories(world.scenes());
    const std::filesystem::path file = world.scenes() / "Fuzz.scene.json";
    platform::Files::writeAllText(file, text);
    for (platform::Object* root : platform::buildSceneFile(file, "Scenes/Fuzz.scene.json")) platform::destroy(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld::get();
    if (size == 0) return 0;
    const std::string_view text = fuzz::asText(data + 1, size - 1);
    switch (data[0]) {
        case 'T': loadAs<platform::Object>(".tpl.json", text); break;
        case 'D': loadAs<platform::DataAsset>(".asset.json", text); break;
        case 'S': buildScene(text); break;
        case 'M': loadAs<platform::Material>(".mat.json", text); break;
        case 'E': loadAs<platform::Mesh>(".mesh.json", text); break;
        case 'A': loadAs<platform::AnimController>(".anim.json", text); break;
        case 'C': loadAs<platform::AnimationClip>(".clip.json", text); break;
        case 'L': {
            const std::filesystem::path file = fuzz::FuzzWorld::get().resources() / "Layers.json";
            platform::Files::writeAllText(file, text);
            platform::LayerSettings::load(file);
            break;
        }
        default: return 0;
    }
    // Whatever a load made and gave up goes at the frame's destroy flush.
    fuzz::FuzzWorld::settle(1);
    return 0;
}
