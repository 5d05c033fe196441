#include "level/Field.h"

#include "level/GrassBlock.h"
#include "level/GrassRenderer.h"
#include "level/GrassSkin.h"
#include "level/Lake.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavModifier.h"
#include "platform/physics/Collider.h"

namespace Kivo {

Field::~Field() = default;

void Field::onCreate() {
    SetUp();
}

void Field::SetUp() {
    if (setUp) return;
    setUp = true;
}

bool Field::Carve(platform::Vec3, const RectDomain*, float) {
    return false;
}
bool Field::Carve(platform::Vec3 p, const RectDomain* domain) {
    return Carve(p, domain, 0.4f);
}
bool Field::Carve(platform::Vec3, platform::Vec3, float) {
    return false;
}
void Field::Carve(platform::Vec3, float) {}
void Field::UpdateNavRegion(platform::Vec2, platform::Vec2) {}
void Field::UpdateNavRegion(platform::Vec3, float) {}
void Field::UpdateNavMesh() {}
platform::Bounds Field::NavRegionBounds(platform::Vec2, platform::Vec2, float) {
    return {};
}
void Field::CollectWalkable(const platform::Bounds&) {}
void Field::CleanUpWalkable() {}
void Field::DoFrame() {}
void Field::UpdateGrassDisplay() {}
void Field::SetGroundColor(platform::Color) {}
void Field::UpdateGroundScale() {}
Kivo::Ship* Field::Ship() const {
    return nullptr;
}
Kivo::Boss* Field::Boss() const {
    return nullptr;
}
Kivo::Finish* Field::Finish() const {
    return nullptr;
}
platform::BoxCollider* Field::GroundCollider() const {
    return groundCollider.get();
}

}  // namespace Kivo

namespace Kivo {
platform::Transform* Field::ActiveWalkable() {
    return nullptr;
}
platform::Transform* Field::InactiveWalkable() {
    return nullptr;
}
void Field::ShowGrassFx(platform::Vec3) {}
}  // namespace Kivo
